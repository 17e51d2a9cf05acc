// The tile pictures. Every tile starts from a textured ground (earth for dirt, rock for the rest), gets its
// ore drawn on top as shaded nuggets or faceted crystals, and a one-pixel bevel so that the field reads as
// blocks. Big tiles are one chunky boulder in a heavy frame; the undiggable tiles are dark rock.
// Only +, -, *, / and sqrt are used on doubles, so the pixels are the same on every IEEE machine.
#include "TileArt.h"

#include "Random.h"
#include "Tiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {

namespace {

constexpr int N = kTileSize;

struct Color {
    double r, g, b;
};

Color Scale(Color c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Uniform in [0, 1) from a hash.
double Unit(uint64_t h) {
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0, 1) on a lattice of `spacing` pixels that wraps around the tile, so textures tile
// seamlessly side by side.
double TileNoise(int x, int y, int spacing, uint64_t salt) {
    const int cells = N / spacing;
    const int gx = x / spacing, gy = y / spacing;
    const double fx = Smooth(double(x % spacing) / spacing), fy = Smooth(double(y % spacing) / spacing);
    auto v = [&](int i, int j) { return Unit(Hash2(i % cells, j % cells, salt)); };
    const double top = v(gx, gy) + (v(gx + 1, gy) - v(gx, gy)) * fx;
    const double bottom = v(gx, gy + 1) + (v(gx + 1, gy + 1) - v(gx, gy + 1)) * fx;
    return top + (bottom - top) * fy;
}

class Canvas {
public:
    Canvas() : px_(N * N, Color{0, 0, 0}) {}

    Color& At(int x, int y) { return px_[size_t(y * N + x)]; }

    void Blend(int x, int y, Color c, double alpha) {
        if (x < 0 || y < 0 || x >= N || y >= N || alpha <= 0) return;
        At(x, y) = Mix(At(x, y), c, std::min(alpha, 1.0));
    }

    // Lightens the top and left edge, darkens the bottom and right edge.
    void Bevel(double light, double dark, int width = 1) {
        for (int i = 0; i < N; ++i)
            for (int w = 0; w < width; ++w) {
                At(i, w) = Scale(At(i, w), light);
                At(w, i) = Scale(At(w, i), light);
                At(i, N - 1 - w) = Scale(At(i, N - 1 - w), dark);
                At(N - 1 - w, i) = Scale(At(N - 1 - w, i), dark);
            }
    }

    Image ToImage() const {
        Image image(N, N);
        for (int i = 0; i < N * N; ++i) {
            auto channel = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0) + 0.5); };
            image.pixels[size_t(i)] = {channel(px_[size_t(i)].r), channel(px_[size_t(i)].g),
                                       channel(px_[size_t(i)].b), 255};
        }
        return image;
    }

private:
    std::vector<Color> px_;
};

// A textured ground: the base colour varied by two octaves of noise and a little grain.
void Ground(Canvas& c, Color base, double contrast, uint64_t salt) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double v = 0.55 * TileNoise(x, y, 8, salt) + 0.30 * TileNoise(x, y, 4, salt + 1) +
                             0.15 * Unit(Hash2(x, y, salt + 2));
            c.At(x, y) = Scale(base, 1.0 - contrast + 2.0 * contrast * v);
        }
}

// Single-pixel flecks of a colour on a share of the pixels.
void Speckle(Canvas& c, Color color, double share, double alpha, uint64_t salt) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (Unit(Hash2(x, y, salt)) < share) c.Blend(x, y, color, alpha);
}

// A thin crack: a wandering dark line with a light rim below it.
void Crack(Canvas& c, Rng& rng, Color dark, int length) {
    int x = rng.Range(4, N - 5), y = rng.Range(4, N - 5);
    int dx = rng.Below(2) ? 1 : -1, dy = rng.Range(-1, 1);
    for (int i = 0; i < length; ++i) {
        c.Blend(x, y, dark, 0.8);
        c.Blend(x, y + 1, Scale(c.At(x, std::min(y + 1, N - 1)), 1.25), 0.5);
        if (rng.Chance(350)) dy = std::clamp(dy + rng.Range(-1, 1), -1, 1);
        if (rng.Chance(150)) dx = -dx;
        x = std::clamp(x + dx, 1, N - 2);
        y = std::clamp(y + dy, 1, N - 2);
    }
}

// Coverage of a shape at a pixel, by 4 x 4 supersampling; inside(sx, sy) gets the sample's offset from
// the pixel's top-left corner added to the pixel's coordinates.
template <class Inside>
double Coverage(int x, int y, Inside inside) {
    int hits = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (inside(x + (i + 0.5) / 4.0, y + (j + 0.5) / 4.0)) ++hits;
    return hits / 16.0;
}

