// Builds one level in passes: walls, the dirt/stone ground, unbreakable rock clusters, ore veins by depth
// band, big tiles, the fortune boxes' pockets and the gem crystals in them. Each pass draws from its own
// random sequence derived from the level seed, so tuning one pass leaves the others' choices where they were.
#include "LevelLayout.h"

#include "Random.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace levelgen {

namespace {

// Rows of the shaft column (and its neighbours) kept free of undiggable and big tiles, so that the first
// dig straight down always works.
constexpr int kShaftClearRows = 15;

// Rows of the shaft column kept free of ore: the first dig straight down goes through quick ground.
constexpr int kQuickShaftRows = 5;

// Ores lie within this reach of the drill's start: 99.5 units, the hose at the top rope level (100) less
// half a cell, counted from (0, 1) as every reach of the tool is (the hose hangs from the pulley above):
// (2 * 99.5)^2.
constexpr int64_t kOreReach4 = 199 * 199;

// Integer value noise in [0, 1024) on a lattice of `spacing` cells.
int ValueNoise(int x, int y, int spacing, uint64_t salt) {
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int gx = floorDiv(x, spacing), gy = floorDiv(y, spacing);
    const int tx = (x - gx * spacing) * 1024 / spacing, ty = (y - gy * spacing) * 1024 / spacing;
    auto smooth = [](int t) { return t * t / 1024 * (3 * 1024 - 2 * t) / 1024; };
    const int sx = smooth(tx), sy = smooth(ty);
    auto v = [&](int i, int j) { return int(Hash2(i, j, salt) >> 54); }; // 0..1023
    const int top = v(gx, gy) + (v(gx + 1, gy) - v(gx, gy)) * sx / 1024;
    const int bottom = v(gx, gy + 1) + (v(gx + 1, gy + 1) - v(gx, gy + 1)) * sx / 1024;
    return top + (bottom - top) * sy / 1024;
}

// Linear interpolation over the level index: a at level 0, b at level 14, rounded to nearest.
int Grow(int index, int a, int b) {
    return a + ((b - a) * index * 2 + 14) / 28;
}

// An ore kind's place in the field.
struct OreRule {
    int tile;
    int firstLevel;       // the first level index that holds it
    int centre;           // depth of the band's middle, permille of the field's depth, at level 0
    int halfWidth;        // half the band's height, permille of the depth
    int density;          // permille of the band's cells that it fills, at level 0
    int veinMin, veinMax; // cells per vein (the walk's steps)
    int thickness;        // permille chance per step of a second cell beside the walk
};

// Deepest-last. Coal and iron run in long veins; the precious kinds sit in small clusters.
constexpr std::array<OreRule, 8> kOreRules = {{
    {Coal, 0, 230, 190, 80, 7, 16, 380},
    {Iron, 0, 380, 190, 64, 6, 12, 320},
    {Gold, 0, 540, 170, 44, 3, 8, 260},
    {Diamond, 0, 640, 150, 34, 2, 6, 220},
    {RedStone, 2, 700, 130, 30, 2, 5, 220},
    {GreenStone, 4, 760, 120, 30, 2, 5, 220},
    {PinkDiamond, 6, 830, 110, 26, 2, 4, 200},
    {BlueDiamond, 8, 900, 90, 24, 2, 4, 200},
}};

// The ore bands' depths are permille of this share of the field's depth, rising to the whole depth at the
// last level: on level 0 the dearer ores (gold at 25, diamond at 30) lie within the first ropes' reach, so
// that its sales pay for the hose its target needs (set with the automatic player, docs/BALANCE.md).
constexpr int kBandDepthFirst = 500;

// Cells dug to complete each level: the one table to tune (an automatic player will settle the figures).
// Every field is nine diggable columns by 59 to 99 rows, about 525 to 860 diggable cells. Level 0 carries
// the tutorial: its target lies just past the 244th piece (the go-up-to-the-city hint) and within the
// hose that the starting money and the first sales buy (rope level 7). Level 1 asks for 53 % of its
// cells, and the share grows to about two thirds by level 14, where the deep rows hold the tough ores
// and every cart trip is longer. The generator holds every target to at most 70 % of its level's
// diggable cells and to what the hose a player can pay for reaches (Campaign in LevelGenerator.cpp);
// its summary shows the rope level each level ends on.
constexpr std::array<int, 15> kProgress = {250, 290, 330, 360, 380, 400, 420, 440,
                                           460, 480, 500, 520, 540, 560, 580};

// Gem crystals: how many small (5 gems) and big (25 gems) crystals a level holds. The world map opens
// island 1 for 25 gems, island 2 for 300 and island 3 for 1000, 1325 in all; the islands also open by
// progress (island 1 after levels 0 and 1, island 2 after level 6, island 3 after all fifteen). A player
// who picks up every crystal gathers
//     levels 0-1  (island 0):  10 + 20        =   30 >=   25  island 1's price
//     levels 2-6  (island 1):  5 x 60 = 300   =  330 >=  325  with island 2's
//     levels 7-14 (island 2):  8 x 125 = 1000 = 1330 >= 1325  with island 3's
// so the gems open each island only when its last level's crystals are in hand too: a thorough digger
// opens the next island a little before finishing the island's last level, never a whole island early,
// and a player who misses a crystal still opens the island by progress. The first levels hand out
// small crystals only, so the first gem toast comes early; from level 2 on the deeper pockets hold big
// crystals. From level 7 on every crystal is big: a level has two or three box pockets with one to
// three free cells each (level 9 has five free cells in all) and a big crystal takes a cell of its own.
struct GemPlan {
    int small;
    int big;
};
constexpr GemPlan PlanOfLevel(int index) {
    if (index == 0) return {2, 0}; // 10
    if (index == 1) return {4, 0}; // 20
    if (index <= 6) return {2, 2}; // 60
    return {0, 5};                 // 125
}

class Builder {
public:
    Builder(int index, uint64_t seed) : seed_(Mix64(seed ^ Mix64(uint64_t(index) + 1))) {
        level_.index = index;
        level_.width = kLevelWidth;           // the walls and nine diggable columns, on every level
        level_.height = Grow(index, 60, 100); // 60 .. 100 rows, the bottom wall included
        level_.progress = kProgress[size_t(index)];
        level_.tiles.assign(size_t(level_.width) * size_t(level_.height), Dirt);
        depth_ = level_.height - 1;
    }

