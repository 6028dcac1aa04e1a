#pragma once
#include <QPixmap>

namespace zuneko::dialogs {

// The title picture of the splash window and the program's icon, from
// "title.bmp" and "icon.bmp" in the current directory. A missing or
// unreadable file gives a plain square of the picture's size, with one
// warning on standard error for the whole run.
QPixmap titlePicture();
QPixmap iconPicture();

}  // namespace zuneko::dialogs
