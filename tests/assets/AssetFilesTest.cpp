// The files that the game reads from its folder, checked by their bytes: the
// headers are parsed here, whatever the file names promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"

namespace fs = std::filesystem;

namespace {

// The assets folder, fixed when this file is compiled; every test below reads its files relative
// to it.
const fs::path kAssets = ZUNEKO_ASSETS_DIR;

// The file's bytes as one string; a file that cannot be opened yields an empty string, which the
// size and header checks of each test then reject.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The little-endian unsigned value of the `size` bytes starting at `at`, built from the highest
// byte down: bytes 36 00 00 00 give 54. b.at throws when the field runs past the end instead of
// reading beyond it.
std::uint32_t le(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b.at(at + std::size_t(i)));
    return v;
}

// The defaulted operator== compares member by member, so EXPECT_EQ and EXPECT_NE work on single
// pixels and on whole pixel vectors.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A decoded Windows BMP; `error` says what was wrong with the header.
struct Bmp {
    std::string error;
    int width = 0, height = 0, bits = 0;
    std::size_t paletteSize = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    // Nothing is checked here: callers keep x below width and y below height.
    Rgb at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// Accepts only an uncompressed picture with the 40-byte info header, stored bottom-up, whose
// sizes, palette and file length agree exactly. The first problem found goes into `error`, and any
// pixels read before it stay in the vector.
Bmp readBmp(const fs::path& path) {
    const std::string b = readBytes(path);
    Bmp bmp;
    // 54 is the 14-byte file header plus the 40-byte info header; the comma expression sets error
    // and then returns bmp.
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return bmp.error = "not a BMP", bmp;
    // The header's file size at offset 2 must equal the bytes actually read, so a cut or padded
    // file is refused.
    if (le(b, 2, 4) != b.size()) return bmp.error = "file size field does not match", bmp;
    // Offset 14 holds the info header's size, 26 the plane count and 30 the compression, which
    // must be 0 for uncompressed pixels.
    if (le(b, 14, 4) != 40 || le(b, 26, 2) != 1 || le(b, 30, 4) != 0)
        return bmp.error = "not an uncompressed BITMAPINFOHEADER picture", bmp;
    // Width and height are read unsigned and cast to int, so a height stored negative, as a
    // top-down picture has it, falls below zero and fails the size check below.
    bmp.width = int(le(b, 18, 4));
    bmp.height = int(le(b, 22, 4));
    bmp.bits = int(le(b, 28, 2));
    const std::uint32_t used = le(b, 46, 4);
    // Up to 8 bits the palette has the count stored at offset 46, or 2 to the power of bits when
    // that count is 0: 256 entries at 8 bits, 16 at 4. Deeper pictures have no palette.
    bmp.paletteSize = bmp.bits > 8 ? 0 : (used ? used : 1u << bmp.bits);
    const std::size_t offset = le(b, 10, 4);
    // Each row is padded to a multiple of 4 bytes: 377 pixels at 8 bits take (3016 + 31) / 32 * 4
    // = 380 bytes, and 64 pixels at 24 bits take exactly 192.
    const std::size_t stride = std::size_t((bmp.width * bmp.bits + 31) / 32 * 4);
    // The pixels must start right after the palette and end exactly at the file's end, so no gap
    // and no trailing byte is allowed.
    if (bmp.width <= 0 || bmp.height <= 0 || offset != 54 + 4 * bmp.paletteSize ||
        offset + stride * std::size_t(bmp.height) != b.size())
        return bmp.error = "sizes and offsets do not add up", bmp;
    auto paletteEntry = [&](std::size_t i) {
        // Palette entries are 4 bytes each, blue, green, red and an unused byte, stored right
        // after the 54 header bytes.
        const std::size_t p = 54 + 4 * i;
        return Rgb{std::uint8_t(b[p + 2]), std::uint8_t(b[p + 1]), std::uint8_t(b[p])};
    };
    for (int y = 0; y < bmp.height; ++y) {
        // Rows are stored bottom-up, so picture row y comes from file row height - 1 - y: with
        // height 64, row 0 is the last one in the file.
        const std::size_t row = offset + stride * std::size_t(bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.bits == 24) {
                const std::size_t p = row + std::size_t(3 * x);
                // True-colour pixels are stored blue, green, red, 3 bytes each.
                bmp.pixels.push_back({std::uint8_t(b[p + 2]), std::uint8_t(b[p + 1]), std::uint8_t(b[p])});
            } else if (bmp.bits == 8 || bmp.bits == 4) {
                // At 4 bits two pixels share a byte, and x * 4 / 8 picks it: pixel 5 is in byte 2.
                // An odd x takes the low nibble and an even x the high one.
                const std::uint8_t byte = std::uint8_t(b[row + std::size_t(x * bmp.bits / 8)]);
                const std::size_t index = bmp.bits == 8 ? byte : (x % 2 ? byte & 0x0f : byte >> 4);
                // An index past the palette makes the picture invalid; this can happen when offset
                // 46 gives fewer than 2^bits entries.
                if (index >= bmp.paletteSize) return bmp.error = "pixel outside the palette", bmp;
                bmp.pixels.push_back(paletteEntry(index));
            } else {
                // Any other depth is refused at the first pixel, so no pixel of it is kept.
                return bmp.error = "unexpected depth", bmp;
            }
        }
    }
    return bmp;
}