    Level Build() {
        Walls();
        Ground();
        Rocks();
        const OreRule* deepest = nullptr;
        for (const OreRule& rule : kOreRules)
            if (level_.index >= rule.firstLevel) deepest = &rule;
        for (const OreRule& rule : kOreRules)
            if (level_.index >= rule.firstLevel) Veins(rule, &rule == deepest);
        if (level_.index >= 1) BigTiles();
        Boxes();
        Gems();
        return std::move(level_);
    }

private:
    Rng Pass(uint64_t pass) const { return Rng(Mix64(seed_ ^ Mix64(pass * 0x51ED27A3ull))); }

    int W() const { return level_.width; }
    int H() const { return level_.height; }
    // Depth of a row in permille of the field's diggable depth.
    int DepthPermille(int ty) const { return ty * 1000 / depth_; }
    bool Inside(int tx, int ty) const { return tx >= 1 && tx <= W() - 2 && ty >= 0 && ty <= H() - 2; }
    bool NearShaft(int tx, int ty) const { return ty < kShaftClearRows && std::abs(level_.Column(tx)) <= 1; }
    bool IsGround(int tx, int ty) const {
        const int t = level_.At(tx, ty);
        return t == Dirt || t == Stone;
    }

    // True when no undiggable tile other than those in `own` lies within `gap` cells (the square around).
    template <class Own>
    bool ClearOfUndiggable(int tx, int ty, int gap, Own own) const {
        for (int y = ty - gap; y <= ty + gap; ++y)
            for (int x = tx - gap; x <= tx + gap; ++x) {
                if (x < 0 || y < 0 || x >= W() || y >= H()) continue;
                if (IsUndiggable(level_.At(x, y)) && !own(x, y)) return false;
            }
        return true;
    }

