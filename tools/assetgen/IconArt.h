#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace assetgen {

// The program's icon: a red balloon with its dart about to strike, on a
// night-blue tile. `rounded` gives the tile transparent rounded corners
// and a gradient (desktop icons); without them the tile is flat and fills the
// square, as the 16-colour window icon needs.
QImage iconPicture(int size, bool rounded);

// The 32 x 32 window icon reduced to 16 colours.
struct SmallIcon {
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;
};
SmallIcon smallIcon();

}  // namespace assetgen
