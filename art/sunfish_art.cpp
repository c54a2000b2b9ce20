#include "art/sunfish_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "settings/palette.h"

namespace pokona {

namespace {

// The fish is drawn once, facing right, as a map of tones; each colouring
// then only chooses the palette index of the dark and the bright tone, and
// the left-facing pictures are the mirror images. Every shape is a test on a
// pixel's centre, so the drawing is exact and the same on every machine.
enum class Tone : std::uint8_t { Ground, Dark, Bright, White, Black };

struct Point {
    double x, y;
};

using Shape = std::function<bool(Point)>;

class ToneMap {
public:
    ToneMap() : tones_(static_cast<std::size_t>(kArtWidth) * kArtHeight, Tone::Ground) {}

    Tone At(int x, int y) const { return tones_[static_cast<std::size_t>(y) * kArtWidth + x]; }

    // Paints every pixel whose centre lies in the shape.
    void Fill(const Shape& shape, Tone tone) { Paint(shape, tone, false); }

    // Paints only pixels that already belong to the fish, so that markings
    // never change the silhouette.
    void Mark(const Shape& shape, Tone tone) { Paint(shape, tone, true); }

private:
    void Paint(const Shape& shape, Tone tone, bool fishOnly) {
        for (int y = 0; y < kArtHeight; ++y) {
            for (int x = 0; x < kArtWidth; ++x) {
                Tone& t = tones_[static_cast<std::size_t>(y) * kArtWidth + x];
                if (fishOnly && t == Tone::Ground) continue;
                if (shape({x + 0.5, y + 0.5})) t = tone;
            }
        }
    }

    std::vector<Tone> tones_;
};

// ---- geometry -------------------------------------------------------------

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point Lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Point Bezier(Point p0, Point p1, Point p2, double t) { return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t); }

Shape Disc(Point centre, double radius) {
    return [=](Point p) { return Distance(p, centre) <= radius; };
}

// Even-odd scanline test against a closed polygon.
Shape Polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](Point p) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point a = corners[i], b = corners[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        return inside;
    };
}

// A thick curve: the union of discs swept along a polyline, the radius
// changing linearly from point to point, so a stroke can taper.
struct StrokePoint {
    Point at;
    double radius;
};

Shape Stroke(std::vector<StrokePoint> spine) {
    return [spine = std::move(spine)](Point p) {
        for (std::size_t i = 0; i + 1 < spine.size(); ++i) {
            const Point a = spine[i].at, b = spine[i + 1].at;
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double radius = spine[i].radius + (spine[i + 1].radius - spine[i].radius) * t;
            if (Distance(p, Lerp(a, b, t)) <= radius) return true;
        }
        return false;
    };
}

// Samples a curve given as a function of t in [0, 1] into a stroke spine.
template <class Curve>
std::vector<StrokePoint> SampleCurve(Curve curve, int steps) {
    std::vector<StrokePoint> spine;
    for (int i = 0; i <= steps; ++i) spine.push_back(curve(static_cast<double>(i) / steps));
    return spine;
}

// ---- the fish, facing right -------------------------------------------------

// The body: in front an ellipse ending in the rounded snout at the right edge;
// behind the middle it narrows only a little, so that it is still tall where
// it is cut off straight in front of the tail fin.
constexpr double kBodyCentreX = 104.0;
constexpr double kBodyCentreY = 118.0;
constexpr double kBodyHalfHeight = 66.0;
constexpr double kBodyBackX = 14.0;
constexpr double kBodyBackNarrowing = 0.35;  // the back edge is sqrt(1 - 0.35) of the full height

bool InBody(Point p) {
    if (p.x < kBodyBackX) return false;
    const double v = std::abs(p.y - kBodyCentreY) / kBodyHalfHeight;
    if (p.x >= kBodyCentreX) {
        const double u = (p.x - kBodyCentreX) / (kArtWidth - kBodyCentreX);
        return u * u + v * v <= 1.0;
    }
    const double u = (kBodyCentreX - p.x) / (kBodyCentreX - kBodyBackX);
    return v * v <= 1.0 - kBodyBackNarrowing * u * u;
}

// The tail fin (clavus): a zigzag with four points reaching past the left edge,
// joined to the back of the body.
Shape TailFin() {
    const double tipX = -3.0, notchX = 12.0;
    return Polygon({{15, 64},
                    {tipX, 79},
                    {notchX, 92},
                    {tipX, 105},
                    {notchX, 118},
                    {tipX, 131},
                    {notchX, 144},
                    {tipX, 157},
                    {15, 172},
                    {40, 118}});
}

// A tall fin leaning back, tapering to a rounded tip that just reaches the
// picture's edge. `flip` mirrors it top to bottom about the body's middle.
std::vector<StrokePoint> FinSpine(bool flip, double shiftX) {
    const auto place = [=](Point p) {
        return Point{p.x + shiftX, flip ? 2 * kBodyCentreY - p.y : p.y};
    };
    const Point root{66, 84}, bend{62, 40}, tip{45, 12.4};
    return SampleCurve(
        [&](double t) {
            return StrokePoint{place(Bezier(root, bend, tip, t)), 23.0 + (12.0 - 23.0) * t};
        },
        48);
}

Shape DorsalFin() { return Stroke(FinSpine(false, 0.0)); }
Shape AnalFin() { return Stroke(FinSpine(true, -4.0)); }

