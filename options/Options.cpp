#include "Options.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileProblem.h"
#include "WholeFile.h"

namespace zuneko::options {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }
QString qt(const char* text) { return QString::fromLatin1(text); }

// A value as text. An unquoted value with a comma comes back from the INI
// reader as a list; a key text may hold a comma, so it is joined back.
std::string textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

void readFlag(QSettings& file, const char* key, bool& target, const std::filesystem::path& path) {
    if (!file.contains(qt(key))) return;
    const QString text = qt(textOf(file.value(qt(key)))).trimmed().toLower();
    if (text == QLatin1String("true")) {
        target = true;
    } else if (text == QLatin1String("false")) {
        target = false;
    } else {
        storage::reportFileProblem(path, std::string(key) + "=" + text.toStdString() + " is neither true nor false; " +
                                             (target ? "true" : "false") + " is used");
    }
}

void readPracticeFloor(QSettings& file, int& target, const std::filesystem::path& path) {
    if (!file.contains(QStringLiteral("practiceFloor"))) return;
    const QString text = qt(textOf(file.value(QStringLiteral("practiceFloor")))).trimmed();
    bool number = false;
    const long long ms = text.toLongLong(&number);
    if (number && zuneko::isPracticeFloor(ms)) {
        target = static_cast<int>(ms);
        return;
    }
    storage::reportFileProblem(path, "practiceFloor=" + text.toStdString() +
                                         " is neither 0 nor 40 to 100 in steps of 10; " + std::to_string(target) +
                                         " is used");
}

void readKeys(QSettings& file, Options& options, const std::filesystem::path& path) {
    file.beginGroup(QStringLiteral("keys"));
    for (int i = 0; i < kKeyActionCount; ++i) {
        const QString name = qt(kKeyActionNames[i]);
        if (!file.contains(name)) continue;
        const std::string text = qt(textOf(file.value(name))).trimmed().toStdString();
        if (text.empty()) {
            storage::reportFileProblem(
                path, std::string("keys/") + kKeyActionNames[i] + " names no key; " + kDefaultKeyTexts[i] + " is used");
            continue;
        }
        options.keys[i] = text;
    }
    file.endGroup();
}

// Whether something is at the path that cannot be opened and read as a plain file.
bool presentButUnreadable(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return !plain;
}

// Whether `bytes` are INI text as Qt reads it: every line blank, a comment,
// a group "[...]" or a "key=value", and no control characters besides tabs
// and line ends. Checked here rather than taken from QSettings, which parses
// a file once per process and says nothing of a file it has parsed before.
bool isIniText(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') ? !line.endsWith(']') : !line.contains('=')) return false;
    }
    return true;
}

bool isIniFile(const std::filesystem::path& path) {
    QFile file(qt(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return true;  // nothing there to keep
    return isIniText(file.read(storage::kLargestRead));
}

// A file that is not INI text is put aside as "zuneko-options.ini.unreadable",
// and `salvaged` receives what could be read of it. False when it cannot be
// put aside.
bool keptAsideUnlessIni(const std::filesystem::path& path, std::vector<std::pair<QString, QVariant>>& salvaged) {
    if (isIniFile(path)) return true;
    std::filesystem::path aside = path;
    aside += ".unreadable";
    std::error_code failed;
    std::filesystem::rename(path, aside, failed);
    if (failed) {
        storage::reportFileProblem(path, "is not in the INI format and cannot be kept aside (" + failed.message() +
                                             "); it is left as it is and the options are not written");
        return false;
    }
    // Read from its new name, so that nothing of an earlier parse is reused.
    const QSettings old(qt(aside.string()), QSettings::IniFormat);
    for (const QString& key : old.allKeys()) salvaged.emplace_back(key, old.value(key));
    storage::reportFileProblem(
        path, "is not in the INI format; it is kept as " + aside.filename().string() + " and written anew");
    return true;
}

}  // namespace

std::filesystem::path optionsPath(const std::filesystem::path& dir) { return dir / kOptionsFileName; }

Options loadOptions(const std::filesystem::path& dir) {
    Options options;
    const std::filesystem::path path = optionsPath(dir);
    if (!std::filesystem::exists(path)) return options;
    if (presentButUnreadable(path)) {
        storage::reportFileProblem(path, "cannot be read; the default options are used");
        return options;
    }
    if (!isIniFile(path))
        storage::reportFileProblem(path, "is not all in the INI format; what can be read of it is used");
    QSettings file(qt(path.string()), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("options"));
    readFlag(file, "sound", options.sound, path);
    readFlag(file, "landingGuide", options.landingGuide, path);
    readFlag(file, "fullScreen", options.fullScreen, path);
    readFlag(file, "keepGame", options.keepGame, path);
    readPracticeFloor(file, options.practiceFloor, path);
    file.endGroup();
    readKeys(file, options, path);
    file.beginGroup(QStringLiteral("gamepad"));
    readFlag(file, "enabled", options.gamepad, path);
    file.endGroup();
    return options;
}

OptionsWrite writeOptions(const Options& options, const std::filesystem::path& dir) {
    const std::filesystem::path path = optionsPath(dir);
    if (presentButUnreadable(path)) {
        storage::reportFileProblem(path, "cannot be read; it is left as it is and the options are not written");
        return OptionsWrite::Unreadable;
    }
    // What cannot be read as INI text at all is kept aside; what could be
    // read of it goes into the new file with the options.
    std::vector<std::pair<QString, QVariant>> salvaged;
    if (!keptAsideUnlessIni(path, salvaged)) return OptionsWrite::Unreadable;
    // QSettings writes through a temporary file that takes the old one's
    // place, under a lock file beside it, and keeps what it does not know.
    QSettings file(qt(path.string()), QSettings::IniFormat);
    for (const auto& [key, value] : salvaged) file.setValue(key, value);
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    file.setValue(QStringLiteral("options/sound"), flag(options.sound));
    file.setValue(QStringLiteral("options/landingGuide"), flag(options.landingGuide));
    file.setValue(QStringLiteral("options/fullScreen"), flag(options.fullScreen));
    file.setValue(QStringLiteral("options/keepGame"), flag(options.keepGame));
    file.setValue(QStringLiteral("options/practiceFloor"), QString::number(options.practiceFloor));
    for (int i = 0; i < kKeyActionCount; ++i)
        file.setValue(QStringLiteral("keys/") + qt(kKeyActionNames[i]), qt(options.keys[i]));
    file.setValue(QStringLiteral("gamepad/enabled"), flag(options.gamepad));
    file.sync();
    if (file.status() == QSettings::AccessError) {
        storage::reportFileProblem(path, "cannot be written; the options stay as they were in the file");
        return OptionsWrite::Failed;
    }
    return OptionsWrite::Written;
}

}  // namespace zuneko::options