// Kind and number are joined as single digits: kind 5, number 3 gives "p53.bmp". For the kinds and
// numbers 1 to 8 used here the name is always seven characters long, and the folder scan below
// relies on that.
std::string pictureName(int kind, int number) { return "p" + std::to_string(kind) + std::to_string(number) + ".bmp"; }

// The gap between the strongest and the weakest channel: 0 for black, white and every grey, 160
// for (200, 40, 40).
int spread(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Channel by channel median of the clearly coloured pixels: the colour most of
// the block wears, which the kind's mark, covering a part of it, does not move.
Rgb blockColour(const Bmp& bmp) {
    std::vector<int> r, g, b;
    for (Rgb c : bmp.pixels)
        if (spread(c) > 60) {
            r.push_back(c.r);
            g.push_back(c.g);
            b.push_back(c.b);
        }
    // A picture without a single clearly coloured pixel counts as black.
    if (r.empty()) return {0, 0, 0};
    // nth_element only puts the middle value in place; for an even count it takes the upper of the
    // two middle values. Each channel is taken on its own, so the result need not be the colour of
    // any single pixel.
    auto median = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(r), median(g), median(b)};
}

// Straight-line distance between two colours in RGB space. Black to white is about 441.7, so the
// limit of 120 used below asks for a clear difference.
double distance(Rgb a, Rgb b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

TEST(BlockPictures, AreThirtySixSquareTrueColourBitmapsOnBlack) {
    std::set<std::string> expected;
    // Kinds 1 to 4 have one picture each and kinds 5 to 8 have eight each, one per number: 4 + 32
    // = 36 names.
    for (int kind = 1; kind <= 8; ++kind)
        for (int number = 1; number <= (kind <= 4 ? 1 : 8); ++number) expected.insert(pictureName(kind, number));
    ASSERT_EQ(expected.size(), 36u);

    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(kAssets)) {
        const std::string name = entry.path().filename().string();
        // Only seven-character names that start with "p" and end in ".bmp" count. burst.bmp,
        // title.bmp and icon.bmp are ignored, while any extra or missing block picture shows up in
        // the set comparison.
        if (name.size() == 7 && name[0] == 'p' && name.ends_with(".bmp")) present.insert(name);
    }
    EXPECT_EQ(present, expected);

    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const Bmp bmp = readBmp(kAssets / name);
        // A failed ASSERT ends the whole test at the first bad header, since the checks below need
        // the pixels.
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.bits, 24);
        EXPECT_EQ(bmp.width, bmp.height);
        EXPECT_GE(bmp.width, 40);
        const int last = bmp.width - 1;
        // The four corners must be pure black: each block is a picture drawn on black.
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(bmp.at(x, y), (Rgb{0, 0, 0})) << "corner " << x << "," << y;
    }
}

TEST(BlockPictures, BalloonsWearFourDistinctColoursAndEachDartItsBalloons) {
    std::vector<Rgb> balloon;
    // The balloon colours of kinds 1 to 4, in order, as the reference for every dart below.
    for (int kind = 1; kind <= 4; ++kind) balloon.push_back(blockColour(readBmp(kAssets / pictureName(kind, 1))));
    // Every pair among the four balloons, six in all, must lie more than 120 apart.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(distance(balloon[std::size_t(a)], balloon[std::size_t(b)]), 120.0)
                << "balloons " << a + 1 << " and " << b + 1 << " look alike";

    for (int kind = 5; kind <= 8; ++kind)
        for (int dir = 1; dir <= 8; ++dir) {
            const Rgb dart = blockColour(readBmp(kAssets / pictureName(kind, dir)));
            // The balloon whose colour lies closest to the dart's colour.
            const auto nearest = std::min_element(balloon.begin(), balloon.end(),
                                                  [&](Rgb a, Rgb b) { return distance(a, dart) < distance(b, dart); });
            // Its position plus 1 is the balloon kind. Dart kind k must match balloon k - 4, so
            // kind 6 must wear the colour nearest to balloon 2.
            EXPECT_EQ(nearest - balloon.begin() + 1, kind - 4) << pictureName(kind, dir);
        }
}