    void Walls() {
        for (int ty = 0; ty < H(); ++ty) {
            level_.At(0, ty) = Wall;
            level_.At(W() - 1, ty) = Wall;
        }
        for (int tx = 0; tx < W(); ++tx)
            level_.At(tx, H() - 1) = Wall;
    }

    // Dirt near the top turns into stone with depth, in soft blobs: a cell is stone when the noise is
    // below the stone share of its row, 10 % in the top rows rising to 82 % by row 40, so every level
    // opens with quick dirt whatever its depth.
    void Ground() {
        const uint64_t salt = Pass(1).Next();
        for (int ty = 0; ty < H() - 1; ++ty) {
            const int share = 100 + 720 * std::clamp(ty - 3, 0, 37) / 37;
            for (int tx = 1; tx < W() - 1; ++tx) {
                const int n = (2 * ValueNoise(tx, ty, 6, salt) + ValueNoise(tx, ty, 3, salt + 1)) / 3;
                // The noise bunches around its middle; spread it back over 0..1000 before comparing.
                const int spread = std::clamp(500 + (n - 512) * 1000 / 620, 0, 999);
                level_.At(tx, ty) = spread < share ? Stone : Dirt;
            }
        }
    }

    // Unbreakable rock in small clusters, 0.4 % of the field at level 0 up to 2 % at level 14. Clusters
    // keep two cells from the walls, the bottom and each other, and stay out of the shaft's top rows. In
    // the nine-column field that leaves them columns -2 .. 2, so the two columns along each wall stay open
    // in every row and no row is ever blocked across its whole width. No pocket is ever sealed off either:
    // a cluster grows by side steps and holds at most six cells, and shutting in even a single cell takes
    // its four side neighbours joined round its corners, seven cells at least; and with the gaps to the
    // walls and between clusters, two clusters never close a pocket between them.
    void Rocks() {
        Rng rng = Pass(2);
        const int area = (W() - 2) * (H() - 1);
        const int target = area * Grow(level_.index, 4, 20) / 1000;
        const int minRow = level_.index == 0 ? 8 : 4;
        const int maxSize = std::min(6, 3 + level_.index / 4);
        int placed = 0;
        for (int attempt = 0; attempt < 4000 && placed < target; ++attempt) {
            std::vector<std::pair<int, int>> cluster = {{rng.Range(3, W() - 4), rng.Range(minRow, H() - 4)}};
            const int size = rng.Range(1, maxSize);
            for (int grow = 0; grow < 4 * size && int(cluster.size()) < size; ++grow) {
                const auto [x, y] = cluster[size_t(rng.Below(int(cluster.size())))];
                static constexpr int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                const int k = rng.Below(4);
                const std::pair<int, int> next = {x + dx[k], y + dy[k]};
                if (std::find(cluster.begin(), cluster.end(), next) == cluster.end()) cluster.push_back(next);
            }
            auto own = [&](int x, int y) {
                return std::find(cluster.begin(), cluster.end(), std::pair{x, y}) != cluster.end();
            };
            const bool fits = std::all_of(cluster.begin(), cluster.end(), [&](const auto& cell) {
                const auto [x, y] = cell;
                return x >= 3 && x <= W() - 4 && y >= minRow && y <= H() - 4 && !NearShaft(x, y) &&
                       ClearOfUndiggable(x, y, 2, own);
            });
            if (!fits) continue;
            for (const auto& [x, y] : cluster)
                level_.At(x, y) = None;
            placed += int(cluster.size());
        }
    }

