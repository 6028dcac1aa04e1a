#include "ControllerPresence.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace zuneko::gamepad {

namespace {

// The kernel's first button codes of joysticks and of gamepads.
constexpr int kBtnJoystick = 0x120;
constexpr int kBtnGamepad = 0x130;

// The "capabilities/key" line: words in hex, the highest first, each the
// width of a long, together a bit per key code.
bool hasKeyCode(const QByteArray& line, int code) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    constexpr int kBitsPerWord = 64;
    const int word = code / kBitsPerWord;
    if (word >= words.size()) return false;
    bool ok = false;
    const quint64 bits = words[words.size() - 1 - word].toULongLong(&ok, 16);
    return ok && (bits >> (code % kBitsPerWord) & 1u);
}

bool eventDeviceIsController(const QString& classFolder, const QString& name) {
    QFile keys(classFolder + QLatin1Char('/') + name + QStringLiteral("/device/capabilities/key"));
    if (!keys.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = keys.readLine(4096);
    // A gamepad's range of buttons, or a joystick's trigger.
    for (int code = kBtnJoystick; code < kBtnGamepad + 16; ++code)
        if (hasKeyCode(line, code)) return true;
    return false;
}

}  // namespace

bool controllerPresent(const QString& deviceFolder, const QString& classFolder) {
    const QStringList names = QDir(deviceFolder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("js"))) return true;
        if (name.startsWith(QLatin1String("event")) && eventDeviceIsController(classFolder, name)) return true;
    }
    return false;
}

}  // namespace zuneko::gamepad