// Brightness of the picture averaged down to size x size cells, as the well
// shows it in a cell of that many pixels.
std::vector<double> shrunkLuminance(const Bmp& bmp, int size) {
    std::vector<double> out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Cell edges come from integer division, and max keeps at least one source row per
            // cell: 64 rows shrunk into 22 cells give rows 0 to 1 for cell 0 and rows 2 to 4 for
            // cell 1.
            const int y0 = y * bmp.height / size, y1 = std::max(y0 + 1, (y + 1) * bmp.height / size);
            const int x0 = x * bmp.width / size, x1 = std::max(x0 + 1, (x + 1) * bmp.width / size);
            double sum = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const Rgb c = bmp.at(xx, yy);
                    // Brightness with the ITU-R BT.601 luma weights, which turn the three channels
                    // into a single light-and-dark value.
                    sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
                }
            // The mean over all the source pixels of the cell.
            out.push_back(sum / ((y1 - y0) * (x1 - x0)));
        }
    return out;
}

// Pearson correlation of the two series: the means come first, then the covariance divided by the
// root of both variances. It is 1 for the same pattern of light and dark whatever the overall
// brightness or contrast, which is why it compares marks rather than colours.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

// Each kind wears its own shape, so that the four kinds differ in their
// pattern of light and dark, not only in colour, down to the smallest cells
// (8 pixels): two kinds drawn alike would correlate almost perfectly (above
// 0.95) once the colour is taken away, and marks too fine for the cell blur
// into the same grey (0.96 for the balloons' and darts' first marks).
TEST(BlockPictures, KindsDifferInTheirMarksNotOnlyInColour) {
    // One set of four pictures to compare: kinds firstKind to firstKind + 3 at picture `number`,
    // shrunk to cellPx cells. Every pair in the set must correlate below `limit`.
    struct Group {
        int firstKind, number, cellPx;
        double limit;
    };
    // The balloons at 22 and 8 pixels, then the darts of each of the eight directions at both
    // sizes: 18 groups of six pairs, 108 comparisons.
    std::vector<Group> groups{{1, 1, 22, 0.94}, {1, 1, 8, 0.93}};
    for (int dir = 1; dir <= 8; ++dir) {
        groups.push_back({5, dir, 22, 0.94});
        groups.push_back({5, dir, 8, 0.93});
    }
    for (const Group& g : groups)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                const std::string first = pictureName(g.firstKind + a, g.number);
                const std::string second = pictureName(g.firstKind + b, g.number);
                EXPECT_LT(correlation(shrunkLuminance(readBmp(kAssets / first), g.cellPx),
                                      shrunkLuminance(readBmp(kAssets / second), g.cellPx)),
                          g.limit)
                    << first << " and " << second << " look alike without their colour in a cell of " << g.cellPx
                    << " pixels";
            }
}

// The burst shows over a balloon's cell for a moment, whatever its kind: a
// bright picture on black that looks like none of the four kinds.
TEST(BurstPicture, IsABrightNeutral64SquareOnBlack) {
    const Bmp bmp = readBmp(kAssets / "burst.bmp");
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(bmp.bits, 24);
    EXPECT_EQ(bmp.width, 64);
    EXPECT_EQ(bmp.height, 64);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(bmp.at(x, y), (Rgb{0, 0, 0})) << "corner " << x << "," << y;

    std::size_t bright = 0;
    // A pixel counts as bright when its three channels sum above 600, an average above 200.
    for (Rgb c : bmp.pixels) bright += c.r + c.g + c.b > 3 * 200;
    // More than a twentieth of the pixels must be bright: more than 204 of the 4096 in a 64-pixel
    // square.
    EXPECT_GT(bright, bmp.pixels.size() / 20) << "too faint to see in a small cell";

    // A neutral burst has few or no clearly coloured pixels. With none, blockColour gives black,
    // which must still lie more than 120 from every balloon's colour.
    const Rgb burst = blockColour(bmp);
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_GT(distance(burst, blockColour(readBmp(kAssets / pictureName(kind, 1)))), 120.0)
            << "the burst looks like balloon " << kind;
}