    // Veins of one ore kind: wandering walks started within its depth band (more often near the band's
    // middle), painting dirt and stone only, until the kind fills its share of the band. Later levels
    // move the bands up to 15 % shallower and fill them up to 70 % more. The deepest kind a level holds
    // reaches down to the bottom, so no level ends in bare stone.
    void Veins(const OreRule& rule, bool deepest) {
        Rng rng = Pass(100 + uint64_t(rule.tile));
        const int centre = rule.centre * (1000 - Grow(level_.index, 0, 150)) / 1000;
        const int bands = depth_ * Grow(level_.index, kBandDepthFirst, 1000) / 1000;
        const int lo = std::max(2, (centre - rule.halfWidth) * bands / 1000);
        const int hi = deepest ? H() - 2 : std::min(H() - 2, (centre + rule.halfWidth) * bands / 1000);
        if (lo > hi) return;
        // Level 0 is a little richer than its place in the climb would make it (1.5 times the table's
        // density rather than 1): a new player's money for the hose.
        const int density = rule.density * Grow(level_.index, 1500, 1700) / 1000;
        const int target = (hi - lo + 1) * (W() - 2) * density / 1000;
        int painted = 0;
        auto paint = [&](int x, int y) {
            if (!Inside(x, y) || y < lo - 1 || y > hi + 1 || !IsGround(x, y)) return;
            if (level_.Reach4(x, y) > kOreReach4) return;
            if (level_.Column(x) == 0 && y < kQuickShaftRows) return;
            level_.At(x, y) = rule.tile;
            ++painted;
        };
        for (int vein = 0; vein < 2000 && painted < target; ++vein) {
            int x = rng.Range(1, W() - 2);
            int y = (rng.Range(lo, hi) + rng.Range(lo, hi)) / 2; // triangular around the middle
            // Mostly sideways and diagonal: veins follow the layers.
            int dx = rng.Below(2) ? 1 : -1, dy = rng.Range(-1, 1);
            const int steps = rng.Range(rule.veinMin, rule.veinMax);
            for (int step = 0; step < steps; ++step) {
                paint(x, y);
                if (rng.Chance(rule.thickness)) {
                    static constexpr int ox[4] = {1, -1, 0, 0}, oy[4] = {0, 0, 1, -1};
                    const int k = rng.Below(4);
                    paint(x + ox[k], y + oy[k]);
                }
                if (rng.Chance(300)) dy = std::clamp(dy + rng.Range(-1, 1), -1, 1);
                if (rng.Chance(120)) dx = -dx;
                if (dx == 0 && dy == 0) dx = 1;
                x += dx;
                y += dy;
                if (x < 1 || x > W() - 2) {
                    dx = -dx;
                    x = std::clamp(x, 1, W() - 2);
                }
                if (y < lo || y > hi) {
                    dy = -dy;
                    y = std::clamp(y, lo, hi);
                }
            }
        }
    }

    // Big tiles from level 1 on: single cells, pairs and 2 x 2 blocks on dirt and stone, 0.5 % of the field
    // at level 1 up to 1.8 % at level 14. Big stone anywhere below the top rows, big coal from a tenth of
    // the depth, big iron from a quarter. On level 1 the first one lies within the starting hose's reach,
    // where the drill first meets it and the player is given the jackhammer.
    void BigTiles() {
        Rng rng = Pass(3);
        const int area = (W() - 2) * (H() - 1);
        const int target = area * Grow(level_.index, 4, 18) / 1000;
        int placed = 0;
        for (int attempt = 0; attempt < 4000 && placed < target; ++attempt) {
            const int x = rng.Range(1, W() - 3), y = rng.Range(4, H() - 3);
            const bool teaching = level_.index == 1 && placed == 0;
            if (teaching && (level_.Reach4(x, y) > RopeReach4(1) || y < 5)) continue;
            const int shape = rng.Below(20); // 0..11 single, 12..16 pair, 17..19 block
            std::vector<std::pair<int, int>> cells = {{x, y}};
            if (shape >= 12 && shape <= 16)
                cells.push_back(rng.Below(2) ? std::pair{x + 1, y} : std::pair{x, y + 1});
            if (shape >= 17) cells.insert(cells.end(), {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}});
            const bool fits = std::all_of(cells.begin(), cells.end(), [&](const auto& cell) {
                return Inside(cell.first, cell.second) && IsGround(cell.first, cell.second) &&
                       !NearShaft(cell.first, cell.second);
            });
            if (!fits) continue;
            const int d = DepthPermille(y);
            const int roll = rng.Below(10);
            int tile = BigStone;
            if (roll >= 8 && d >= 250)
                tile = BigIron;
            else if (roll >= 5 && d >= 100)
                tile = BigCoal;
            for (const auto& [cx, cy] : cells)
                level_.At(cx, cy) = tile;
            placed += int(cells.size());
        }
    }

