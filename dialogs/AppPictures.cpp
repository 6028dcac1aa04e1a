#include "AppPictures.h"

#include "PictureCache.h"

namespace zuneko::dialogs {

using pictures::PictureCache;

namespace {
// Lives as long as the program, so that each file warns once only.
PictureCache& cache() {
    static auto* pictures = new PictureCache;
    return *pictures;
}
}  // namespace

// Shown once, by the title window: it goes when that window goes.
QPixmap titlePicture() {
    return PictureCache::readOnce(QStringLiteral("title.bmp"), QColor(192, 192, 192), QSize(377, 226));
}

QPixmap iconPicture() { return cache().get(QStringLiteral("icon.bmp"), QColor(0, 0, 128), QSize(32, 32)); }

}  // namespace zuneko::dialogs
