#pragma once
// TextPainter: writes text into a Bitmap with the game's font (DejaVu Sans), without a renderer or a
// window: charts and other pictures made by tools and reports. Without the font it draws nothing and
// says so once (a warning).

#include "engine/render/Bitmap.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The font file the game draws its text with: DejaVu Sans (bold or regular) from $DRILLVILLE_FONT_DIR or
// the system's fonts (Debian's fonts-dejavu-core); empty when neither has it.
std::string GameFontPath(bool bold);

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Whether text can be drawn at all (the font library started and the font was found).
    bool ready();

    // The size in pixels of one line of `text` (UTF-8) at `pixels` high; {0, 0} without the font.
    std::pair<int, int> Measure(std::string_view text, int pixels, bool bold = false);
    // The line as its own picture: the text in `color` on clear pixels; empty without the font.
    Bitmap Render(std::string_view text, int pixels, Rgba color, bool bold = false);
    // Paints the line with its top-left at (x, y); returns its width.
    int Draw(Bitmap& target, int x, int y, std::string_view text, int pixels, Rgba color, bool bold = false);

private:
    struct Font;
    Font* FontFor(int pixels, bool bold);

    bool started_ = false;
    bool warned_ = false;
    std::map<std::pair<int, bool>, Font*> fonts_;
};

// Paints `picture` over `target` with its top-left at (x, y), blending by the picture's alpha.
void BlendBitmap(Bitmap& target, const Bitmap& picture, int x, int y);
// The picture turned a quarter turn anticlockwise (a line of text then reads upwards).
Bitmap RotateLeft(const Bitmap& picture);

} // namespace engine