// The steel point is the one grey, bright part of a dart: its centre of mass
// must lie off the picture's centre in the direction the dart flies.
TEST(BlockPictures, EachDartPointsWhereItFlies) {
    // The flight direction of dart numbers 1 to 8 in picture coordinates, with y growing
    // downwards: 1 up, 2 right, 3 down, 4 left, then the diagonals up-left, up-right, down-right
    // and down-left.
    const double flight[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int kind = 5; kind <= 8; ++kind) {
        std::vector<std::vector<Rgb>> seen;
        for (int dir = 1; dir <= 8; ++dir) {
            SCOPED_TRACE(pictureName(kind, dir));
            const Bmp bmp = readBmp(kAssets / pictureName(kind, dir));
            ASSERT_EQ(bmp.error, "");
            // The eight directions of a kind must be eight different pictures, not one picture
            // repeated.
            for (const auto& other : seen) EXPECT_NE(bmp.pixels, other) << "same picture as an earlier direction";
            seen.push_back(bmp.pixels);

            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < bmp.height; ++y)
                for (int x = 0; x < bmp.width; ++x) {
                    const Rgb c = bmp.at(x, y);
                    // Steel is near-grey (channel spread under 28) and brighter than 110 in its
                    // strongest channel, which leaves out the black ground and every coloured
                    // part.
                    if (spread(c) < 28 && std::max({c.r, c.g, c.b}) > 110) {
                        // Offsets run from the picture's centre to the pixel's centre: in a
                        // 64-pixel row, x = 0 gives -31.5 and x = 63 gives 31.5.
                        sx += x + 0.5 - bmp.width / 2.0;
                        sy += y + 0.5 - bmp.height / 2.0;
                        ++n;
                    }
                }
            // A failed ASSERT ends the whole test, since no direction can be taken from too few
            // pixels.
            ASSERT_GT(n, 10) << "no steel point found";
            const double len = std::hypot(sx, sy);
            const double want = std::hypot(flight[dir - 1][0], flight[dir - 1][1]);
            // The cosine of the angle between the summed offset and the flight direction; above
            // 0.95 means they are less than about 18 degrees apart.
            const double cosine = (sx * flight[dir - 1][0] + sy * flight[dir - 1][1]) / (len * want);
            EXPECT_GT(cosine, 0.95);
        }
    }
}

TEST(TitlePicture, Is377By226In256ColoursDarkOnLightGrey) {
    const Bmp bmp = readBmp(kAssets / "title.bmp");
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(bmp.width, 377);
    EXPECT_EQ(bmp.height, 226);
    // An 8-bit picture whose palette holds all 256 entries.
    EXPECT_EQ(bmp.bits, 8);
    EXPECT_EQ(bmp.paletteSize, 256u);

    std::size_t lightGrey = 0, dark = 0;
    for (Rgb c : bmp.pixels) {
        // Light grey: channels within 6 of each other and red at least 180, so no channel is below
        // 174.
        if (spread(c) <= 6 && c.r >= 180) ++lightGrey;
        // Dark: the mean of the three channels is under 64.
        if (c.r + c.g + c.b < 3 * 64) ++dark;
    }
    // More than half of the pixels must be light grey, and more than a twentieth must be dark.
    EXPECT_GT(lightGrey, bmp.pixels.size() / 2) << "the paper should be light grey";
    EXPECT_GT(dark, bmp.pixels.size() / 20) << "the lettering should be dark";
}

TEST(Icons, WindowIconIs32By32In16Colours) {
    const Bmp bmp = readBmp(kAssets / "icon.bmp");
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(bmp.width, 32);
    EXPECT_EQ(bmp.height, 32);
    EXPECT_EQ(bmp.bits, 4);
    // The 4-bit palette may hold fewer than 16 entries when offset 46 says so.
    EXPECT_LE(bmp.paletteSize, 16u);
    // The distinct colours actually used; six or more rule out a blank or nearly blank square.
    const std::set<std::tuple<int, int, int>> colours = [&] {
        std::set<std::tuple<int, int, int>> s;
        for (Rgb c : bmp.pixels) s.insert({c.r, c.g, c.b});
        return s;
    }();
    EXPECT_GE(colours.size(), 6u) << "an icon, not a blank square";
}

TEST(Icons, DesktopIconsArePngsOfTheirSize) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = "icons/zuneko-" + std::to_string(size) + ".png";
        SCOPED_TRACE(name);
        const std::string b = readBytes(kAssets / name);
        // 33 bytes cover the 8-byte PNG signature and the whole IHDR chunk: 4 bytes of length, 4
        // of type, 13 of data and a 4-byte check value.
        ASSERT_GE(b.size(), 33u);
        EXPECT_EQ(b.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // IHDR must be the first chunk, its type right after the signature and the chunk's 4-byte
        // length.
        EXPECT_EQ(b.substr(12, 4), "IHDR");
        // PNG numbers are big-endian, unlike the little-endian BMP and WAV fields that le reads.
        auto be32 = [&](std::size_t at) {
            return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
                   std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint8_t(b[at + 3]);
        };
        // The width at offset 16 and the height at 20 must both equal the size in the file name.
        EXPECT_EQ(be32(16), std::uint32_t(size));
        EXPECT_EQ(be32(20), std::uint32_t(size));
    }
}

