// Convex decomposition of a simple polygon: clean-up, ear clipping, then Hertel-Mehlhorn merging of pieces.
#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace engine {

namespace {

// Worked in double; tolerances scale with the polygon's size so that the same shape in metres or in
// millimetres decomposes the same way.
struct P {
    double x;
    double y;
};

P Sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
double Cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
double Len(P a) {
    return std::hypot(a.x, a.y);
}
double Turn(P a, P b, P c) {
    return Cross(Sub(b, a), Sub(c, b));
}

struct Tolerance {
    double dist; // points closer than this are one point; a vertex this close to a run's line is on it
    double area; // pieces with less area than this are left out
};

// How far (in cross-product terms) a turn at b must be from zero to count as a real corner: about `dist`
// times the length of the edges meeting there.
double TurnEps(const Tolerance& tol, P a, P b, P c) {
    return tol.dist * (Len(Sub(b, a)) + Len(Sub(c, b)));
}

enum class Corner { Reflex, Straight, Convex };

Corner Classify(const Tolerance& tol, P a, P b, P c) {
    double t = Turn(a, b, c);
    double eps = TurnEps(tol, a, b, c);
    if (t > eps) return Corner::Convex;
    if (t < -eps) return Corner::Reflex;
    return Corner::Straight;
}

double SignedArea(const std::vector<P>& poly) {
    double sum = 0.0;
    for (size_t i = 0, n = poly.size(); i < n; ++i)
        sum += Cross(poly[i], poly[(i + 1) % n]);
    return sum * 0.5;
}

// Drops near-duplicate neighbours, the closing pair included.
std::vector<P> DropDuplicates(const std::vector<P>& poly, const Tolerance& tol) {
    std::vector<P> kept;
    kept.reserve(poly.size());
    for (const P& p : poly) {
        if (kept.empty() || Len(Sub(p, kept.back())) > tol.dist) kept.push_back(p);
    }
    while (kept.size() > 1 && Len(Sub(kept.front(), kept.back())) <= tol.dist)
        kept.pop_back();
    return kept;
}

// Replaces each run of vertices by its end points where every vertex of the run lies within the tolerance
// of the line through them. The whole run is checked, not each vertex against its current neighbours:
// that would let a finely sampled curve be eaten away one vertex at a time. Starts from the
// lowest-leftmost vertex, which is a corner of the hull and so never in the middle of a straight run.
std::vector<P> DropStraightRuns(const std::vector<P>& poly, const Tolerance& tol) {
    size_t n = poly.size();
    if (n < 3) return poly;
    size_t s = 0;
    for (size_t i = 1; i < n; ++i) {
        if (poly[i].x < poly[s].x || (poly[i].x == poly[s].x && poly[i].y < poly[s].y)) s = i;
    }
    auto at = [&](size_t k) { return poly[(s + k) % n]; };
    auto fits = [&](size_t from, size_t to) {
        P a = at(from), d = Sub(at(to), a);
        double len = Len(d);
        if (len <= tol.dist) return false;
        for (size_t k = from + 1; k < to; ++k) {
            if (std::abs(Cross(d, Sub(at(k), a))) > tol.dist * len) return false;
        }
        return true;
    };
    std::vector<P> kept{at(0)};
    size_t anchor = 0;
    for (size_t end = 1; end < n; ++end) {
        if (fits(anchor, end + 1)) continue; // `end` lies on the way from the anchor to the next vertex
        kept.push_back(at(end));
        anchor = end;
    }
    return kept;
}

// Zero-width spikes (a vertex where the outline turns straight back) and a start vertex that is only
// nearly a corner; single vertices, so nothing erodes.
std::vector<P> DropSpikes(const std::vector<P>& poly, const Tolerance& tol) {
    std::vector<P> kept;
    kept.reserve(poly.size());
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        P a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        P ab = Sub(b, a), bc = Sub(c, b);
        bool back = ab.x * bc.x + ab.y * bc.y < 0.0;
        if (Classify(tol, a, b, c) == Corner::Straight && (back || i == 0)) continue;
        kept.push_back(b);
    }
    return kept;
}

// Repeats until nothing changes, since removing a vertex can expose another.
std::vector<P> Clean(std::vector<P> poly, const Tolerance& tol) {
    for (size_t before = 0; poly.size() >= 3 && poly.size() != before;) {
        before = poly.size();
        poly = DropSpikes(DropStraightRuns(DropDuplicates(poly, tol), tol), tol);
    }
    return poly;
}

bool IsConvex(const std::vector<P>& poly, const Tolerance& tol) {
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        if (Classify(tol, poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]) != Corner::Convex) return false;
    }
    return true;
}

