#pragma once
// The tile ids of the ores tileset. An id is the ore kind's number; id 14 is a second look of the
// undiggable kind, used for the field's side walls and bottom so that a designer tells them from the
// unbreakable rocks inside the field. A map cell holds gid = id + 1, or 0 when it is empty.

namespace levelgen {

enum Tile : int {
    Empty = -1,
    Dirt = 0,
    Stone = 1,
    Coal = 2,
    Iron = 3,
    Gold = 4,
    Diamond = 5,
    RedStone = 6,
    GreenStone = 7,
    PinkDiamond = 8,
    BlueDiamond = 9,
    BigStone = 10,
    BigCoal = 11,
    BigIron = 12,
    None = 13,
    Wall = 14,
};

inline constexpr int kTileCount = 15;
inline constexpr int kTileSize = 32; // pixels

constexpr bool IsUndiggable(int tile) {
    return tile == None || tile == Wall;
}
constexpr bool IsBig(int tile) {
    return tile == BigStone || tile == BigCoal || tile == BigIron;
}
constexpr bool IsDiggable(int tile) {
    return tile >= Dirt && tile <= BigIron;
}

} // namespace levelgen
