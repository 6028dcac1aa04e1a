/*
 * Helpers for supersampled pictures. superCanvas allocates a premultiplied canvas factor times the
 * final size, boxDown averages each factor x factor block back into one pixel, and nearestIndex
 * maps a colour onto a palette.
 */
#include "Raster.h"

#include <limits>

namespace assetgen {

QImage superCanvas(int width, int height, int factor, QColor fill) {
    QImage img(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QImage boxDown(const QImage& big, int factor) {
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Integer division: rows and columns past the last whole block are dropped.
    const int w = src.width() / factor;
    const int h = src.height() / factor;
    const int n = factor * factor;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < factor; ++sy) {
                const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + sy));
                for (int sx = 0; sx < factor; ++sx) {
                    const QRgb p = line[x * factor + sx];
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            // Rounded mean of the premultiplied channels. With factor 2 and alphas 255, 255, 0, 0,
            // the sum 510 gives (510 + 2) / 4 = 128.
            dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return out;
}

std::uint8_t nearestIndex(QRgb c, const std::vector<QRgb>& palette) {
    int best = 0;
    // The strict comparison below keeps the earliest of equally near entries. An empty palette
    // returns 0, and alpha is not compared.
    long bestDist = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        // Squared differences are weighted 3 : 4 : 2 for red, green and blue, so a green mismatch
        // costs most.
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDist) {
            bestDist = d;
            best = int(i);
        }
    }
    return std::uint8_t(best);
}

}  // namespace assetgen