// A rounded, slightly lumpy nugget lit from the top-left: rim shadow, body, a highlight.
void Nugget(Canvas& c, double cx, double cy, double rx, double ry, Color color, uint64_t salt) {
    auto radius = [&](double px, double py) {
        const double nx = (px - cx) / rx, ny = (py - cy) / ry;
        // A lumpy outline: the distance is pushed in and out by a coarse hash of the direction.
        const int ax = int((nx + 2.0) * 2.0), ay = int((ny + 2.0) * 2.0);
        const double lump = 0.82 + 0.18 * Unit(Hash2(ax, ay, salt));
        return std::sqrt(nx * nx + ny * ny) / lump;
    };
    for (int y = int(cy - ry - 2); y <= int(cy + ry + 2); ++y)
        for (int x = int(cx - rx - 2); x <= int(cx + rx + 2); ++x) {
            // The dark outline first, one pixel wider than the body.
            const double outline = Coverage(x, y, [&](double px, double py) {
                const double nx = (px - cx) / (rx + 1.0), ny = (py - cy) / (ry + 1.0);
                return std::sqrt(nx * nx + ny * ny) <= 1.0;
            });
            c.Blend(x, y, Scale(color, 0.35), outline * 0.8);
            const double cover = Coverage(x, y, [&](double px, double py) { return radius(px, py) <= 1.0; });
            if (cover <= 0) continue;
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            double light = 1.0 - 0.35 * (nx * 0.7 + ny * 0.8);
            const double hx = nx + 0.35, hy = ny + 0.4;
            if (hx * hx + hy * hy < 0.12) light += 0.45;
            c.Blend(x, y, Scale(color, std::clamp(light, 0.45, 1.6)), cover);
        }
}

// A faceted crystal: a rhombus whose four faces are lit differently, a lighter table in the middle, a
// dark edge and a small white sparkle.
void Crystal(Canvas& c, double cx, double cy, double a, double b, Color color) {
    for (int y = int(cy - b - 1); y <= int(cy + b + 1); ++y)
        for (int x = int(cx - a - 1); x <= int(cx + a + 1); ++x) {
            const double cover = Coverage(x, y, [&](double px, double py) {
                return std::abs(px - cx) / a + std::abs(py - cy) / b <= 1.0;
            });
            if (cover <= 0) continue;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::abs(dx) / a + std::abs(dy) / b;
            double light = dy < 0 ? (dx < 0 ? 1.35 : 1.1) : (dx < 0 ? 0.85 : 0.62);
            if (d < 0.42) light = 1.2;
            if (d > 0.8) light *= 0.6;
            c.Blend(x, y, Scale(color, light), cover);
        }
    const int sx = int(cx - a * 0.35), sy = int(cy - b * 0.35);
    const Color white{255, 255, 255};
    c.Blend(sx, sy, white, 1.0);
    c.Blend(sx - 1, sy, white, 0.55);
    c.Blend(sx + 1, sy, white, 0.55);
    c.Blend(sx, sy - 1, white, 0.55);
    c.Blend(sx, sy + 1, white, 0.55);
}

// Centres for `count` ore pieces of radius about r, spread over the tile without overlapping much.
std::vector<std::pair<double, double>> Spots(Rng& rng, int count, double r) {
    std::vector<std::pair<double, double>> spots;
    const int lo = int(r) + 2, hi = N - 3 - int(r);
    for (int attempt = 0; attempt < 400 && int(spots.size()) < count; ++attempt) {
        const double x = rng.Range(lo, hi) + 0.5, y = rng.Range(lo, hi) + 0.5;
        const bool clear = std::all_of(spots.begin(), spots.end(), [&](const auto& s) {
            return (s.first - x) * (s.first - x) + (s.second - y) * (s.second - y) >= (2.1 * r) * (2.1 * r);
        });
        if (clear) spots.emplace_back(x, y);
    }
    return spots;
}

const Color kDirt{142, 99, 62};
const Color kStone{128, 128, 136};
const Color kMatrix{112, 110, 120}; // the rock that holds the ores

void Earth(Canvas& c) {
    Ground(c, kDirt, 0.16, 11);
    Speckle(c, {92, 62, 38}, 0.07, 0.8, 12);
    Speckle(c, {182, 138, 92}, 0.04, 0.7, 13);
    Rng rng(14);
    for (const auto& [x, y] : Spots(rng, 3, 1.6))
        Nugget(c, x, y, 1.8, 1.4, {150, 132, 112}, 15);
    c.Bevel(1.08, 0.82);
}

void Rock(Canvas& c, Color base, uint64_t salt, int cracks) {
    Ground(c, base, 0.14, salt);
    Speckle(c, Scale(base, 1.25), 0.05, 0.6, salt + 3);
    Speckle(c, Scale(base, 0.7), 0.05, 0.6, salt + 4);
    Rng rng(salt + 5);
    for (int i = 0; i < cracks; ++i)
        Crack(c, rng, Scale(base, 0.55), rng.Range(7, 12));
}

void Ore(Canvas& c, uint64_t salt, int count, double r, Color color) {
    Rock(c, kMatrix, salt, 1);
    Rng rng(salt + 9);
    for (const auto& [x, y] : Spots(rng, count, r)) {
        const double rx = r * (0.8 + 0.4 * Unit(rng.Next())), ry = r * (0.8 + 0.4 * Unit(rng.Next()));
        Nugget(c, x, y, rx, ry, color, rng.Next());
    }
    c.Bevel(1.12, 0.75);
}