TEST(Clap, IsShortAudible16BitMonoPcm) {
    const std::string b = readBytes(kAssets / "clap.wav");
    // 44 bytes is the canonical header: the RIFF chunk, a 16-byte "fmt " chunk and the "data"
    // chunk header, with the samples right after it.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size counts everything after its own first 8 bytes.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(b.substr(12, 4), "fmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(b, 24, 4), 44100u);
    // The byte rate 88200 is 44100 samples times 2 bytes, and a block align of 2 is one 16-bit
    // mono sample per frame.
    EXPECT_EQ(le(b, 28, 4), 88200u);
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    const std::uint32_t bytes = le(b, 40, 4);
    // The samples must run exactly to the file's end: no chunk after the data and no cut.
    ASSERT_EQ(44 + bytes, b.size());

    // Bytes / 2 gives the sample count: 8820 bytes are 4410 samples, which is 0.1 seconds.
    const double seconds = bytes / 2 / 44100.0;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 0.5);
    int peak = 0;
    // Samples are read as signed 16-bit values; the loop stops before a lone trailing byte.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        peak = std::max(peak, std::abs(int(std::int16_t(le(b, at, 2)))));
    // A peak above 8000 counts as audible. Reaching 32767, or -32768 with its absolute value of
    // 32768, counts as clipped.
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767) << "clipped";
}

// The sound cues: each short, audible and unclipped, in the clap's format,
// and no two alike.
TEST(SoundCues, AreShortDistinctMonoPcm) {
    std::set<std::string> seen;
    // The seven cue files, each checked against the clap's format.
    for (const char* name : {"cue-move.wav", "cue-turn.wav", "cue-refused.wav", "cue-land.wav", "cue-burst.wav",
                             "cue-speedup.wav", "cue-over.wav"}) {
        SCOPED_TRACE(name);
        const std::string b = readBytes(kAssets / name);
        // Only the format, sample rate and depth are checked here, not the RIFF size, chunk size,
        // byte rate or block align that the clap test checks.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
        EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
        EXPECT_EQ(le(b, 24, 4), 44100u);
        EXPECT_EQ(le(b, 34, 2), 16u);
        const std::uint32_t bytes = le(b, 40, 4);
        ASSERT_EQ(44 + bytes, b.size());
        const double seconds = bytes / 2 / 44100.0;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 0.7);
        int peak = 0;
        for (std::size_t at = 44; at + 1 < b.size(); at += 2)
            peak = std::max(peak, std::abs(int(std::int16_t(le(b, at, 2)))));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767) << "clipped";
        // Only the samples after the 44-byte header are compared, so two cues with the same sound
        // fail even if their headers differ.
        EXPECT_TRUE(seen.insert(b.substr(44)).second) << "the same sound as another cue";
    }
}

TEST(DefaultFiles, SettingsAreBeginnerWithBothOptionsOffAndThirtyMilliseconds) {
    // The default settings file must match these bytes exactly, CR LF line ends included.
    EXPECT_EQ(readBytes(kAssets / "zuneko0.ini"),
              "videvev.tako.toma.zuneko.[1].[t].[set].\r\n"
              "saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
}

// Splits the text at each CR LF. A trailing piece without one is kept and marked "<unterminated>",
// so "a\r\nb" gives "a" and "<unterminated>b" and fails the checks that follow.
std::vector<std::string> crLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    if (from != text.size()) lines.push_back("<unterminated>" + text.substr(from));
    return lines;
}

TEST(DefaultFiles, RankingsHoldTenRowsInDescendingOrder) {
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "zuneko" + std::to_string(level) + ".ini";
        SCOPED_TRACE(name);
        const std::string text = readBytes(kAssets / name);
        // Only the first line break is checked: its LF must come right after a CR.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "line ends must be CR LF";
        const std::vector<std::string> lines = crLfLines(text);
        // One line of names, then ten scores and ten erased counts, one number per line.
        ASSERT_EQ(lines.size(), 21u);

        ASSERT_TRUE(lines[0].starts_with("[s]."));
        // After "[s]." come the ten names, each ended by ".", so the rest of the line holds
        // exactly ten dots and ends with one.
        const std::string names = lines[0].substr(4);
        EXPECT_EQ(std::count(names.begin(), names.end(), '.'), 10);
        EXPECT_TRUE(names.ends_with("."));
        // Names must be printable ASCII without ",", because the ranking form of the marker scan
        // ends a field at "," too.
        for (char c : names) EXPECT_TRUE(c >= 0x20 && c < 0x7f && c != ',') << "name byte " << int(std::uint8_t(c));

        std::vector<long> score, erased;
        for (std::size_t i = 1; i < 21; ++i) {
            const std::string& line = lines[i];
            ASSERT_TRUE(line.size() >= 2 && line.back() == '.') << line;
            const std::string digits = line.substr(0, line.size() - 1);
            ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << line;
            (i <= 10 ? score : erased).push_back(std::stol(digits));
        }
        // Read backwards, the scores must ascend, so each row scores at least as much as the next
        // one; ties are allowed.
        EXPECT_TRUE(std::is_sorted(score.rbegin(), score.rend())) << "best score first";
        for (std::size_t row = 0; row < 10; ++row) {
            // n balloons score between n (one at a time) and n^2 (all at once).
            EXPECT_GE(score[row], erased[row]);
            // With 4 erased, a row may score from 4 to 16.
            EXPECT_LE(score[row], erased[row] * erased[row]);
        }
    }
}

