#pragma once
#include <QPixmap>

namespace zuneko::dialogs {

// The title picture of the splash window and the program's icon, from
// "title.bmp" and "icon.bmp" in the current directory. A missing or
// unreadable file gives a plain square of the picture's size, with a warning
// on standard error. The icon is kept for the whole run (one warning); the
// title picture is read anew for each title window and kept by it alone.
QPixmap titlePicture();
QPixmap iconPicture();

}  // namespace zuneko::dialogs
