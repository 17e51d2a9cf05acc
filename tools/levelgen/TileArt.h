#pragma once
// Procedural pictures of the ore tiles (32 x 32 pixels), drawn from fixed salts so that they do not change
// with the level seed.

#include "Png.h"

namespace levelgen {

// The picture of a tile id of Tiles.h (0 to 14).
Image DrawTile(int tile);

// A flat colour that stands for an ore or big tile in overviews; alpha 0 for dirt, stone and the
// undiggable tiles, which overviews show as their shrunken picture.
Rgba TileColor(int tile);

} // namespace levelgen