// The closed triangle abc (counter-clockwise), grown by the tolerance: a blocker just on an edge counts.
struct Triangle {
    P a, b, c;
    P ab, bc, ca;
    double epsAb, epsBc, epsCa;
    double minX, maxX, minY, maxY;

    Triangle(P a_, P b_, P c_, const Tolerance& tol)
        : a(a_), b(b_), c(c_), ab(Sub(b, a)), bc(Sub(c, b)), ca(Sub(a, c)), epsAb(tol.dist * Len(ab)),
          epsBc(tol.dist * Len(bc)), epsCa(tol.dist * Len(ca)), minX(std::min({a.x, b.x, c.x}) - tol.dist),
          maxX(std::max({a.x, b.x, c.x}) + tol.dist), minY(std::min({a.y, b.y, c.y}) - tol.dist),
          maxY(std::max({a.y, b.y, c.y}) + tol.dist) {}

    bool Contains(P p) const {
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) return false;
        return Cross(ab, Sub(p, a)) >= -epsAb && Cross(bc, Sub(p, b)) >= -epsBc &&
               Cross(ca, Sub(p, c)) >= -epsCa;
    }
};

// Ear clipping over vertex indices. The best-shaped ear is cut first (a heap keyed on shape), which keeps
// needles out of the result. Fills `tris` with index triples; returns false if it had to stop early.
bool Triangulate(const std::vector<P>& pts, const Tolerance& tol, std::vector<std::array<int, 3>>& tris) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    std::vector<char> alive(n, 1);
    std::vector<Corner> corner(n, Corner::Convex);
    std::vector<char> ear(n, 0);
    std::vector<unsigned> version(n, 0);
    // The non-convex vertices, the only ones that can block an ear: if any vertex is inside an ear's
    // triangle, a non-convex one is.
    std::vector<int> blockers;
    std::vector<int> slot(n, -1);
    // Set when a vertex stops blocking, which can turn vertices anywhere into ears, not only next to the
    // cut; then every vertex is looked at again before the clipping gives up.
    bool stale = false;
    struct Candidate {
        double quality;
        int vertex;
        unsigned version;
        bool operator<(const Candidate& other) const { return quality < other.quality; }
    };
    std::priority_queue<Candidate> heap;

    auto unblock = [&](int i) {
        if (corner[i] == Corner::Convex) return;
        int at = slot[i];
        blockers[at] = blockers.back();
        slot[blockers[at]] = at;
        blockers.pop_back();
        slot[i] = -1;
        corner[i] = Corner::Convex;
        stale = true;
    };
    auto setCorner = [&](int i) {
        Corner c = Classify(tol, pts[prev[i]], pts[i], pts[next[i]]);
        if (c == Corner::Convex) {
            unblock(i);
        } else if (corner[i] == Corner::Convex) {
            slot[i] = static_cast<int>(blockers.size());
            blockers.push_back(i);
        }
        corner[i] = c;
    };
    auto setEar = [&](int i) {
        ear[i] = 0;
        ++version[i];
        if (corner[i] != Corner::Convex) return;
        int a = prev[i], c = next[i];
        const Triangle triangle(pts[a], pts[i], pts[c], tol);
        for (int j : blockers) {
            if (j != a && j != c && triangle.Contains(pts[j])) return;
        }
        ear[i] = 1;
        // 1 for an equilateral triangle, towards 0 for a needle.
        P e0 = Sub(pts[i], pts[a]), e1 = Sub(pts[c], pts[i]), e2 = Sub(pts[a], pts[c]);
        double sq = e0.x * e0.x + e0.y * e0.y + e1.x * e1.x + e1.y * e1.y + e2.x * e2.x + e2.y * e2.y;
        heap.push({2.0 * std::sqrt(3.0) * Turn(pts[a], pts[i], pts[c]) / sq, i, version[i]});
    };
    auto remove = [&](int i) {
        unblock(i);
        alive[i] = 0;
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
    };
    int remaining = n;
    int start = 0; // any live vertex
    auto rescan = [&] {
        stale = false;
        for (int i = start, k = 0; k < remaining; i = next[i], ++k)
            setEar(i);
    };
    auto popEar = [&] {
        while (!heap.empty()) {
            Candidate top = heap.top();
            heap.pop();
            if (alive[top.vertex] && ear[top.vertex] && version[top.vertex] == top.version) return top.vertex;
        }
        return -1;
    };

    for (int i = 0; i < n; ++i)
        setCorner(i);
    rescan();
    while (remaining > 3) {
        int best = popEar();
        if (best < 0 && stale) {
            rescan();
            best = popEar();
        }
        if (best < 0) {
            // No ear: drop the straight (collinear or back-tracking) leftovers, which hold no area. If there
            // are none the outline is not simple enough to go on with.
            int removed = 0;
            for (int i = start, k = 0, count = remaining; k < count && remaining > 3; ++k) {
                int after = next[i];
                if (corner[i] == Corner::Straight) {
                    int before = prev[i];
                    remove(i);
                    --remaining;
                    ++removed;
                    start = before;
                    setCorner(before);
                    setCorner(after);
                    setEar(before);
                    setEar(after);
                }
                i = after;
            }
            if (removed == 0) return false;
            continue;
        }
        int a = prev[best], c = next[best];
        tris.push_back({a, best, c});
        remove(best);
        --remaining;
        start = a;
        setCorner(a);
        setCorner(c);
        setEar(a);
        setEar(c);
    }
    int a = start, b = next[a], c = next[b];
    if (Classify(tol, pts[a], pts[b], pts[c]) == Corner::Convex) tris.push_back({a, b, c});
    return true;
}

