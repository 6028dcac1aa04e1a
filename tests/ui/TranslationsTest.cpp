// The English texts: with the program's English translation loaded, the menus,
// the key window and play/'s captions and messages read in English, and the
// help opened is the English page. (That every text has its translation is
// checked on the .ts itself: tests/translations.)
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include "AboutBox.h"
#include "EntryMessage.h"
#include "KeyBindingDialog.h"
#include "MainWindow.h"
#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "PlayControl.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"
#include "PlayText.h"
#include "Translations.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;

namespace {

bool japanese(const QString& text) {
    static const QRegularExpression kana(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(kana);
}

// The English translation in force for the life of the object.
struct English {
    QTranslator translator;
    English() {
        EXPECT_TRUE(translator.load(QStringLiteral("zuneko_en"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&translator);
    }
    ~English() { QCoreApplication::removeTranslator(&translator); }
};

void collectMenuTexts(QMenu* menu, QStringList& texts) {
    texts << menu->title();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (action->menu())
            collectMenuTexts(action->menu(), texts);
        else
            texts << action->text();
    }
}

TEST(Translations, TheMenusAndTheKeyWindowReadInEnglish) {
    ScratchFolder folder;
    QuietStderr quiet;
    English english;
    MainWindow w;
    w.loadState();
    QStringList texts;
    for (QAction* top : w.menuBar()->actions()) collectMenuTexts(top->menu(), texts);
    for (const QString& text : texts) {
        // The language's own item reads in both languages, and its choice of Japanese in Japanese.
        if (text.contains(QStringLiteral("Language")) || text == QStringLiteral("日本語")) continue;
        EXPECT_FALSE(japanese(text)) << text.toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("&Begin"))) << texts.join(QLatin1Char('|')).toStdString();
    for (QLabel* label : w.findChildren<QLabel*>())
        EXPECT_FALSE(japanese(label->text())) << label->text().toStdString();

    KeyBindingDialog keys(KeyBindings::defaults());
    EXPECT_FALSE(japanese(keys.windowTitle()));
    for (QLabel* label : keys.findChildren<QLabel*>())
        EXPECT_FALSE(japanese(label->text())) << label->text().toStdString();

    // The help opened is the English page.
    QUrl opened;
    w.setDocumentOpener([&](const QUrl& url) { return opened = url, true; });
    w.action(QStringLiteral("mokozi"))->trigger();
    EXPECT_TRUE(opened.path().endsWith(QStringLiteral("/ReadMe.en.html"))) << opened.toString().toStdString();
}

// The small windows in English: titles that say what they are, "OK" on the
// buttons, the place and the name apart in the ranking's heading, and a
// contact line that names no file. In Japanese they keep their captions of old.
TEST(Translations, TheSmallWindowsReadInEnglishAndKeepTheirCaptionsInJapanese) {
    const auto okText = [](const QWidget& w) {
        const auto buttons = w.findChildren<QPushButton*>();
        return buttons.isEmpty() ? QString() : buttons.first()->text();
    };
    {
        dialogs::AboutBox about;
        NameEntryWindow name('3', 100, 10);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Form2"));
        EXPECT_EQ(name.windowTitle(), QStringLiteral("Form4"));
        EXPECT_EQ(okText(about), QStringLiteral("O.K"));
    }
    English english;
    dialogs::AboutBox about;
    NameEntryWindow name('3', 100, 10);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About zuneko"));
    EXPECT_EQ(name.windowTitle(), QStringLiteral("Your name"));
    EXPECT_EQ(okText(about), QStringLiteral("OK"));
    EXPECT_EQ(okText(name), QStringLiteral("OK"));
    for (QLabel* label : about.findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains(QStringLiteral("ReadMe")));

    storage::RankTable table{};
    RankingWindow ranking(table, '3');
    const QLabel* place = ranking.findChild<QLabel*>(QStringLiteral("zyunni"));
    const QLabel* nameHeading = ranking.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(place && nameHeading);
    EXPECT_EQ(place->text(), QStringLiteral("Place"));
    EXPECT_LT(place->x() + place->fontMetrics().horizontalAdvance(place->text()), nameHeading->x())
        << "Place and Name run together";
    EXPECT_EQ(playText(play::kRestartCaption), QStringLiteral("Re&sume"));
}

// Each text play/ hands to the window is listed for the translations
// (dialogs/PlayText.cpp) and so reads in English.
TEST(Translations, PlaysTextsAreTranslatedWhereTheWindowShowsThem) {
    English english;
    std::vector<const char*> texts{play::kStartCaption, play::kAbortCaption, play::kStopCaption, play::kRestartCaption};
    for (int i = 0; i < play::kEntryMessageTextCount; ++i) texts.push_back(play::kEntryMessageTexts[i]);
    for (const char* text : texts) EXPECT_FALSE(japanese(playText(text))) << text;

    storage::NameEntryResult held;
    held.problem = storage::EntryProblem::HeldByAnother;
    held.file = "/tmp/100%2/zuneko1.ini";  // a path's own "%2" is kept as it is
    EXPECT_EQ(play::entryMessage(held, &entryText),
              "The ranking could not be saved (/tmp/100%2/zuneko1.ini: another zuneko is writing it)");
    // Without a translator the driver's Japanese, as ever.
    EXPECT_EQ(play::entryMessage(held),
              "ランキングを保存できませんでした（/tmp/100%2/zuneko1.ini: ほかの zuneko が書き込み中です）");
}

}  // namespace

// The window tests compare texts: a failure shows the texts themselves.
TEST(TestPrinting, AQStringPrintsAsItsText) {
    EXPECT_EQ(testing::PrintToString(QStringLiteral("得点 Score")), "\"得点 Score\"");
}
