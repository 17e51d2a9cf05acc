// The contact sheet: the sprites in groups (tiles, pieces, vehicle, surface, haulage, interface, icons and
// effects, the upgrade panels' icons and pictures), each enlarged 2 to 4 times on a checkerboard and
// labelled, then every tile again at game sizes.
#include "Sheet.h"

#include "Compose.h"
#include "TinyFont.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <set>
#include <vector>

namespace artsheet {

namespace {

using engine::Bitmap;
using engine::Sprite;
using engine::SpriteLibrary;

// The order inside the first group matters: the strip at the foot of the sheet takes its tiles
// from there by index, the first 15 for the size rows and the first 14 for the damage stages. A
// tile inserted there shifts both.
const std::vector<std::vector<std::string>> kGroups = {
    {"Dirt", "Stone", "Coal", "Iron", "Gold", "Diamond", "RedStone", "GreenStone", "PinkDiamond",
     "BlueDiamond", "BigStone", "BigCoal", "BigIron", "None", "tunnel", "crack_1", "crack_2", "crack_3"},
    {"ore_Dirt", "ore_Stone", "ore_Coal", "ore_Iron", "ore_Gold", "ore_Diamond", "ore_RedStone",
     "ore_GreenStone", "ore_PinkDiamond", "ore_BlueDiamond", "ore_BigStone", "ore_BigCoal", "ore_BigIron"},
    {"drill_body", "drill_head", "shovel_1", "shovel_2", "shovel_3", "shovel_4", "shovel_5", "vacuum_nozzle",
     "vacuum_rotor", "jackhammer", "jackhammer_bit", "jackhammer_bit_1", "jackhammer_bit_2", "jackhammer_bit_3",
     "jackhammer_bit_4", "jackhammer_bit_5", "jackhammer_bit_6", "dynamite", "BoxLvlCompleted"},
    {"sky", "grass", "hills", "headframe"},
    {"cart_body", "cart_wheel", "cart_load", "mine_stone", "rail", "cart_shed", "conveyor", "conveyor_belt_0",
     "conveyor_belt_1", "conveyor_belt_2", "conveyor_belt_3"},
    {"ui_button", "ui_panel", "ui_round", "ui_bar_back", "ui_bar_fill", "joystick_base", "joystick_knob",
     "slider_handle"},
    {"icon_drill", "icon_vacuum", "icon_jackhammer", "icon_dynamite", "icon_pause", "icon_up", "icon_down",
     "icon_coin", "icon_cart", "icon_gem", "ui_info", "particle_soft", "particle_spark", "particle_smoke",
     "particle_coin"},
    {"icon_shop", "icon_cells", "icon_hammer_up", "icon_engine", "icon_rope", "icon_hammer_engine", "icon_ad",
     "icon_lock", "icon_close"},
    {"cell_0", "cell_1", "cell_2", "cell_3", "cell_4", "cell_5", "hammer_1", "hammer_2", "hammer_3", "hammer_4",
     "hammer_5", "hammer_6"},
};

// Goes by the longer side, so a wide, low sprite is enlarged as little as a big square one: 40
// pixels gives 4 times, 100 gives 3, 101 gives 2.
int ZoomOf(const Sprite& s) {
    const int big = std::max(s.pixels.width(), s.pixels.height());
    return big <= 40 ? 4 : big <= 100 ? 3 : 2;
}

constexpr int kSheetWidth = 1900;
constexpr int kGap = 12;
// Height kept free under each sprite for its name, which is drawn 4 pixels below the picture.
constexpr int kLabel = 16;

// Where the layout pass put a sprite, kept by name; the painting pass looks the sprite up again
// and must use the same zoom that the space was measured with.
struct Placed {
    std::string name;
    int x, y, zoom;
};

} // namespace

bool WriteSheet(const std::string& path) {
    // A copy, because a group of leftovers may be appended below.
    std::vector<std::vector<std::string>> groups = kGroups;
    std::set<std::string> listed;
    for (const auto& g : groups)
        listed.insert(g.begin(), g.end());
    std::vector<std::string> others;
    // Sprites that no group lists still reach the sheet, in a last group of their own, so a newly
    // painted one shows up without touching the table.
    for (const std::string& n : SpriteLibrary::Names())
        if (!listed.count(n)) others.push_back(n);
    if (!others.empty()) groups.push_back(others);

    // Lay out first, then paint.
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& group : groups) {
        for (const std::string& name : group) {
            const Sprite* s = SpriteLibrary::Find(name);
            // A listed name without a sprite keeps a 64-pixel box, so the gap is visible on the
            // sheet and the painting pass has room to report it.
            const int zoom = s ? ZoomOf(*s) : 4;
            // A long name under a small sprite widens the slot, so neighbouring labels don't run
            // into each other.
            const int w = std::max(s ? s->pixels.width() * zoom : 64, TextWidth(name));
            const int h = (s ? s->pixels.height() * zoom : 64) + kLabel;
            // Starts a new row below the tallest item of the finished one, label included.
            if (x + w > kSheetWidth - kGap) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            placed.push_back({name, x, y, zoom});
            x += w + kGap;
            rowHeight = std::max(rowHeight, h);
        }
        // Each group begins on a fresh row, set off by a double gap.
        x = kGap;
        y += rowHeight + kGap * 2;
        rowHeight = 0;
    }
    // The height is known only now that everything is placed, so the bitmap is made here. The size
    // rows below need 66 + 46 + 34 + 19 = 165 of the 220 extra pixels.
    const int stripY = y;
    Bitmap sheet(kSheetWidth, stripY + 220, {34, 36, 42, 255});
    for (const Placed& p : placed) {
        const Sprite* s = SpriteLibrary::Find(p.name);
        if (!s) {
            DrawText(sheet, p.x, p.y, "MISSING " + p.name, {255, 80, 80, 255});
            continue;
        }
        const int w = s->pixels.width() * p.zoom, h = s->pixels.height() * p.zoom;
        Checker(sheet, p.x, p.y, w, h);
        Blit(sheet, *s, p.x, p.y, p.zoom);
        DrawText(sheet, p.x, p.y + h + 4, p.name, {230, 230, 230, 255});
    }