std::uint64_t EdgeKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Hertel-Mehlhorn: pieces that share a diagonal are joined while the union stays convex (straight
// angles allowed) and has at most `maxVertices` real corners. Straight vertices stay in the index lists
// so that later diagonals still match edge for edge; they are dropped on output.
//
// Joins are taken in order of how much turn they leave at the two corners they change (the smaller of
// the two, largest first): a join that uses up a reflex corner's whole slack, leaving it straight, is
// taken only once the joins that leave room for more have been. Pieces only grow, so a join's score only
// falls and a join once impossible stays so; a heap with scores re-checked on the way out is enough.
std::vector<std::vector<int>> Merge(const std::vector<P>& pts, const Tolerance& tol,
                                    const std::vector<std::array<int, 3>>& tris, int maxVertices) {
    std::vector<std::vector<int>> pieces;
    pieces.reserve(tris.size());
    std::unordered_map<std::uint64_t, int> owner; // directed edge -> piece holding it
    for (const auto& t : tris) {
        int id = static_cast<int>(pieces.size());
        pieces.push_back({t[0], t[1], t[2]});
        for (int k = 0; k < 3; ++k)
            owner[EdgeKey(t[k], t[(k + 1) % 3])] = id;
    }

    auto corners = [&](const std::vector<int>& poly) {
        int count = 0;
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            if (Classify(tol, pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) ==
                Corner::Convex)
                ++count;
        }
        return count;
    };
    // The union of the pieces either side of diagonal a-b and its score; false if it may not be made.
    struct Join {
        std::vector<int> poly;
        double score = 0.0;
        int p = -1, q = -1;
    };
    auto tryJoin = [&](int a, int b, Join& join) {
        auto fwd = owner.find(EdgeKey(a, b));
        auto bwd = owner.find(EdgeKey(b, a));
        if (fwd == owner.end() || bwd == owner.end() || fwd->second == bwd->second) return false;
        const std::vector<int>& p = pieces[fwd->second];
        const std::vector<int>& q = pieces[bwd->second];
        // p runs ... a b ..., q runs ... b a ...; the union walks p from b round to a, then q from a
        // round to b, leaving out the shared edge.
        size_t pb = std::find(p.begin(), p.end(), b) - p.begin();
        size_t qa = std::find(q.begin(), q.end(), a) - q.begin();
        std::vector<int>& joined = join.poly;
        joined.clear();
        for (size_t k = 0; k + 1 < p.size(); ++k)
            joined.push_back(p[(pb + k) % p.size()]); // b .. before a
        for (size_t k = 0; k + 1 < q.size(); ++k)
            joined.push_back(q[(qa + k) % q.size()]); // a .. before b
        size_t m = joined.size();
        double score = 0.0;
        for (size_t i : {size_t(0), p.size() - 1}) { // where b and a sit in `joined`
            P u = pts[joined[(i + m - 1) % m]], v = pts[joined[i]], w = pts[joined[(i + 1) % m]];
            if (Classify(tol, u, v, w) == Corner::Reflex) return false;
            P e0 = Sub(v, u), e1 = Sub(w, v);
            double turn = std::atan2(Cross(e0, e1), e0.x * e1.x + e0.y * e1.y);
            score = i == 0 ? turn : std::min(score, turn);
        }
        if (corners(joined) > maxVertices) return false;
        join.score = score;
        join.p = fwd->second;
        join.q = bwd->second;
        return true;
    };

    struct Candidate {
        double score;
        int a;
        int b;
        bool operator<(const Candidate& other) const {
            if (score != other.score) return score < other.score;
            return a != other.a ? a > other.a : b > other.b; // ties in a fixed order
        }
    };
    std::priority_queue<Candidate> heap;
    Join join;
    for (const auto& [key, id] : owner) {
        int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        if (a < b && tryJoin(a, b, join)) heap.push({join.score, a, b});
    }
    while (!heap.empty()) {
        Candidate top = heap.top();
        heap.pop();
        if (!tryJoin(top.a, top.b, join)) continue;
        if (join.score < top.score) { // the pieces have grown since: queue again at the lower score
            heap.push({join.score, top.a, top.b});
            continue;
        }
        owner.erase(EdgeKey(top.a, top.b));
        owner.erase(EdgeKey(top.b, top.a));
        size_t m = join.poly.size();
        for (size_t i = 0; i < m; ++i)
            owner[EdgeKey(join.poly[i], join.poly[(i + 1) % m])] = join.p;
        pieces[join.p] = join.poly;
        pieces[join.q].clear();
    }
    std::erase_if(pieces, [](const std::vector<int>& piece) { return piece.empty(); });
    return pieces;
}

