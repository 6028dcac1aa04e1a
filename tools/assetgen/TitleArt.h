#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kTitleWidth = 377;
inline constexpr int kTitleHeight = 226;

// The splash picture as palette indices: "zuneko" brushed in sumi ink on light
// grey paper, a red seal and the credit line. Entries 0-223 of the palette are
// greys from black to white, 224-255 fade from the paper into the seal's red.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;
};
IndexedPicture titlePicture(const QString& fontFamily);

}  // namespace assetgen
