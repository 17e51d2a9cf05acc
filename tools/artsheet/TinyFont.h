#pragma once
// A 3 x 5 pixel font for the contact sheet's labels (capitals, digits and the underscore).

#include "engine/render/Bitmap.h"

#include <string_view>

namespace artsheet {

// Writes text with its top-left at (x, y), each font pixel `scale` bitmap pixels; returns the width.
int DrawText(engine::Bitmap& target, int x, int y, std::string_view text, engine::Rgba color, int scale = 2);
int TextWidth(std::string_view text, int scale = 2);

} // namespace artsheet
