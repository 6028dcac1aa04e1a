#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace assetgen {

// Windows BMP files, written by hand so that every byte is ours to choose:
// BITMAPINFOHEADER, no compression, rows bottom-up and padded to four bytes.

// 24 bits per pixel; alpha is ignored.
QByteArray bmp24(const QImage& image);

// 4 or 8 bits per pixel with a palette of at most 2^bits colours;
// `indices` holds width*height palette indices, row by row from the top.
QByteArray bmpIndexed(int width, int height, int bits, const std::vector<QRgb>& palette,
                      const std::vector<std::uint8_t>& indices);

// Writes `bytes` to `path` in one go; throws std::runtime_error when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace assetgen
