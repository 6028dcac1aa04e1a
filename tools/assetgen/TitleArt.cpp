#include "TitleArt.h"

#include "Raster.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kSuper = 3;
constexpr int kGreys = 224;
constexpr int kReds = 32;
constexpr int kPaper = 0xd8;
constexpr int kInk = 0x14;
const QRgb kSealRed = qRgb(0xb8, 0x22, 0x26);

// One brush stroke: the points it passes through (a point given twice makes a
// sharp turn), its full width and how dry the brush runs towards its end.
struct Stroke {
    std::vector<QPointF> points;
    double width;
    double dryness;  // 0 wet to the end, 0.5 bristles start to part half-way
};

struct Letter {
    double left;
    std::vector<Stroke> strokes;
};

// The lettering, drawn freehand on a grid of the final picture: x from the
// letter's left edge, y from the top; baseline at 150, x-height at 76.
std::vector<Letter> lettering() {
    return {
        // clang-format off
        {18, {{{{2, 82}, {18, 77}, {36, 77}, {50, 76}, {50, 76}, {30, 108}, {6, 146}, {6, 146},
                {24, 145}, {40, 146}, {56, 150}},
               15, 0.35}}},
        {76, {{{{6, 76}, {5, 100}, {6, 124}, {14, 144}, {28, 150}, {42, 141}, {49, 122}}, 14, 0.3},
              {{{50, 74}, {50, 100}, {50, 130}, {52, 150}, {58, 154}}, 14.5, 0.45}}},
        {136, {{{{6, 74}, {6, 110}, {6, 152}}, 14.5, 0.4},
               {{{6, 104}, {15, 86}, {30, 77}, {44, 84}, {49, 104}, {49, 130}, {50, 153}}, 14, 0.45}}},
        {196, {{{{4, 114}, {26, 111}, {48, 107}, {48, 107}, {44, 86}, {28, 76}, {12, 83}, {3, 104},
                 {6, 130}, {20, 148}, {38, 150}, {52, 140}},
                14.5, 0.4}}},
        {256, {{{{8, 30}, {7, 90}, {7, 152}}, 15, 0.35},
               {{{46, 78}, {30, 96}, {10, 116}}, 12.5, 0.5},
               {{{20, 108}, {34, 128}, {54, 152}}, 14, 0.45}}},
        {312, {{{{30, 77}, {12, 86}, {4, 112}, {12, 142}, {30, 150}, {46, 138}, {50, 110}, {40, 84},
                 {24, 79}, {16, 84}},
                14, 0.55}}},
        // clang-format on
    };
}

// A slight forward lean, as a hand writing quickly gives it.
// The grid above is then moved a little down and left to sit in the picture.
QPointF slant(QPointF p) { return {p.x() + (150.0 - p.y()) * 0.14 - 6.0, p.y() + 14.0}; }

QPointF catmullRom(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

std::vector<QPointF> spline(const std::vector<QPointF>& pts) {
    std::vector<QPointF> out;
    const int n = int(pts.size());
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[std::size_t(std::max(i - 1, 0))];
        const QPointF p1 = pts[std::size_t(i)];
        const QPointF p2 = pts[std::size_t(i + 1)];
        const QPointF p3 = pts[std::size_t(std::min(i + 2, n - 1))];
        const double len = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
        const int steps = std::max(1, int(len * 2));
        for (int s = 0; s < steps; ++s) out.push_back(catmullRom(p0, p1, p2, p3, double(s) / steps));
    }
    out.push_back(pts.back());
    return out;
}

// Pressure along the stroke: the brush is pressed down on entry, carries
// the line evenly and lifts off at the end.
double pressure(double t) {
    const double entry = t < 0.07 ? 0.7 + 0.55 * (t / 0.07) : 1.25 - 0.25 * std::min(1.0, (t - 0.07) / 0.12);
    const double lift = t > 0.8 ? 1.0 - 0.6 * std::pow((t - 0.8) / 0.2, 1.5) : 1.0;
    return entry * lift;
}

// Paints one stroke as a bundle of bristles. Each bristle runs out of ink at
// its own point; the outer ones first, which splits the tail into streaks.
void paintStroke(QPainter& p, const Stroke& stroke, double left, XorShift32& rng) {
    std::vector<QPointF> pts;
    for (QPointF q : stroke.points) pts.push_back(slant(q + QPointF(left, 0)));
    const std::vector<QPointF> path = spline(pts);
    const std::size_t n = path.size();

    std::vector<double> along(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y());
    const double total = along.back();

    constexpr int bristles = 22;
    const double penWidth = stroke.width * 2.2 / bristles;
    for (int b = 0; b < bristles; ++b) {
        const double offset = -0.5 + (b + 0.5) / bristles + 0.012 * rng.signedUnit();
        const double edge = std::abs(offset) * 2.0;  // 0 centre, 1 rim
        const double runsOut = 1.0 - stroke.dryness * (0.35 + 0.65 * edge) * (0.4 + 0.6 * rng.unit()) + 0.05;
        const double gapFrom = runsOut - 0.12 * rng.unit();
        QPainterPath line;
        bool down = false;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = along[i] / total;
            // A worn bristle skips now and then before it runs dry altogether.
            const bool inked = t < runsOut && !(t > gapFrom && rng.unit() < 0.35);
            if (!inked) {
                down = false;
                continue;
            }
            const QPointF dir = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
            const double len = std::max(1e-6, std::hypot(dir.x(), dir.y()));
            const QPointF normal(-dir.y() / len, dir.x() / len);
            // A brush held at a slant lays down more ink on the down strokes.
            const double nib = 0.78 + 0.32 * std::abs(dir.y() / len);
            const QPointF at = path[i] + normal * (offset * stroke.width * nib * pressure(t));
            if (down)
                line.lineTo(at);
            else
                line.moveTo(at);
            down = true;
        }
        p.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
    }
}

