// DecomposePolygon over a table of shapes, sizes and vertex limits: every piece convex, counter-clockwise
// and within the limit, areas adding up to the polygon's, and a grid of sample points each in exactly one
// piece when inside the polygon and in none when outside; plus exact results for convex and degenerate
// input, and a fine curve that must keep its shape.
#include "engine/physics2d/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

using Poly = std::vector<Vector2>;

double Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
}

double SignedArea(const Poly& poly) {
    double sum = 0.0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2 &a = poly[i], &b = poly[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum * 0.5;
}

// Crossing-number test against the original outline.
bool InsidePolygon(const Poly& poly, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Strictly left of every edge of a counter-clockwise piece.
bool InsideConvex(const Poly& piece, Vector2 p) {
    for (size_t i = 0, n = piece.size(); i < n; ++i) {
        if (Turn(piece[i], piece[(i + 1) % n], p) <= 0.0) return false;
    }
    return true;
}

Poly Regular(int n, float radius, Vector2 centre) {
    Poly poly;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        poly.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
    return poly;
}

Poly Star(int points, float outer, float inner) {
    Poly poly;
    for (int i = 0; i < 2 * points; ++i) {
        float a = 3.14159265f * i / points + 0.3f;
        float r = i % 2 == 0 ? outer : inner;
        poly.push_back(r * Vector2(std::cos(a), std::sin(a)));
    }
    return poly;
}

// Star-shaped around the origin with wobbling radii, so simple but with many reflex corners.
Poly Wobbly(int n) {
    Poly poly;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        float r = 2.0f + 0.8f * std::sin(7.0f * a) + 0.5f * std::cos(i * 2.3f);
        poly.push_back(r * Vector2(std::cos(a), std::sin(a)));
    }
    return poly;
}

// A tile outline: a staircase whose straight runs carry a point at every tile boundary.
Poly Staircase() {
    Poly poly;
    for (int x = 0; x < 6; ++x)
        poly.push_back({float(x), 0});
    for (int s = 6; s >= 1; --s) {
        poly.push_back({float(s), float(6 - s)});
        poly.push_back({float(s), float(7 - s)});
    }
    for (int y = 6; y >= 1; --y)
        poly.push_back({0, float(y)});
    return poly;
}

struct Shape {
    std::string name;
    Poly points;
    int corners;   // distinct real corners
    int minPieces; // at the default limit of 8
    int maxPieces;
    bool limitBinds = false; // big enough that the limit of 8, not convexity, stops some joins
};

std::vector<Shape> Shapes() {
    const Poly messySquare = {{0, 0}, {0.5f, 0},       {1, 0}, {1, 0},    {1, 0.25f},
                              {1, 1}, {1, 1.0000002f}, {0, 1}, {0, 0.5f}, {0, 0}};
    return {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, 1, 1},
        {"clockwise square", {{2, 2}, {2, 5}, {5, 5}, {5, 2}}, 4, 1, 1},
        {"convex 12-gon", Regular(12, 3.0f, {1, -2}), 12, 2, 2, true},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 6, 2, 2},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 8, 3, 5},
        {"star", Star(5, 2.0f, 0.8f), 10, 4, 11},
        // The reflex corner (2, 2) lies exactly on the diagonal that would cut off the corner (4, 0).
        {"notch on a diagonal", {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 2}, {1, 4}, {0, 4}}, 7, 2, 3},
        {"zigzag", {{0, 0}, {6, 0}, {6, 2}, {5, 1}, {4, 2}, {3, 1}, {2, 2}, {1, 1}, {0, 2}}, 9, 2, 7},
        {"square with duplicate and collinear points", messySquare, 4, 1, 1},
        {"staircase tile outline", Staircase(), 14, 2, 11},
        {"wobbly 64-gon", Wobbly(64), 64, 9, 64, true},
    };
}

int Reflex(const Poly& poly) {
    double sign = SignedArea(poly) > 0 ? 1.0 : -1.0;
    int count = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        if (sign * Turn(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]) < -1e-9) ++count;
    }
    return count;
}