    // The tiles at game sizes: 60, 40, 28 and 13 pixels a cell, then tinted and cracked as damage shows.
    const std::vector<std::string>& tiles = kGroups[0];
    int ty = stripY;
    for (float size : {60.0f, 40.0f, 28.0f, 13.0f}) {
        for (size_t i = 0; i < 15; ++i) {
            const Sprite* s = SpriteLibrary::Find(tiles[i]);
            if (!s) continue;
            // The view's origin is the cell's top-left corner and one unit spans `size` pixels, so
            // (0.5, -0.5) is the middle of the cell: half a unit right and, as y points up, half a
            // unit down.
            View view{{kGap + static_cast<float>(i) * (size + 2.0f), static_cast<float>(ty)}, size};
            DrawSprite(sheet, *s, view, {0.5f, -0.5f});
        }
        ty += static_cast<int>(size) + 6;
    }
    // Clears the widest size row: 15 tiles at 62 pixels from the left gap end at 942, and this
    // block starts at 972.
    int tx = kGap + 15 * 62 + 30;
    ty = stripY;
    // Stops before index 14, the tunnel, which gets no damage stages here.
    for (size_t i = 0; i < 14; ++i) {
        const Sprite* s = SpriteLibrary::Find(tiles[i]);
        for (int stage = 0; stage < 3; ++stage) {
            // Brightness falls from 1 to 0.75 to 0.5 while the overlay goes from crack_1 to
            // crack_3.
            const float tint = 1.0f - 0.25f * static_cast<float>(stage);
            // Seven tiles a row, each taking three 40-pixel cells side by side. Tile 8 at stage 2
            // lands at 972 + 120 + 80 = 1172, in the second row, 44 pixels down.
            View view{{static_cast<float>(tx + static_cast<int>(i % 7) * 40 * 3 + stage * 40),
                       static_cast<float>(ty + static_cast<int>(i / 7) * 44)},
                      40.0f};
            if (s) DrawSprite(sheet, *s, view, {0.5f, -0.5f}, 0.0f, {tint, tint, tint, 1.0f});
            if (const Sprite* c = SpriteLibrary::Find("crack_" + std::to_string(stage + 1)))
                DrawSprite(sheet, *c, view, {0.5f, -0.5f});
        }
    }
    // A failed save comes back as false, which main turns into exit code 1.
    return sheet.SavePng(path);
}

} // namespace artsheet
