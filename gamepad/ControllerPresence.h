#pragma once
#include <QString>

namespace zuneko::gamepad {

// Whether a game controller seems to be plugged in, read from the device
// folder (a joystick node "js*") and from the kernel's description of each
// input device "event*" (a joystick's or gamepad's buttons), without SDL.
// Cheap enough to run at each change of the device folder.
bool controllerPresent(const QString& deviceFolder = QStringLiteral("/dev/input"),
                       const QString& classFolder = QStringLiteral("/sys/class/input"));

}  // namespace zuneko::gamepad
