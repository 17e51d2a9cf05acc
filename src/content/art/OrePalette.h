#pragma once
// The colours of each ore kind, shared by its tile and its loose pieces so that a piece matches the cell
// it came from.

#include "content/art/Palette.h"
#include "game/foundation/TypeTile.h"

namespace content::art {

struct OreColors {
    Tone ground; // the tile's earth or host rock
    Tone ore;    // its gems, nuggets or lumps; for big tiles the boulder
};

const OreColors& ColorsOf(game::TypeTile kind);

} // namespace content::art