// Checks only the shape of each sequence. Its lead byte decides 0 to 3 continuation bytes
// (110xxxxx one, 1110xxxx two, 11110xxx three), each of which must read 10xxxxxx; any other lead
// byte fails.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = std::uint8_t(s[i]);
        const int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // A sequence whose continuation bytes would run past the end fails.
        if (follow < 0 || i + std::size_t(follow) >= s.size()) return false;
        for (int k = 1; k <= follow; ++k)
            if ((std::uint8_t(s[i + std::size_t(k)]) >> 6) != 0x2) return false;
        i += std::size_t(follow) + 1;
    }
    return true;
}

TEST(HelpPage, IsUtf8JapaneseAndNamesTheMenusKeysAndFiles) {
    const std::string html = readBytes(kAssets / "ReadMe.html");
    EXPECT_TRUE(validUtf8(html));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // Each menu label, key name, file name and the data folder must appear somewhere on the page,
    // by exact text.
    for (const char* text : {"ゲーム(G)",
                             "スタート(B)",
                             "中断(B)",
                             "ストップ(S)",
                             "リスタート(S)",
                             "ランキング(R)",
                             "終了(E)",
                             "設定(C)",
                             "レベル（L）",
                             "上級(H)",
                             "中級(M)",
                             "初級(L)",
                             "オプション（O）",
                             "つめる最の高速化(T)",
                             "アニメーション簡略(S)",
                             "破裂時のアニメーション間隔設定(U)",
                             "Ｈｅｌｐ(H)",
                             "目次(M)",
                             "zunekoについて(V)",
                             "F2",
                             "F3",
                             "F5",
                             "←",
                             "→",
                             "↓",
                             "↑",
                             "スペース",
                             "移動間隔の設定",
                             "標準",
                             "zuneko0.ini",
                             "zuneko1.ini",
                             "zuneko2.ini",
                             "zuneko3.ini",
                             "~/.local/share/zuneko"})
        EXPECT_NE(html.find(text), std::string::npos) << text;

    // Every picture it shows is one of ours, beside it.
    int pictures = 0;
    // Each src="..." value counts as one picture and must name a plain file in the assets folder;
    // the search moves past the opening quote before it looks on.
    for (std::size_t at = 0; (at = html.find("src=\"", at)) != std::string::npos; ++pictures) {
        at += 5;
        const std::string src = html.substr(at, html.find('"', at) - at);
        EXPECT_TRUE(fs::is_regular_file(kAssets / src)) << src;
    }
    // At least eight pictures on the page.
    EXPECT_GE(pictures, 8);
}

