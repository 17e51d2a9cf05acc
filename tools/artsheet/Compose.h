#pragma once
// Drawing sprites onto a picture the way the game shows them: placed by pivot in a world view, turned,
// scaled and tinted, or stretched over an interface rectangle with their nine-slice border.

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace artsheet {

// World point (0, 0) lands on pixel `origin`; y points up in the world and down in the picture.
struct View {
    engine::Vector2 origin{0.0f};
    float pixelsPerUnit = 32.0f;
};

// A checkerboard (to show transparency).
void Checker(engine::Bitmap& target, int x, int y, int w, int h, int cell = 8);
// The sprite with its pivot on `at`, turned `degrees` anticlockwise, multiplied by `tint`.
void DrawSprite(engine::Bitmap& target, const engine::Sprite& sprite, const View& view, engine::Vector2 at,
                float degrees = 0.0f, engine::Color tint = engine::Color::White(), float scale = 1.0f);
// The sprite enlarged `zoom` times, top-left at (x, y), pixels kept sharp.
void Blit(engine::Bitmap& target, const engine::Sprite& sprite, int x, int y, int zoom);
// The sprite stretched over the rectangle, nine-sliced when it has a border.
void DrawStretched(engine::Bitmap& target, const engine::Sprite& sprite, int x, int y, int w, int h,
                   engine::Color tint = engine::Color::White());

} // namespace artsheet
