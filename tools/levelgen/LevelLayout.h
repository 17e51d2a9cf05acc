#pragma once
// One generated level: its grid of tile ids in Tiled's order (row 0 at the top, column 0 at the left), its
// fortune boxes, its gem crystals and its completion target. The design rules are in LevelGenerator.cpp's
// header.

#include "Tiles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace levelgen {

struct FortuneBox {
    int tx = 0; // Tiled column of the box's (empty) cell
    int ty = 0; // Tiled row
};

// A gem crystal lying in a pocket cell. Its place is in Tiled's pixels (32 a cell, x to the right, y down),
// so that small crystals can share a cell.
struct GemCrystal {
    int px = 0;
    int py = 0;
    int gems = 0; // what picking it up grants: kSmallGem or kBigGem
};

// The gems of a small and of a big crystal.
inline constexpr int kSmallGem = 5;
inline constexpr int kBigGem = 25;

struct Level {
    int index = 0;
    int width = 0;                 // odd: the middle column is the shaft column 0
    int height = 0;                // rows, the bottom one undiggable
    int progress = 0;              // dug cells that complete the level
    std::vector<int> tiles;        // tile ids of Tiles.h, Empty for an empty cell; width * height, row-major
    std::vector<FortuneBox> boxes; // in box-number order
    std::vector<GemCrystal> gems;  // in gem-number order: the small ones first, the shallower first

    int& At(int tx, int ty) { return tiles[size_t(ty) * size_t(width) + size_t(tx)]; }
    int At(int tx, int ty) const { return tiles[size_t(ty) * size_t(width) + size_t(tx)]; }

    // The game's cell of a Tiled cell: column c = tx - (width - 1) / 2, row r = -1 - ty.
    int Column(int tx) const { return tx - (width - 1) / 2; }
    static int Row(int ty) { return -1 - ty; }

    // Four times the squared distance from the cell's centre (c, r + 0.5) to the drill's start (0, 1),
    // in whole numbers: (2c)^2 + (2r - 1)^2. A cell is within R units when this is at most (2R)^2. The tool
    // measures the hose's reach from here, though the hose hangs from the pulley at (0.37, 3.16) (see
    // Reach in LevelGenerator.cpp).
    int64_t Reach4(int tx, int ty) const {
        const int64_t c = Column(tx), r = Row(ty);
        return 4 * c * c + (2 * r - 1) * (2 * r - 1);
    }
};

// The level of this index (0 to 14) for the generator's seed; the same arguments give the same level.
Level GenerateLevel(int index, uint64_t seed);

// Four times the square of the hose's length at a rope level (1 to 35): (2 * (15 + 2.5 * (level - 1)))^2.
// Compared with Reach4, it counts the hose's reach from the drill's start.
constexpr int64_t RopeReach4(int ropeLevel) {
    const int64_t twice = 30 + 5 * int64_t(ropeLevel - 1);
    return twice * twice;
}

// The gems a level's crystals hold together (see PlanOfLevel in LevelLayout.cpp).
int GemsOfLevel(int index);

// The highest rope level the drill shop sells.
inline constexpr int kMaxRopeLevel = 35;

// Every level's width in columns: a wall at each side (columns -5 and +5) and the diggable columns -4 .. 4,
// the shaft column 0 in the middle. The mine camera shows the nine diggable columns and half of each wall,
// so a cell is a tenth of the screen's width.
inline constexpr int kLevelWidth = 11;

} // namespace levelgen