// The English page, opened when the game is in English: the menus by their
// English names, the key repeat and the language, and only pictures of ours.
TEST(HelpPage, TheEnglishPageNamesTheEnglishMenusAndItsPicturesAreOurs) {
    const std::string html = readBytes(kAssets / "ReadMe.en.html");
    EXPECT_TRUE(validUtf8(html));
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    // The English menu and option names, the key repeat, the language item and the file names,
    // each by exact text.
    for (const char* text : {"Begin / Abort",
                             "Stop / Resume",
                             "Ranking",
                             "Exit",
                             "Level",
                             "Fast packing",
                             "Simple animation",
                             "Burst animation interval",
                             "Contents",
                             "About zuneko",
                             "Sound effects",
                             "Landing guide",
                             "Full screen",
                             "Keys...",
                             "Key repeat",
                             "Practice mode",
                             "Demo play",
                             "言語 / Language",
                             "F2 to begin",
                             "zuneko-options.ini",
                             "~/.local/share/zuneko",
                             "ReadMe.html"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // The same src check as on the Japanese page, without counting the pictures.
    for (std::size_t at = 0; (at = html.find("src=\"", at)) != std::string::npos;) {
        at += 5;
        const std::string src = html.substr(at, html.find('"', at) - at);
        EXPECT_TRUE(fs::is_regular_file(kAssets / src)) << src;
    }
}

// The rule numbers both pages quote are the core's.
TEST(HelpPage, QuotesTheRulesNumbersOfTheCore) {
    // The expected texts are built from the core's own constants, so changing any of them without
    // the pages fails here.
    const auto n = [](int value) { return std::to_string(value); };
    // Joins a level's name cell to its number cell, so a level's interval is found only in its own
    // table row.
    const std::string intervalCell = "</td><td class=\"num\">";
    // The speed-up step appears twice on each page: as the amount taken off and as the shortest
    // interval allowed.
    const struct {
        const char* page;
        std::vector<std::string> texts;
    } pages[] = {
        {"ReadMe.html",
         {
             "横 " + n(zuneko::kColumns) + " マス、縦 " + n(zuneko::kRows) + " マス",
             "<strong>" + n(zuneko::kSpawnsPerSpeedUp) + " つ出るごとに</strong>",
             "<strong>" + n(zuneko::kSpeedUpStep) + " ミリ秒</strong>ずつ短く",
             "ただし " + n(zuneko::kSpeedUpStep) + " ミリ秒より短くはなりません",
             "上級" + intervalCell + n(zuneko::kFallIntervalAdvanced) + " ミリ秒",
             "中級" + intervalCell + n(zuneko::kFallIntervalIntermediate) + " ミリ秒",
             "初級" + intervalCell + n(zuneko::kFallIntervalBeginner) + " ミリ秒",
         }},
        {"ReadMe.en.html",
         {
             n(zuneko::kColumns) + " cells wide and " + n(zuneko::kRows) + " cells deep",
             "<strong>Every " + n(zuneko::kSpawnsPerSpeedUp) + " pairs</strong>",
             "<strong>" + n(zuneko::kSpeedUpStep) + " ms</strong> shorter",
             "never gets shorter than " + n(zuneko::kSpeedUpStep) + " ms",
             "Advanced" + intervalCell + n(zuneko::kFallIntervalAdvanced) + " ms",
             "Intermediate" + intervalCell + n(zuneko::kFallIntervalIntermediate) + " ms",
             "Beginner" + intervalCell + n(zuneko::kFallIntervalBeginner) + " ms",
         }},
    };
    for (const auto& [page, texts] : pages) {
        const std::string html = readBytes(kAssets / page);
        for (const std::string& text : texts)
            EXPECT_NE(html.find(text), std::string::npos) << page << " should say: " << text;
    }
}

// The points the core gives a pair's spawn after `burst` balloons burst
// since the last one.
std::int64_t pointsForBurst(std::int64_t burst) {
    zuneko::GameState state;
    // A plain GameWindow and a source that always gives kind 1 are enough, since only pendingScore
    // is asked of the game.
    zuneko::GameWindow window;
    struct OneKind : zuneko::KindSource {
        std::uint8_t nextKind() override { return 1; }
    } kinds;
    zuneko::Game game(state, window, kinds);
    game.initBoard();
    // `burst` balloons erased since the last spawn, and none before it.
    state.erased = burst;
    state.prevErased = 0;
    return game.pendingScore();
}

// The numbers of a table row `<tr><th>CAPTION</th><td class="num">N</td>...`.
std::vector<std::int64_t> tableRow(const std::string& html, const std::string& caption) {
    std::vector<std::int64_t> numbers;
    const std::size_t start = html.find("<tr><th>" + caption + "</th>");
    // A missing row gives an empty list, which the test's ASSERT reports as a page with no scoring
    // table.
    if (start == std::string::npos) return numbers;
    const std::size_t end = html.find("</tr>", start);
    const std::string cell = "<td class=\"num\">";
    // Cells are gathered until the next one lies past the row's "</tr>" or none is left; each
    // number runs up to the next "<".
    for (std::size_t at = html.find(cell, start); at < end; at = html.find(cell, at)) {
        at += cell.size();
        numbers.push_back(std::stoll(html.substr(at, html.find('<', at) - at)));
    }
    return numbers;
}

// The scoring table and the worked example of both pages come out of the
// core's own rule: the points for each count of balloons, and four balloons
// one at a time against four at once.
TEST(HelpPage, ScoringExamplesFollowTheCoresRule) {
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    // Four single balloons against one burst of four, both scored by the core and written into the
    // example sentence that the page must contain.
    const std::int64_t oneAtATime = 4 * pointsForBurst(1);
    const std::int64_t allAtOnce = pointsForBurst(4);
    const struct {
        const char* page;
        const char* burstRow;
        const char* pointsRow;
        std::string example;
    } pages[] = {
        {"ReadMe.html", "割れた数", "得点",
         "同じ 4 個でも、1 個ずつ割れば " + n(oneAtATime) + " 点、一度の連鎖でまとめて割れば " + n(allAtOnce) +
             " 点です。"},
        {"ReadMe.en.html", "burst", "points",
         "Four balloons burst one at a time give " + n(oneAtATime) + " points; four in one chain give " + n(allAtOnce) +
             "."},
    };
    for (const auto& page : pages) {
        const std::string html = readBytes(kAssets / page.page);
        EXPECT_NE(html.find(page.example), std::string::npos) << page.page << " should say: " << page.example;
        const std::vector<std::int64_t> bursts = tableRow(html, page.burstRow);
        const std::vector<std::int64_t> points = tableRow(html, page.pointsRow);
        ASSERT_FALSE(bursts.empty()) << page.page << " has no scoring table";
        ASSERT_EQ(bursts.size(), points.size()) << page.page;
        // Every count in the table must carry the points the core gives for it.
        for (std::size_t i = 0; i < bursts.size(); ++i)
            EXPECT_EQ(points[i], pointsForBurst(bursts[i])) << page.page << ": " << bursts[i] << " balloons";
    }
}

// The values of every `attribute="..."` in `html`, in the order they stand.
std::vector<std::string> valuesOf(const std::string& html, const std::string& attribute) {
    std::vector<std::string> values;
    const std::string opening = attribute + "=\"";
    // Each value runs from the opening quote to the next quote, so a value never holds a quote.
    for (std::size_t at = 0; (at = html.find(opening, at)) != std::string::npos;) {
        at += opening.size();
        values.push_back(html.substr(at, html.find('"', at) - at));
    }
    return values;
}

// Each page's contents link every section and nothing the page does not
// hold; both pages hold the same sections in the same order.
TEST(HelpPage, ItsContentsLinkEverySection) {
    // The section ids of the Japanese page and then the English page, compared at the end.
    std::vector<std::string> sectionsOf[2];
    int n = 0;
    for (const char* page : {"ReadMe.html", "ReadMe.en.html"}) {
        const std::string html = readBytes(kAssets / page);
        const std::size_t navStart = html.find("<nav>");
        const std::size_t navEnd = html.find("</nav>");
        ASSERT_LT(navStart, navEnd) << page;
        // Only the hrefs inside <nav> count as contents links.
        const std::vector<std::string> links = valuesOf(html.substr(navStart, navEnd - navStart), "href");
        const std::vector<std::string> ids = valuesOf(html, "id");
        // substr(1) drops the leading "#" before the id is looked up among all ids of the page.
        for (const std::string& link : links)
            EXPECT_NE(std::find(ids.begin(), ids.end(), link.substr(1)), ids.end()) << page << " links " << link;
        std::vector<std::string>& sections = sectionsOf[n++];
        // Searching for "<h2 id" picks only the ids of section headings, and each one needs a
        // contents link.
        sections = valuesOf(html, "<h2 id");
        EXPECT_GE(sections.size(), 10u) << page;
        for (const std::string& section : sections)
            EXPECT_NE(std::find(links.begin(), links.end(), "#" + section), links.end())
                << page << ": no link to the section " << section << " in its contents";
    }
    // Both pages must have the same ids in the same order.
    EXPECT_EQ(sectionsOf[0], sectionsOf[1]);
}

#ifdef ZUNEKO_ASSETGEN
// Paths relative to root with forward slashes, so "icons/zuneko-16.png" reads the same in both
// trees.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), root).generic_string());
    return names;
}

TEST(Generator, RebuildsTheCommittedFilesByteForByte) {
    // mkdtemp replaces the six X with a unique name and creates the folder, giving null when it
    // fails.
    std::string pattern = (fs::temp_directory_path() / "zuneko-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path out = pattern;
    // The generator's path is a macro string joined at compile time, the output folder is its one
    // argument, and its standard error is discarded.
    const std::string command = "\"" ZUNEKO_ASSETGEN "\" \"" + out.string() + "\" 2>/dev/null";
    // Zero means the command ran and the generator exited with status 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // assets/ is what the generator writes: a change to the generator or to
    // the help page's source (tools/assetgen/ReadMe.html) goes in with the
    // files it makes.
    const char* const rebuild =
        "assets/ is not what zuneko-assetgen makes now: rebuild it with the target zuneko-assets "
        "(cmake --build --preset release --target zuneko-assets) and commit what changes";
    std::set<std::string> committed = filesUnder(kAssets);
    // .gitattributes stands in the assets folder but is not expected from the generator.
    committed.erase(".gitattributes");
    // Both folders must hold the same names before each file is compared byte for byte.
    EXPECT_EQ(filesUnder(out), committed) << rebuild;
    // EXPECT_TRUE on the comparison keeps the report to the file's name instead of printing both
    // files' bytes.
    for (const std::string& name : committed)
        EXPECT_TRUE(readBytes(out / name) == readBytes(kAssets / name)) << name << " differs. " << rebuild;
    // A failed ASSERT above returns before this line, which leaves the folder in place.
    fs::remove_all(out);
}
#endif

}  // namespace
