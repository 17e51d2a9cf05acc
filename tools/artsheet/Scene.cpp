// The mock scene: 19 x 12 cells under a strip of surface at 40 pixels a unit, drawn back to front as the
// game's layers would be, then interface pieces stretched and tinted as menus use them, and last the
// surface round the conveyor and the wagon again at 96 pixels a unit.
#include "Scene.h"

#include "Compose.h"

#include "content/prefabs/DrillVehicle.h"
#include "engine/render/Sprite.h"

#include <cstdio>
#include <map>
#include <string_view>

namespace artsheet {

namespace {

using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::Vector2;

constexpr int kColumns = 19;
constexpr int kRows = 12;
constexpr float kUnit = 40.0f;
constexpr float kSurfaceUnits = 6.0f;

// One letter a cell, top row first; '.' is dug out.
constexpr std::string_view kField[kRows] = {
    "DDDDDDDDD.DDDDDDDDD", "DDDSDDDDD.DDDDCDDDD", "DDSDDIDDD.DDDDDDSDD", "SDDDDDD.....DDGDDDD",
    "DSDCDDD.SDD.DDDSDDS", "SSDDSDI.DSS.SDDDSSD", "SCSSdSS.SSS..SSRSSS", "SSOSSSS..SSS.SSSESS",
    "SSSGSSKS.SSXS.SSSPS", "SBSSSSSS...S..SSSSS", "NSSSSdSS........SSN", "NNNSSSSSNNNSSSSNNNN",
};

const std::map<char, std::string> kKinds = {
    {'D', "Dirt"},     {'S', "Stone"},    {'C', "Coal"},       {'I', "Iron"},        {'G', "Gold"},
    {'d', "Diamond"},  {'R', "RedStone"}, {'E', "GreenStone"}, {'P', "PinkDiamond"}, {'B', "BlueDiamond"},
    {'O', "BigStone"}, {'K', "BigCoal"},  {'X', "BigIron"},    {'N', "None"},
};

void Draw(Bitmap& b, const View& v, std::string_view name, Vector2 at, float degrees = 0.0f,
          Color tint = Color::White(), float scale = 1.0f) {
    if (const Sprite* s = SpriteLibrary::Find(name))
        DrawSprite(b, *s, v, at, degrees, tint, scale);
    else
        std::fprintf(stderr, "scene: no sprite %.*s\n", static_cast<int>(name.size()), name.data());
}

void Stretch(Bitmap& b, std::string_view name, int x, int y, int w, int h, Color tint = Color::White()) {
    if (const Sprite* s = SpriteLibrary::Find(name)) DrawStretched(b, *s, x, y, w, h, tint);
}

Vector2 Cell(int column, int row) {
    return {static_cast<float>(column - 9), -static_cast<float>(row) - 0.5f};
}

// The vehicle's parts in the prefab's drawing order: head, blades, tools, then the body over them.
void DrawDrill(Bitmap& b, const View& v, Vector2 at, float degrees) {
    Draw(b, v, "drill_head", at, degrees);
    const int levels[] = {1, 2, 5, 4};
    for (int i = 0; i < 4; ++i)
        Draw(b, v, "shovel_" + std::to_string(levels[i]), at, degrees + 90.0f * static_cast<float>(i));
    Draw(b, v, "drill_body", at, degrees);
}

void DrawVacuum(Bitmap& b, const View& v, Vector2 at) {
    Draw(b, v, "vacuum_nozzle", at);
    Draw(b, v, "vacuum_rotor", at + Vector2(0.0f, -0.55f), 20.0f);
    Draw(b, v, "drill_body", at);
}

void DrawJackhammer(Bitmap& b, const View& v, Vector2 at, float out) {
    Draw(b, v, "jackhammer_bit", at + Vector2(0.0f, -0.8f - out));
    Draw(b, v, "jackhammer", at);
    Draw(b, v, "drill_body", at);
}

// The haulage, split where the grass comes between: the conveyor with pieces riding it behind the
// turf, then the track, the wagon (loaded by `fill`, 0..1) with the mine stone on its front, and the
// depots at `depot` either side over all of it.
constexpr float kRailTop = 0.05f;

void DrawConveyor(Bitmap& b, const View& v, int beltFrame) {
    const Color dimmed{0.4f, 0.4f, 0.4f, 1.0f};
    const char* riding[] = {"ore_Gold", "ore_Coal", "ore_Stone", "ore_Iron"};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.15f + 0.22f * static_cast<float>(i);
        const Vector2 top = Vector2(-0.62f, 2.02f) + (Vector2(-1.95f, 1.78f) - Vector2(-0.62f, 2.02f)) * t;
        Draw(b, v, riding[i], top + Vector2(0.0f, 0.17f), 25.0f * static_cast<float>(i), dimmed);
    }
    Draw(b, v, "ore_Diamond", {0.1f, 2.5f}, 30.0f);
    Draw(b, v, "conveyor_belt_" + std::to_string(beltFrame), {0.0f, 0.0f});
    Draw(b, v, "conveyor", {0.0f, 0.0f});
}

void DrawTrack(Bitmap& b, const View& v, float from, float to, float cartX, float fill, float wheelTurn,
               float depot) {
    for (float x = from; x <= to; x += 1.0f)
        Draw(b, v, "rail", {x, kRailTop});
    const Vector2 cart{cartX, kRailTop};
    for (float wx : {-0.75f, -1.7f, -2.65f})
        Draw(b, v, "cart_wheel", cart + Vector2(wx, 0.3f), wheelTurn + wx * 40.0f);
    // Empty, the load sits with its top under the far rim; full, its crown stands 0.6 over it.
    Draw(b, v, "cart_load", cart + Vector2(-1.7f, 0.74f + 0.62f * fill));
    Draw(b, v, "cart_body", cart);
    Draw(b, v, "mine_stone", cart + Vector2(-3.06f, 0.72f));
    Draw(b, v, "cart_shed", {-depot, 0.0f});
    Draw(b, v, "cart_shed", {depot, 0.0f});
}

void DrawInterface(Bitmap& b, int top) {
    const Color gold{1.0f, 0.78f, 0.2f, 1.0f}, orange{1.0f, 0.55f, 0.15f, 1.0f}, blue{0.3f, 0.6f, 1.0f, 1.0f},
        green{0.35f, 0.85f, 0.35f, 1.0f}, red{0.95f, 0.3f, 0.3f, 1.0f}, panel{0.98f, 0.93f, 0.82f, 1.0f};
    Stretch(b, "ui_panel", 10, top + 10, 740, 220, panel);
    // Tool buttons with their icons, a money bar and the round pause button.
    const char* icons[] = {"icon_drill", "icon_vacuum", "icon_jackhammer", "icon_dynamite"};
    const Color tints[] = {orange, blue, green, red};
    for (int i = 0; i < 4; ++i) {
        const int x = 30 + i * 110, y = top + 30;
        Stretch(b, "ui_button", x, y, 96, 96, tints[i]);
        Stretch(b, "icon_" + std::string(icons[i]).substr(5), x + 16, y + 10, 64, 64);
    }
    Stretch(b, "ui_button", 30, top + 140, 250, 70, gold);
    Stretch(b, "icon_coin", 40, top + 145, 52, 52);
    Stretch(b, "ui_bar_back", 300, top + 150, 250, 32, {0.25f, 0.2f, 0.2f, 1.0f});
    Stretch(b, "ui_bar_fill", 300, top + 150, 170, 32, green);
    Stretch(b, "ui_round", 480, top + 30, 96, 96, blue);
    Stretch(b, "icon_pause", 496, top + 42, 64, 64);
    Stretch(b, "ui_round", 590, top + 30, 64, 64, orange);
    Stretch(b, "icon_up", 598, top + 36, 48, 48);
    Stretch(b, "ui_round", 590, top + 110, 64, 64, orange);
    Stretch(b, "icon_down", 598, top + 118, 48, 48);
    Stretch(b, "joystick_base", 660, top + 40, 80, 80);
    Stretch(b, "joystick_knob", 680, top + 60, 40, 40, {0.95f, 0.95f, 0.95f, 1.0f});
    // The cart's counter and the gem and info markers beside the money.
    Stretch(b, "ui_info", 250, top + 136, 34, 34);
    Stretch(b, "icon_cart", 300, top + 186, 40, 40);
    Stretch(b, "icon_gem", 350, top + 186, 40, 40);
    Stretch(b, "particle_coin", 400, top + 192, 28, 28);
    Stretch(b, "ui_bar_back", 560, top + 190, 180, 24, {0.25f, 0.2f, 0.2f, 1.0f});
    Stretch(b, "slider_handle", 620, top + 180, 44, 44, gold);
}

} // namespace

