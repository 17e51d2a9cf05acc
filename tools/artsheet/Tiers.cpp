// The tiers' close-up. A portrait window of 540 x 960 shows 16 units down the screen, 60 pixels a unit; a
// phone twice that size, 120. At those sizes a shovel is 43 or 86 pixels across and the bit 15 or 30, so
// those rows show whether the tiers still tell apart; the enlarged rows show the painting itself.
#include "Tiers.h"

#include "Compose.h"
#include "TinyFont.h"

#include "engine/render/Sprite.h"

#include <cstdio>
#include <string>

namespace artsheet {

namespace {

using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::Vector2;

constexpr int kWidth = 1500;
constexpr int kMargin = 16;
const engine::Rgba kText{230, 230, 230, 255};

void Draw(Bitmap& b, const View& v, const std::string& name, Vector2 at, float degrees = 0.0f) {
    if (const Sprite* s = SpriteLibrary::Find(name))
        DrawSprite(b, *s, v, at, degrees);
    else
        std::fprintf(stderr, "tiers: no sprite %s\n", name.c_str());
}

// The tunnel wall behind a band of the picture, `rows` pixels high from `top`, at the view's scale.
void Wall(Bitmap& b, int top, int rows, float pixelsPerUnit) {
    const Sprite* tunnel = SpriteLibrary::Find("tunnel");
    if (!tunnel) return;
    const View v{{0.0f, static_cast<float>(top)}, pixelsPerUnit};
    const float across = static_cast<float>(kWidth) / pixelsPerUnit,
                down = static_cast<float>(rows) / pixelsPerUnit;
    for (float y = 0.5f; y < down + 0.5f; y += 1.0f)
        for (float x = 0.5f; x < across + 0.5f; x += 1.0f)
            DrawSprite(b, *tunnel, v, {x, -y});
    for (int y = top + rows; y < top + rows + 2; ++y)
        for (int x = 0; x < kWidth; ++x)
            b.Set(x, y, {34, 36, 42, 255});
}

// The drill as the prefab draws it, every slot holding the same tier.
void Drill(Bitmap& b, const View& v, Vector2 at, int tier, float degrees) {
    Draw(b, v, "drill_head", at, degrees);
    for (int i = 0; i < 4; ++i)
        Draw(b, v, "shovel_" + std::to_string(tier), at, degrees + 90.0f * static_cast<float>(i));
    Draw(b, v, "drill_body", at, degrees);
}

// The jackhammer with its bit pumped `out` below rest.
void Hammer(Bitmap& b, const View& v, Vector2 at, int tier, float out) {
    Draw(b, v, "jackhammer_bit_" + std::to_string(tier), at + Vector2(0.0f, -0.8f - out));
    Draw(b, v, "jackhammer", at);
    Draw(b, v, "drill_body", at);
}

// One band of drills (five tiers, each upright and, unless enlarged, turned too) at `ppu`; returns the
// band's bottom.
int DrillBand(Bitmap& b, int top, float ppu) {
    const bool turned = ppu < 200.0f;
    const float unitsHigh = 1.1f;
    const int rows = static_cast<int>(unitsHigh * ppu) + 20;
    Wall(b, top, rows, ppu);
    const View v{{kMargin + ppu * 0.6f, static_cast<float>(top) + 10.0f + ppu * 0.55f}, ppu};
    for (int tier = 1; tier <= 5; ++tier) {
        const float x = static_cast<float>(tier - 1) * (turned ? 2.1f : 1.05f);
        Drill(b, v, {x, 0.0f}, tier, 0.0f);
        if (turned) Drill(b, v, {x + 0.95f, 0.0f}, tier, 30.0f);
        DrawText(b, static_cast<int>(v.origin.x + (x - 0.4f) * ppu), top + 2,
                 "SHOVEL_" + std::to_string(tier), kText);
    }
    char label[64];
    std::snprintf(label, sizeof label, "%.0f PX A UNIT", static_cast<double>(ppu));
    DrawText(b, kWidth - 170, top + rows - 16, label, kText);
    return top + rows + 2;
}

// One band of jackhammers (six tiers, pumped out and at rest) at `ppu`; returns the band's bottom.
int HammerBand(Bitmap& b, int top, float ppu) {
    const float unitsHigh = 1.75f;
    const int rows = static_cast<int>(unitsHigh * ppu) + 24;
    Wall(b, top, rows, ppu);
    const View v{{kMargin + ppu * 0.3f, static_cast<float>(top) + 18.0f + ppu * 0.3f}, ppu};
    for (int tier = 1; tier <= 6; ++tier) {
        const float x = static_cast<float>(tier - 1) * 1.15f;
        Hammer(b, v, {x, 0.0f}, tier, 0.45f);
        Hammer(b, v, {x + 0.5f, 0.0f}, tier, 0.0f);
        DrawText(b, static_cast<int>(v.origin.x + (x - 0.25f) * ppu), top + 2, "BIT_" + std::to_string(tier),
                 kText);
    }
    char label[64];
    std::snprintf(label, sizeof label, "%.0f PX A UNIT", static_cast<double>(ppu));
    DrawText(b, kWidth - 170, top + rows - 16, label, kText);
    return top + rows + 2;
}

// The bits alone, enlarged: the tips and their outlines' shapes side by side.
int BitBand(Bitmap& b, int top, float ppu) {
    const int rows = static_cast<int>(1.05f * ppu) + 24;
    Wall(b, top, rows, ppu);
    const View v{{kMargin + ppu * 0.2f, static_cast<float>(top) + 20.0f + ppu * 0.8f}, ppu};
    for (int tier = 1; tier <= 6; ++tier) {
        const float x = static_cast<float>(tier - 1) * 0.45f;
        Draw(b, v, "jackhammer_bit_" + std::to_string(tier), {x, 0.0f});
        DrawText(b, static_cast<int>(v.origin.x + (x - 0.12f) * ppu), top + 2, "BIT_" + std::to_string(tier),
                 kText);
    }
    return top + rows + 2;
}

// The panels' pictures and icons, each on a tinted button or a card as a panel would show them.
int PanelBand(Bitmap& b, int top) {
    const Color card{0.98f, 0.93f, 0.82f, 1.0f}, blue{0.3f, 0.6f, 1.0f, 1.0f},
        green{0.35f, 0.85f, 0.35f, 1.0f}, orange{1.0f, 0.55f, 0.15f, 1.0f}, red{0.95f, 0.3f, 0.3f, 1.0f};
    const Sprite* panel = SpriteLibrary::Find("ui_panel");
    const Sprite* round = SpriteLibrary::Find("ui_round");
    int y = top + 10;
    for (int size : {96, 160}) {
        for (const char* prefix : {"cell_", "hammer_"}) {
            const bool cells = prefix[0] == 'c';
            int x = kMargin;
            if (panel) DrawStretched(b, *panel, x - 8, y - 8, 6 * (size + 8) + 8, size + 16, card);
            for (int tier = cells ? 0 : 1; tier <= (cells ? 5 : 6); ++tier) {
                if (const Sprite* s = SpriteLibrary::Find(prefix + std::to_string(tier)))
                    DrawStretched(b, *s, x, y, size, size);
                else
                    std::fprintf(stderr, "tiers: no sprite %s%d\n", prefix, tier);
                x += size + 8;
            }
            y += size + 24;
        }
    }
    const char* icons[] = {"icon_shop",          "icon_cells", "icon_hammer_up", "icon_engine", "icon_rope",
                           "icon_hammer_engine", "icon_cart",  "icon_ad",        "icon_lock",   "icon_close"};
    const Color tints[] = {orange, blue, orange, blue, blue, green, blue, orange, red, red};
    for (int size : {48, 96}) {
        int x = kMargin;
        for (size_t i = 0; i < std::size(icons); ++i) {
            const int button = size * 4 / 3;
            if (round) DrawStretched(b, *round, x, y, button, button, tints[i]);
            if (const Sprite* s = SpriteLibrary::Find(icons[i]))
                DrawStretched(b, *s, x + (button - size) / 2, y + (button - size) / 2 - size / 16, size,
                              size);
            else
                std::fprintf(stderr, "tiers: no sprite %s\n", icons[i]);
            x += button + 10;
        }
        y += size * 4 / 3 + 14;
    }
    return y;
}

} // namespace

bool WriteTiers(const std::string& path) {
    Bitmap b(kWidth, 3600, {34, 36, 42, 255});
    int y = 0;
    for (float ppu : {60.0f, 120.0f, 240.0f})
        y = DrillBand(b, y, ppu);
    y = HammerBand(b, y, 60.0f);
    y = HammerBand(b, y, 120.0f);
    y = BitBand(b, y, 360.0f);
    y = PanelBand(b, y);
    Bitmap out(kWidth, y + kMargin, {34, 36, 42, 255});
    for (int j = 0; j < out.height() && j < b.height(); ++j)
        for (int i = 0; i < kWidth; ++i)
            out.at(i, j) = b.at(i, j);
    return out.SavePng(path);
}

} // namespace artsheet
