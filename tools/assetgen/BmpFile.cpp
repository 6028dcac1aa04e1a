/*
 * Writes BMP files byte by byte. headers builds the 14-byte file header and the 40-byte info
 * header, including the sizes of the palette and the pixel rows. bmp24 appends BGR pixels, and
 * bmpIndexed appends a palette of BGR0 entries followed by packed indices. Both write rows from
 * the bottom up, each padded to a multiple of four bytes. writeBytes saves the result and throws
 * on failure.
 */
#include "BmpFile.h"
#include "LittleEndian.h"

#include <QFile>

#include <stdexcept>

namespace assetgen {
namespace {

// The bits of a row are rounded up to whole 32-bit words: a 5 px row takes 120 bits at 24 bits per
// pixel and so 16 bytes; at 4 bits it takes 20 bits and so 4 bytes.
int rowStride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// File header and info header for a picture whose pixel rows follow a palette
// of `paletteSize` entries.
QByteArray headers(int width, int height, int bits, int paletteSize) {
    // The pixels follow both headers and the palette: 16 colours put them at 14 + 40 + 64 = 118.
    const std::uint32_t pixelOffset = 14 + 40 + 4 * paletteSize;
    const std::uint32_t pixelBytes = std::uint32_t(rowStride(width, bits)) * std::uint32_t(height);
    QByteArray out;
    out.append("BM");
    // The file size, then the two reserved 16-bit fields.
    put32(out, pixelOffset + pixelBytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));  // positive: bottom-up rows
    put16(out, 1);
    put16(out, std::uint16_t(bits));
    put32(out, 0);  // BI_RGB
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    // The number of colours used equals the palette size, which is 0 for 24-bit pictures.
    put32(out, std::uint32_t(paletteSize));
    put32(out, 0);
    return out;
}

}  // namespace

QByteArray bmp24(const QImage& image) {
    // Converting first makes every scanline an array of QRgb, whatever the input format was.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    QByteArray out = headers(w, h, 24, 0);
    // The zero bytes that round a row up to its stride: a 5 px row is 16 - 15 = 1 byte.
    const int pad = rowStride(w, 24) - 3 * w;
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
        }
        out.append(pad, '\0');
    }
    return out;
}

QByteArray bmpIndexed(int width, int height, int bits, const std::vector<QRgb>& palette,
                      const std::vector<std::uint8_t>& indices) {
    // Only 4 or 8 bits are accepted, with a palette of at most 16 or 256 entries and exactly width
    // × height indices; the index values themselves are not checked against the palette.
    if ((bits != 4 && bits != 8) || palette.size() > (1u << bits) ||
        indices.size() != std::size_t(width) * std::size_t(height))
        throw std::invalid_argument("bmpIndexed: bad picture");
    QByteArray out = headers(width, height, bits, int(palette.size()));
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    const int stride = rowStride(width, bits);
    for (int y = height - 1; y >= 0; --y) {
        // The row starts as zeros, so the padding, and the low nibble left over when the width is
        // odd, stay zero.
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = indices[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            // An even x writes the value shifted into the high nibble; the next, odd x ORs its low
            // four bits into the same byte.
            if (bits == 8)
                row[x] = char(v);
            else if (x % 2 == 0)
                row[x / 2] = char(v << 4);  // the left pixel sits in the high nibble
            else
                row[x / 2] = char(row[x / 2] | (v & 0x0f));
        }
        out.append(row);
    }
    return out;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops any old contents. A write shorter than the data throws just as a failed open
    // does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace assetgen