bool WriteScene(const std::string& path) {
    const int width = static_cast<int>(kColumns * kUnit);
    const int worldHeight = static_cast<int>((kRows + kSurfaceUnits) * kUnit);
    constexpr float kCloseUnit = 96.0f;
    const int closeHeight = static_cast<int>(4.6f * kCloseUnit);
    Bitmap b(width, worldHeight + 240 + closeHeight, {30, 26, 24, 255});
    const View v{{width * 0.5f, kSurfaceUnits * kUnit}, kUnit};

    // The surface, back to front.
    Draw(b, v, "sky", {0.0f, 0.0f}, 0.0f, Color::White(), 2.5f);
    for (float x = -16.0f; x <= 16.0f; x += 8.0f)
        Draw(b, v, "hills", {x, 0.0f});
    Draw(b, v, "headframe", {0.0f, 0.0f});
    DrawConveyor(b, v, 0);
    Draw(b, v, "BoxLvlCompleted", {5.0f, 0.42f});
    Draw(b, v, "dynamite", {-5.5f, 0.24f});

    // The field: dug cells show the tunnel wall, some cells are worn down.
    struct Wear {
        int column, row, stage;
    };
    const Wear worn[] = {{8, 9, 3},  {10, 8, 2}, {6, 4, 1},   {12, 6, 2},
                         {13, 9, 3}, {8, 10, 1}, {16, 10, 2}, {10, 2, 1}};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const char k = kField[row][static_cast<size_t>(column)];
            const Vector2 at = Cell(column, row);
            if (k == '.') {
                Draw(b, v, "tunnel", at);
                continue;
            }
            int stage = 0;
            for (const Wear& w : worn)
                if (w.column == column && w.row == row) stage = w.stage;
            const float tint = 1.0f - 0.5f * static_cast<float>(stage) / 3.0f;
            Draw(b, v, kKinds.at(k), at, 0.0f, {tint, tint, tint, 1.0f});
            if (stage > 0) Draw(b, v, "crack_" + std::to_string(stage), at);
        }
    }
    for (float x = -9.0f; x <= 9.0f; x += 1.0f)
        Draw(b, v, "grass", {x, 0.0f});
    DrawTrack(b, v, -9.0f, 9.0f, -0.75f, 0.5f, 0.0f, 7.4f);

    // Pieces lying in the tunnels and rising up the shaft.
    struct Piece {
        const char* name;
        float x, y, degrees;
    };
    const Piece pieces[] = {{"ore_Gold", 1.7f, -10.83f, 10},       {"ore_Coal", 2.1f, -10.83f, 40},
                            {"ore_Stone", 2.5f, -10.83f, 0},       {"ore_Diamond", 3.0f, -10.83f, 15},
                            {"ore_Dirt", 3.4f, -10.83f, 70},       {"ore_Iron", 1.2f, -9.83f, 5},
                            {"ore_RedStone", 3.8f, -10.83f, 0},    {"ore_GreenStone", 4.3f, -10.83f, 30},
                            {"ore_PinkDiamond", 4.8f, -10.83f, 0}, {"ore_BlueDiamond", 5.3f, -10.83f, 20},
                            {"ore_BigStone", 5.8f, -10.83f, 0},    {"ore_BigCoal", 6.2f, -10.5f, 50},
                            {"ore_BigIron", -0.2f, -2.5f, 30},     {"ore_Gold", 0.15f, -3.0f, 60},
                            {"ore_Dirt", -0.1f, -3.5f, 10}};
    for (const Piece& p : pieces)
        Draw(b, v, p.name, {p.x, p.y}, p.degrees);

    DrawDrill(b, v, {-1.0f, -9.55f}, 25.0f);
    DrawVacuum(b, v, {-2.0f, -5.0f});
    DrawJackhammer(b, v, {0.0f, -1.3f}, 0.0f);
    DrawJackhammer(b, v, {3.0f, -3.6f}, 0.0f);
    DrawInterface(b, worldHeight);

    // The close-up: the conveyor loading a full wagon, a second wagon coming out of the depot.
    const int closeTop = worldHeight + 240;
    const View close{{width * 0.62f, static_cast<float>(closeTop) + 3.9f * kCloseUnit}, kCloseUnit};
    Bitmap strip(width, closeHeight, {30, 26, 24, 255});
    const View inStrip{{close.origin.x, close.origin.y - static_cast<float>(closeTop)}, kCloseUnit};
    Draw(strip, inStrip, "sky", {0.0f, -1.0f}, 0.0f, Color::White(), 2.5f);
    for (float x = -16.0f; x <= 16.0f; x += 8.0f)
        Draw(strip, inStrip, "hills", {x, 0.0f});
    Draw(strip, inStrip, "headframe", {0.0f, 0.0f});
    DrawConveyor(strip, inStrip, 2);
    for (float x = -6.0f; x <= 3.0f; x += 1.0f)
        Draw(strip, inStrip, "grass", {x, -0.05f});
    DrawTrack(strip, inStrip, -6.0f, 3.0f, -0.75f, 1.0f, 15.0f, 5.6f);
    for (int y = 0; y < closeHeight; ++y)
        for (int x = 0; x < width; ++x)
            b.at(x, closeTop + y) = strip.at(x, y);
    return b.SavePng(path);
}

} // namespace artsheet