// A convex polygon with too many corners is cut along diagonals into the fewest pieces possible,
// ceil((n - 2) / (maxVertices - 2)): each cut takes off about half of them as full pieces, along the
// shortest diagonal that does so, which keeps the pieces from being long wedges.
void SplitConvex(const std::vector<P>& pts, const std::vector<int>& poly, int maxVertices,
                 std::vector<std::vector<int>>& out) {
    int n = static_cast<int>(poly.size());
    if (n <= maxVertices) {
        out.push_back(poly);
        return;
    }
    int count = (n - 2 + maxVertices - 3) / (maxVertices - 2);
    int span = (count / 2) * (maxVertices - 2) + 1; // the cut-off side runs from i to i + span
    int best = 0;
    double bestLength = -1.0;
    for (int i = 0; i < n; ++i) {
        double length = Len(Sub(pts[poly[i]], pts[poly[(i + span) % n]]));
        if (bestLength < 0.0 || length < bestLength) {
            best = i;
            bestLength = length;
        }
    }
    std::vector<int> first, second;
    for (int k = 0; k <= span; ++k)
        first.push_back(poly[(best + k) % n]);
    for (int k = span; k <= n; ++k)
        second.push_back(poly[(best + k) % n]);
    SplitConvex(pts, first, maxVertices, out);
    SplitConvex(pts, second, maxVertices, out);
}

} // namespace

std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& points, int maxVertices) {
    std::vector<std::vector<Vector2>> result;
    if (points.size() < 3) return result;

    std::vector<P> poly;
    poly.reserve(points.size());
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return result;
        poly.push_back({v.x, v.y});
        minX = std::min(minX, double(v.x));
        maxX = std::max(maxX, double(v.x));
        minY = std::min(minY, double(v.y));
        maxY = std::max(maxY, double(v.y));
    }
    double size = std::max(maxX - minX, maxY - minY);
    if (size <= 0.0) return result;
    const Tolerance tol{1e-6 * size, 1e-7 * size * size};

    poly = Clean(std::move(poly), tol);
    if (poly.size() < 3) return result;
    double area = SignedArea(poly);
    if (std::abs(area) <= tol.area) return result;
    if (area < 0) std::reverse(poly.begin(), poly.end());

    std::vector<std::vector<int>> pieces;
    if (IsConvex(poly, tol)) {
        std::vector<int> all(poly.size());
        for (size_t i = 0; i < poly.size(); ++i)
            all[i] = static_cast<int>(i);
        SplitConvex(poly, all, std::max(maxVertices, 3), pieces);
    } else {
        std::vector<std::array<int, 3>> tris;
        Triangulate(poly, tol, tris); // on failure, what was cut so far is still valid and kept
        pieces = Merge(poly, tol, tris, maxVertices);
    }

    // Output: straight vertices are dropped (Box2D wants strict corners). A piece with less area than 1e-7
    // of the size squared is left out rather than handed to Box2D as a near-degenerate shape. Joining has
    // already folded every piece it could into a neighbour, so what is left out is a separate tiny corner
    // region; the coverage lost is at most that area per piece left out (for a 100-unit outline, about
    // 0.03 x 0.03).
    for (const std::vector<int>& piece : pieces) {
        std::vector<P> corners;
        for (size_t i = 0, n = piece.size(); i < n; ++i) {
            P a = poly[piece[(i + n - 1) % n]], b = poly[piece[i]], c = poly[piece[(i + 1) % n]];
            if (Classify(tol, a, b, c) == Corner::Convex) corners.push_back(b);
        }
        if (corners.size() < 3 || SignedArea(corners) < tol.area) continue;
        std::vector<Vector2>& out = result.emplace_back();
        out.reserve(corners.size());
        for (const P& c : corners)
            out.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
    }
    return result;
}

} // namespace engine