    // Fortune boxes in small empty pockets: one on level 0 (rows 8 to 12, within the first hose's reach,
    // so the first dive finds it), two or three later, one per depth band from a tenth of the depth down
    // to nine tenths, so some are found early.
    // A pocket is the box's cell and the one above it, sometimes two columns wide; it stands on solid
    // ground, keeps a cell from any undiggable tile and two cells from other pockets.
    void Boxes() {
        Rng rng = Pass(4);
        const int count = level_.index == 0 ? 1 : (level_.index >= 5 || rng.Chance(400)) ? 3 : 2;
        std::vector<std::pair<int, int>> pocketCells;
        for (int k = 0; k < count; ++k) {
            int lo = 0, hi = 0;
            if (level_.index == 0) {
                lo = 8;
                hi = 12;
            } else {
                lo = std::max(6, (100 + 800 * k / count) * depth_ / 1000);
                hi = (100 + 800 * (k + 1) / count - 50) * depth_ / 1000;
            }
            for (int attempt = 0; attempt < 2000; ++attempt) {
                const int bx = rng.Range(3, W() - 4), by = rng.Range(lo, hi);
                if (std::abs(level_.Column(bx)) < 2 || level_.Reach4(bx, by) > kOreReach4) continue;
                if (level_.index == 0 && level_.Reach4(bx, by) > RopeReach4(1)) continue;
                const int wide = rng.Below(3); // 0: one column; 1: also the left one; 2: also the right one
                std::vector<std::pair<int, int>> cells = {{bx, by}, {bx, by - 1}};
                if (wide != 0) {
                    const int side = wide == 1 ? bx - 1 : bx + 1;
                    cells.insert(cells.end(), {{side, by}, {side, by - 1}});
                }
                auto none = [](int, int) { return false; };
                const bool fits = std::all_of(cells.begin(), cells.end(), [&](const auto& cell) {
                    const int x = cell.first, y = cell.second;
                    if (!Inside(x, y) || !ClearOfUndiggable(x, y, 1, none)) return false;
                    return std::none_of(pocketCells.begin(), pocketCells.end(), [&](const auto& other) {
                        return std::abs(other.first - x) <= 2 && std::abs(other.second - y) <= 2;
                    });
                });
                const bool floor = std::all_of(cells.begin(), cells.end(), [&](const auto& cell) {
                    const int below = level_.At(cell.first, by + 1);
                    return IsDiggable(below);
                });
                if (!fits || !floor) continue;
                for (const auto& [x, y] : cells)
                    level_.At(x, y) = Empty;
                pocketCells.insert(pocketCells.end(), cells.begin(), cells.end());
                level_.boxes.push_back({bx, by});
                break;
            }
        }
    }