// The fin's front edge: the fin pixels within `width` of the edge, measured
// towards the snout, and only outside the body.
Shape FinFrontEdge(Shape fin, double width) {
    return [fin = std::move(fin), width](Point p) {
        return fin(p) && !fin({p.x + width, p.y}) && !InBody(p);
    };
}

// The belly band: the strip of the body along its lower contour, from
// behind the middle forward to the snout, growing in from nothing at its back
// end. `depth` is its height at full width.
Shape BellyStrip(double depth) {
    constexpr double kStart = 86.0, kRamp = 30.0;
    return [depth](Point p) {
        if (p.x < kStart || p.y < kBodyCentreY - 6) return false;
        const double d = depth * std::min(1.0, (p.x - kStart) / kRamp);
        return InBody(p) && !InBody({p.x, p.y + d});
    };
}

// The gill: a tall stroke bulging towards the tail whose lower end curls in
// towards the head.
Shape Gill() {
    const Point centre{116, 118};
    constexpr double kPi = 3.14159265358979323846;
    return Stroke(SampleCurve(
        [&](double t) {
            const double angle = (-95.0 - 265.0 * t) * kPi / 180.0;
            const double shrink = 1.0 - 0.6 * t * t;
            return StrokePoint{{centre.x + 13.0 * shrink * std::cos(angle), centre.y + 25.0 * shrink * std::sin(angle)},
                               3.5 - 0.9 * t};
        },
        64));
}

// A small smile under the snout.
Shape Mouth() {
    const Point a{178, 126}, bend{186, 131}, b{192, 124};
    return Stroke(SampleCurve([&](double t) { return StrokePoint{Bezier(a, bend, b, t), 1.8}; }, 16));
}

ToneMap DrawRightFacingFish() {
    ToneMap fish;
    const Shape dorsal = DorsalFin(), anal = AnalFin();

    fish.Fill(InBody, Tone::Dark);
    fish.Fill(TailFin(), Tone::Dark);
    fish.Fill(dorsal, Tone::Dark);
    fish.Fill(anal, Tone::Dark);

    fish.Mark(FinFrontEdge(dorsal, 11.0), Tone::Bright);
    fish.Mark(FinFrontEdge(dorsal, 4.0), Tone::White);

    fish.Mark(BellyStrip(18.0), Tone::Bright);
    fish.Mark(BellyStrip(5.0), Tone::White);

    const Point eye{160, 102};
    fish.Mark(Disc(eye, 14.5), Tone::White);
    fish.Mark(Disc({eye.x + 1.5, eye.y}, 8.5), Tone::Black);
    fish.Mark(Disc({eye.x - 1.5, eye.y - 3.0}, 2.6), Tone::White);

    fish.Mark(Gill(), Tone::Black);
    fish.Mark(Mouth(), Tone::Black);
    return fish;
}

// ---- pictures -------------------------------------------------------------

struct Colouring {
    std::uint8_t dark, bright;
};

constexpr std::array<Colouring, kColourings> kColouringTones{{
    {8, 7}, {1, 9}, {4, 12}, {3, 11}, {2, 10}, {5, 13}, {6, 14}}};

constexpr std::uint8_t kBlack = 0, kWhite = 15;

std::uint8_t ToneIndex(Tone tone, Colouring colouring) {
    switch (tone) {
        case Tone::Dark: return colouring.dark;
        case Tone::Bright: return colouring.bright;
        case Tone::White: return kWhite;
        case Tone::Ground:
        case Tone::Black: break;
    }
    return kBlack;
}

ArtPicture Mirrored(const ArtPicture& picture) {
    ArtPicture mirrored;
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x) mirrored.At(x, y) = picture.At(kArtWidth - 1 - x, y);
    return mirrored;
}

}  // namespace

std::array<ArtPicture, kArtPictureCount> DrawSunfishArt() {
    const ToneMap fish = DrawRightFacingFish();
    std::array<ArtPicture, kArtPictureCount> pictures;

    for (int c = 0; c < kColourings; ++c) {
        ArtPicture& picture = pictures[ArtIndexRight(c)];
        for (int y = 0; y < kArtHeight; ++y)
            for (int x = 0; x < kArtWidth; ++x) picture.At(x, y) = ToneIndex(fish.At(x, y), kColouringTones[c]);
        pictures[ArtIndexLeft(c)] = Mirrored(picture);
    }

    ArtPicture& mask = pictures[kArtIndexRightMask];
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x) mask.At(x, y) = fish.At(x, y) == Tone::Ground ? kWhite : kBlack;
    pictures[kArtIndexLeftMask] = Mirrored(mask);
    return pictures;
}

Image ArtToImage(const ArtPicture& picture) {
    Image image(kArtWidth, kArtHeight);
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x) image.At(x, y) = ToPixel(PaletteColour(picture.At(x, y)));
    return image;
}

Image SunfishArtImages::At(int index) {
    if (index < 0 || index >= kArtPictureCount) return Image(kArtWidth, kArtHeight);
    if (!images_) {
        images_.emplace();
        const auto pictures = DrawSunfishArt();
        for (int i = 0; i < kArtPictureCount; ++i)
            (*images_)[static_cast<std::size_t>(i)] = ArtToImage(pictures[static_cast<std::size_t>(i)]);
    }
    return (*images_)[static_cast<std::size_t>(index)];
}

}  // namespace pokona