void Gems(Canvas& c, uint64_t salt, Color matrix, int count, double r, Color color) {
    Rock(c, matrix, salt, 1);
    Rng rng(salt + 9);
    for (const auto& [x, y] : Spots(rng, count, r)) {
        const double a = r * (0.75 + 0.3 * Unit(rng.Next()));
        Crystal(c, x, y, a, r * 1.15, color);
    }
    c.Bevel(1.12, 0.75);
}

// A big tile: a boulder filling the tile in a heavy dark frame, with large lumps of its ore.
void Boulder(Canvas& c, uint64_t salt, Color lump, int lumps) {
    Rock(c, {70, 68, 76}, salt, 0);
    Nugget(c, 15.5, 15.5, 12.5, 12.0, {112, 110, 120}, salt + 1);
    Rng rng(salt + 2);
    if (lumps == 0) {
        for (int i = 0; i < 3; ++i)
            Crack(c, rng, {70, 70, 78}, rng.Range(8, 12));
    } else {
        const double spots[3][2] = {{11.5, 12.0}, {20.5, 13.5}, {15.0, 21.0}};
        for (int i = 0; i < lumps; ++i)
            Nugget(c, spots[i][0], spots[i][1], 4.8, 4.2, lump, rng.Next());
    }
    for (int i = 0; i < N; ++i)
        for (int w = 0; w < 2; ++w) {
            const Color frame{40, 38, 46};
            c.At(i, w) = frame;
            c.At(w, i) = frame;
            c.At(i, N - 1 - w) = frame;
            c.At(N - 1 - w, i) = frame;
        }
    c.Bevel(1.5, 0.7, 1);
}

void Undiggable(Canvas& c) {
    // Dark rock with flat, angular facets: the noise quantised to a few shades.
    const Color base{64, 58, 72};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double v = 0.7 * TileNoise(x, y, 8, 31) + 0.3 * TileNoise(x, y, 16, 32);
            c.At(x, y) = Scale(base, 0.8 + 0.12 * int(v * 4.0));
        }
    Speckle(c, {40, 36, 46}, 0.05, 0.8, 33);
    Rng rng(34);
    for (int i = 0; i < 3; ++i)
        Crack(c, rng, {30, 27, 36}, rng.Range(9, 14));
    c.Bevel(1.2, 0.65);
}

void BorderWall(Canvas& c) {
    // Darker still, with a diagonal hatch, so the field's edge is plain to see.
    Ground(c, {40, 37, 46}, 0.12, 41);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if ((x + y) % 8 == 0) c.Blend(x, y, {66, 61, 76}, 0.9);
    c.Bevel(1.25, 0.6);
}

} // namespace

Rgba TileColor(int tile) {
    switch (tile) {
    case Coal:
        return {30, 28, 34, 255};
    case Iron:
        return {196, 104, 54, 255};
    case Gold:
        return {246, 198, 40, 255};
    case Diamond:
        return {84, 226, 240, 255};
    case RedStone:
        return {222, 38, 48, 255};
    case GreenStone:
        return {46, 204, 80, 255};
    case PinkDiamond:
        return {255, 118, 200, 255};
    case BlueDiamond:
        return {40, 80, 255, 255};
    case BigStone:
        return {190, 190, 200, 255};
    case BigCoal:
        return {92, 84, 110, 255};
    case BigIron:
        return {236, 150, 110, 255};
    default:
        return {0, 0, 0, 0};
    }
}

Image DrawTile(int tile) {
    Canvas c;
    switch (tile) {
    case Dirt:
        Earth(c);
        break;
    case Stone:
        Rock(c, kStone, 21, 2);
        c.Bevel(1.12, 0.75);
        break;
    case Coal:
        Ore(c, 50, 6, 3.0, {34, 32, 38});
        break;
    case Iron:
        Ore(c, 60, 5, 3.0, {190, 104, 58});
        break;
    case Gold:
        Ore(c, 70, 5, 3.0, {240, 192, 48});
        break;
    case Diamond:
        Gems(c, 80, kMatrix, 3, 5.0, {84, 222, 236});
        break;
    case RedStone:
        Ore(c, 90, 4, 3.4, {214, 42, 50});
        break;
    case GreenStone:
        Ore(c, 100, 4, 3.4, {52, 196, 84});
        break;
    case PinkDiamond:
        Gems(c, 110, kMatrix, 3, 5.0, {252, 122, 196});
        break;
    case BlueDiamond:
        Gems(c, 120, {92, 92, 110}, 3, 5.0, {46, 86, 236});
        break;
    case BigStone:
        Boulder(c, 130, {}, 0);
        break;
    case BigCoal:
        Boulder(c, 140, {34, 32, 38}, 3);
        break;
    case BigIron:
        Boulder(c, 150, {190, 104, 58}, 3);
        break;
    case None:
        Undiggable(c);
        break;
    case Wall:
        BorderWall(c);
        break;
    default:
        break;
    }
    return c.ToImage();
}

} // namespace levelgen
