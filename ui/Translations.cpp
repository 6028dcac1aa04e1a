#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace zuneko::ui {

namespace {

bool install(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) return true;
    delete translator;
    return false;
}

}  // namespace

bool installTranslations(options::Language language) {
    if (language == options::Language::en) {
        if (install(QStringLiteral("zuneko_en"), QStringLiteral(":/i18n"))) return true;
        std::fprintf(stderr, "zuneko: the English texts cannot be loaded; the texts stay Japanese\n");
        return false;
    }
    // Qt's own Japanese, where Debian's translations of Qt are installed; without them Qt's few texts stay English.
    install(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

}  // namespace zuneko::ui