TEST(PolygonDecomposition, PiecesAreConvexWithinTheLimitAndTileThePolygonExactly) {
    for (const Shape& shape : Shapes()) {
        for (float scale : {1.0f, 1e-3f, 1e3f}) {
            Poly poly;
            for (Vector2 p : shape.points)
                poly.push_back(p * scale);
            float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
            for (Vector2 p : poly) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            double size = std::max(maxX - minX, maxY - minY);
            for (int limit : {2, 3, 4, 8}) {
                SCOPED_TRACE(shape.name + ", scale " + std::to_string(scale) + ", limit " +
                             std::to_string(limit));
                std::vector<Poly> pieces = DecomposePolygon(poly, limit);
                const int cap = std::max(limit, 3); // a limit below 3 still allows triangles

                double area = 0.0;
                for (const Poly& piece : pieces) {
                    ASSERT_GE(piece.size(), 3u);
                    ASSERT_LE(piece.size(), size_t(cap));
                    for (size_t i = 0, n = piece.size(); i < n; ++i) {
                        // Strictly convex and counter-clockwise: no straight or reflex corner survives.
                        ASSERT_GT(Turn(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n]), 0.0);
                    }
                    area += SignedArea(piece);
                }
                EXPECT_NEAR(area, std::abs(SignedArea(poly)), 1e-5 * size * size);

                if (Reflex(poly) == 0) {
                    // Convex: the fewest pieces there can be, each adding cap - 2 corners.
                    EXPECT_EQ(int(pieces.size()), (shape.corners - 2 + cap - 3) / (cap - 2));
                }
                if (cap == 3) {
                    // Triangles, at most as many as a triangulation has (fewer where two join into one
                    // across a straight angle).
                    EXPECT_LE(int(pieces.size()), shape.corners - 2);
                } else if (limit == 8) {
                    EXPECT_GE(int(pieces.size()), shape.minPieces);
                    EXPECT_LE(int(pieces.size()), shape.maxPieces);
                    // Hertel-Mehlhorn's guarantee where the limit does not bind: at most two diagonals
                    // are left at each reflex corner.
                    if (!shape.limitBinds) {
                        EXPECT_LE(int(pieces.size()), 2 * Reflex(poly) + 1);
                    }
                }

                const int grid = 37;
                double margin = 0.1 * size;
                double step = (size + 2 * margin) / grid;
                int inside = 0;
                for (int i = 0; i < grid; ++i) {
                    for (int j = 0; j < grid; ++j) {
                        Vector2 p(float(minX - margin + (i + 0.437) * step),
                                  float(minY - margin + (j + 0.291) * step));
                        int hits = 0;
                        for (const Poly& piece : pieces)
                            hits += InsideConvex(piece, p);
                        bool in = InsidePolygon(poly, p);
                        inside += in;
                        ASSERT_EQ(hits, in ? 1 : 0) << "sample (" << p.x << ", " << p.y << ")";
                    }
                }
                EXPECT_GT(inside, 20); // the grid really probes the interior
            }
        }
    }
}

TEST(PolygonDecomposition, AFinelySampledCircleIsNotErodedByDroppingNearlyStraightVertices) {
    // Each vertex is well within the tolerance of its neighbours' line, but the arc as a whole is not
    // straight; dropping vertices one by one against their current neighbours would flatten it.
    for (int n : {20000, 100000}) {
        SCOPED_TRACE(n);
        Poly circle = Regular(n, 100.0f, {0, 0});
        double area = 0.0;
        for (const Poly& piece : DecomposePolygon(circle))
            area += SignedArea(piece);
        EXPECT_NEAR(area, SignedArea(circle), 1e-5 * SignedArea(circle));
    }
}

// Same cyclic sequence of points, starting anywhere.
bool SameCycle(const Poly& a, const Poly& b) {
    if (a.size() != b.size()) return false;
    for (size_t start = 0; start < a.size(); ++start) {
        bool all = true;
        for (size_t i = 0; i < a.size() && all; ++i)
            all = a[(start + i) % a.size()] == b[i];
        if (all) return true;
    }
    return false;
}

TEST(PolygonDecomposition, ConvexInputWithinTheLimitComesBackAsOneCleanCounterClockwisePiece) {
    const Poly square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Poly gon = Regular(12, 3.0f, {1, -2});
    // The spike runs out to (3, 0.5) and straight back.
    const Poly messy = {{0, 0},    {0, 0}, {0.5f, 0},  {1, 0}, {1, 0.5f}, {3, 0.5f},
                        {1, 0.5f}, {1, 1}, {0.25f, 1}, {0, 1}, {0, 0}};
    struct Case {
        const char* name;
        Poly input;
        int limit;
        Poly expected;
    } cases[] = {
        {"square", square, 8, square},
        {"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 8, square},
        {"duplicates, collinear points and a zero-width spike", messy, 4, square},
        {"12-gon under a limit of 12", gon, 12, gon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Poly> pieces = DecomposePolygon(c.input, c.limit);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(SameCycle(pieces[0], c.expected));
    }
}

TEST(PolygonDecomposition, DegenerateInputGivesNoPieces) {
    const std::vector<Poly> cases = {
        {},
        {{0, 0}, {1, 1}},
        {{2, 3}, {2, 3}, {2, 3}, {2, 3}},
        {{0, 0}, {1, 0}, {3, 0}, {2, 0}},         // a line walked out and back
        {{0, 0}, {1, 1}, {2, 2}, {1, 1}, {0, 0}}, // a diagonal one, with the closing point repeated
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(DecomposePolygon(cases[i]).empty());
    }
}

} // namespace