    // Gem crystals in the box pockets' other cells. A big crystal sits at its cell's centre, alone; a
    // small one in a quarter of its cell, so up to four share one (level 0's pocket has one free cell for
    // its two). The free cells, from the top down, are split in two: the shallower share for the small
    // crystals and the deeper for the big ones, and each crystal takes a cell at random from its stretch
    // of its share, so the crystals spread over the pockets' depths and the big ones lie deepest.
    // The pass draws from a sequence of its own, after every other pass. It digs a cell only where the
    // pockets are too few for the crystals (never with the checked-in seed, whose pockets hold them all):
    // a one-cell pocket in the ground like a box's, so the ground, the rocks, the ores and the boxes
    // otherwise stay as the passes above left them.
    void Gems() {
        Rng rng = Pass(5);
        const GemPlan plan = PlanOfLevel(level_.index);
        const int needed = plan.big + (plan.small + 3) / 4;
        auto freeCells = [&] {
            std::vector<std::pair<int, int>> cells; // (ty, tx), the top first
            for (int ty = 0; ty < H(); ++ty)
                for (int tx = 0; tx < W(); ++tx) {
                    const bool boxCell =
                        std::any_of(level_.boxes.begin(), level_.boxes.end(),
                                    [&](const FortuneBox& b) { return b.tx == tx && b.ty == ty; });
                    if (level_.At(tx, ty) == Empty && !boxCell) cells.push_back({ty, tx});
                }
            return cells;
        };
        std::vector<std::pair<int, int>> cells = freeCells();
        for (int attempt = 0; attempt < 4000 && int(cells.size()) < needed; ++attempt) {
            const int x = rng.Range(3, W() - 4), y = rng.Range(std::max(6, depth_ / 10), depth_ * 9 / 10);
            if (std::abs(level_.Column(x)) < 2 || level_.Reach4(x, y) > kOreReach4 || !IsGround(x, y))
                continue;
            auto none = [](int, int) { return false; };
            if (!ClearOfUndiggable(x, y, 1, none) || !IsDiggable(level_.At(x, y + 1))) continue;
            bool crowded = false;
            for (int yy = y - 2; yy <= y + 2; ++yy)
                for (int xx = x - 2; xx <= x + 2; ++xx)
                    crowded |= Inside(xx, yy) && level_.At(xx, yy) == Empty;
            if (crowded) continue;
            level_.At(x, y) = Empty;
            cells = freeCells();
        }
        const int c = int(cells.size());
        if (c < needed) return; // the generator's check reports the missing gems
        // The small crystals' share: in proportion to their count, at least the cells four to a cell
        // need, and leaving a cell for every big one.
        const int n = plan.small + plan.big;
        const int shareSmall =
            plan.small == 0 ? 0 : std::clamp(c * plan.small / n, (plan.small + 3) / 4, c - plan.big);
        std::vector<int> quartersUsed(cells.size(), 0); // a bit per quarter of each cell
        for (int i = 0; i < plan.small; ++i) {
            const int lo = i * shareSmall / plan.small,
                      hi = std::max(lo, (i + 1) * shareSmall / plan.small - 1);
            const int pick = rng.Range(lo, hi);
            const auto [ty, tx] = cells[size_t(pick)];
            int quarter = rng.Below(4);
            for (int step = 0; step < 4 && (quartersUsed[size_t(pick)] >> quarter & 1); ++step)
                quarter = (quarter + 1) % 4;
            quartersUsed[size_t(pick)] |= 1 << quarter;
            const int qx = quarter % 2, qy = quarter / 2;
            level_.gems.push_back({tx * kTileSize + kTileSize / 4 + qx * kTileSize / 2,
                                   ty * kTileSize + kTileSize / 4 + qy * kTileSize / 2, kSmallGem});
        }
        const int shareBig = c - shareSmall;
        for (int j = 0; j < plan.big; ++j) {
            const int lo = shareSmall + j * shareBig / plan.big;
            const int hi = std::max(lo, shareSmall + (j + 1) * shareBig / plan.big - 1);
            const auto [ty, tx] = cells[size_t(rng.Range(lo, hi))];
            level_.gems.push_back({tx * kTileSize + kTileSize / 2, ty * kTileSize + kTileSize / 2, kBigGem});
        }
    }

    uint64_t seed_;
    Level level_;
    int depth_ = 0;
};

} // namespace

int GemsOfLevel(int index) {
    const GemPlan plan = PlanOfLevel(index);
    return plan.small * kSmallGem + plan.big * kBigGem;
}

Level GenerateLevel(int index, uint64_t seed) {
    return Builder(index, seed).Build();
}

} // namespace levelgen
