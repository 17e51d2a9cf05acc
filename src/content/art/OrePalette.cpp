// The ore palette: warm earth, cool grey rock and saturated, clearly separated ore colours.
#include "content/art/OrePalette.h"

#include <array>

namespace content::art {

namespace {

// The host rock of the ore tiles, a little darker than plain stone so that the ore stands out.
Tone HostRock() {
    return Tones(0x9a9ca6, 0x72757f, 0x4c4e58);
}

// Each kind's colours land in the slot given by its enum value, so the order of the calls below
// doesn't matter. Fourteen kinds are set for fourteen slots, and a new kind needs both a larger
// array here and a matching size in ColorsOf.
std::array<OreColors, 14> MakeColors() {
    using game::TypeTile;
    std::array<OreColors, 14> c{};
    // The index is not checked: a kind whose value is 14 or more would write past the end of the
    // array.
    auto set = [&](TypeTile kind, Tone ground, Tone ore) { c[static_cast<size_t>(kind)] = {ground, ore}; };
    set(TypeTile::Dirt, Tones(0xc48c52, 0x9d6a3b, 0x6b4224), Tones(0xd8c4a4, 0xa8927a, 0x6e5c4c));
    set(TypeTile::Stone, Tones(0xbcc0c8, 0x8e929c, 0x5d616b), Tones(0xd4d7de, 0xa4a8b1, 0x6e727c));
    set(TypeTile::Coal, Tones(0x8a8078, 0x625a54, 0x3e3834), Tones(0x6c7388, 0x2a2930, 0x111014));
    set(TypeTile::Iron, HostRock(), Tones(0xf5b070, 0xd6713a, 0x8a3a1a));
    set(TypeTile::Gold, HostRock(), Tones(0xfff4a0, 0xffc42e, 0xb87410));
    set(TypeTile::Diamond, HostRock(), Tones(0xffffff, 0xa6eefa, 0x45aed0));
    set(TypeTile::RedStone, HostRock(), Tones(0xff8c8c, 0xe0263c, 0x8a0c22));
    set(TypeTile::GreenStone, HostRock(), Tones(0xa8f5a0, 0x2fc257, 0x117236));
    set(TypeTile::PinkDiamond, HostRock(), Tones(0xffe0f2, 0xff84c8, 0xc23c8a));
    set(TypeTile::BlueDiamond, HostRock(), Tones(0x9cbcff, 0x2f5cf0, 0x172a94));
    set(TypeTile::BigStone, Tones(0x6a625a, 0x4b443e, 0x302b27), Tones(0xe0d4c0, 0xb4a48e, 0x78695a));
    set(TypeTile::BigCoal, Tones(0x574f4a, 0x3c3531, 0x26211e), Tones(0x6a7186, 0x2b2a31, 0x121115));
    set(TypeTile::BigIron, Tones(0x5c4a42, 0x42332d, 0x2a1f1b), Tones(0xd98d5e, 0x9a4e34, 0x5a2a1a));
    set(TypeTile::None, Tones(0x5a6478, 0x373f4f, 0x1f242e), Tones(0xb8c2d4, 0x8792a6, 0x4a5366));
    return c;
}

} // namespace

const OreColors& ColorsOf(game::TypeTile kind) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::array<OreColors, 14> colors = MakeColors();
    const auto i = static_cast<size_t>(kind);
    // A value outside the table gets slot 0's colours; a negative one turns into a huge size_t and
    // ends up there too.
    return colors[i < colors.size() ? i : 0];
}

} // namespace content::art