QImage inkLayer() {
    QImage big = superCanvas(kTitleWidth, kTitleHeight, kSuper, Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    XorShift32 rng(0x5ea1ed);
    for (const Letter& letter : lettering())
        for (const Stroke& s : letter.strokes) paintStroke(p, s, letter.left, rng);
    p.end();
    return boxDown(big, kSuper);
}

// A square seal with the character for "cat" carved out of it, a little worn.
QImage sealLayer(const QString& fontFamily) {
    QImage big = superCanvas(kTitleWidth, kTitleHeight, kSuper, Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    const QRectF box(328, 30, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(box, 3, 3);

    QFont font(fontFamily);
    font.setPixelSize(24);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString::fromUtf8("猫"));
    const QRectF g = glyph.boundingRect();
    glyph.translate(box.center() - g.center());
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setBrush(Qt::black);
    p.drawPath(glyph);
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(2.2, 2.2, -2.2, -2.2), 1.5, 1.5);

    XorShift32 rng(0x0ff1ce);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // One draw per statement: the order in which a compiler evaluates
        // function arguments must not change the picture.
        const double x = box.left() + box.width() * rng.unit();
        const double y = box.top() + box.height() * rng.unit();
        const int alpha = 60 + int(150 * rng.unit());
        const double rx = 0.3 + 0.7 * rng.unit();
        const double ry = 0.3 + 0.7 * rng.unit();
        p.setBrush(QColor(0, 0, 0, alpha));
        p.drawEllipse(QPointF(x, y), rx, ry);
    }
    p.end();
    return boxDown(big, kSuper);
}

// Filled as outlines rather than drawn as text, so that no hinting or
// font-rendering setting of the machine reaches the picture.
QImage creditLayer(const QString& fontFamily) {
    QImage big = superCanvas(kTitleWidth, kTitleHeight, kSuper, Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    QFont font(fontFamily);
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath text;
    text.addText(0, 0, font, QString::fromUtf8("© 2026 zuneko developers"));
    text.translate(kTitleWidth - 10 - text.boundingRect().right(), kTitleHeight - 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(text);
    p.end();
    return boxDown(big, kSuper);
}

// Washi: an even grey with faint grain and a few long fibres.
std::vector<double> paper() {
    std::vector<double> v(std::size_t(kTitleWidth) * kTitleHeight, kPaper);
    XorShift32 rng(0xa5a5f1b3u);
    for (double& x : v) x += 1.6 * rng.signedUnit();
    for (int f = 0; f < 60; ++f) {
        double x = kTitleWidth * rng.unit();
        double y = kTitleHeight * rng.unit();
        double angle = 2 * M_PI * rng.unit();
        const double shade = 3.0 + 3.0 * rng.unit();
        const int len = 8 + int(20 * rng.unit());
        for (int s = 0; s < len; ++s) {
            angle += 0.25 * rng.signedUnit();
            x += std::cos(angle);
            y += std::sin(angle);
            if (x >= 0 && y >= 0 && x < kTitleWidth && y < kTitleHeight)
                v[std::size_t(int(y)) * kTitleWidth + std::size_t(int(x))] += shade;
        }
    }
    return v;
}

}  // namespace

IndexedPicture titlePicture(const QString& fontFamily) {
    IndexedPicture pic;
    pic.width = kTitleWidth;
    pic.height = kTitleHeight;
    for (int i = 0; i < kGreys; ++i) {
        const int g = (i * 255 + (kGreys - 1) / 2) / (kGreys - 1);
        pic.palette.push_back(qRgb(g, g, g));
    }
    for (int i = 0; i < kReds; ++i) {
        const double s = double(i) / (kReds - 1);
        auto mix = [s](int paperValue, int red) { return int(std::lround(paperValue + (red - paperValue) * s)); };
        pic.palette.push_back(
            qRgb(mix(kPaper, qRed(kSealRed)), mix(kPaper, qGreen(kSealRed)), mix(kPaper, qBlue(kSealRed))));
    }

    const QImage ink = inkLayer();
    const QImage seal = sealLayer(fontFamily);
    const QImage credit = creditLayer(fontFamily);
    const std::vector<double> ground = paper();
    XorShift32 grain(0x1badb002u);
    pic.indices.resize(ground.size());
    for (int y = 0; y < kTitleHeight; ++y) {
        for (int x = 0; x < kTitleWidth; ++x) {
            const std::size_t at = std::size_t(y) * kTitleWidth + std::size_t(x);
            const double sealCover = qAlpha(seal.pixel(x, y)) / 255.0;
            if (sealCover > 0.0) {
                pic.indices[at] = std::uint8_t(kGreys + std::lround(sealCover * (kReds - 1)));
                continue;
            }
            // Sumi is never perfectly flat: a touch of grain in the ink.
            const double inkCover = qAlpha(ink.pixel(x, y)) / 255.0 * (0.94 + 0.06 * grain.unit());
            const double creditCover = qAlpha(credit.pixel(x, y)) / 255.0;
            double v = ground[at] * (1 - inkCover) + kInk * inkCover;
            v = v * (1 - creditCover) + 0x48 * creditCover;
            const long index = std::lround(std::clamp(v, 0.0, 255.0) * (kGreys - 1) / 255.0);
            pic.indices[at] = std::uint8_t(index);
        }
    }
    return pic;
}

}  // namespace assetgen
