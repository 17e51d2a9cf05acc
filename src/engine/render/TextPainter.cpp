// Text into bitmaps through SDL_ttf: each line is rendered blended, then copied pixel by pixel.
#include "engine/render/TextPainter.h"

#include "engine/core/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {

std::string GameFontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> dirs;
    // The variable's folder is searched before the system one; set but empty counts as unset.
    if (const char* env = std::getenv("DRILLVILLE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (const std::string& dir : dirs) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::path(dir) / file;
        // With an error_code, a folder that cannot be read counts as not found instead of
        // throwing.
        if (std::filesystem::exists(path, ec)) return path.string();
    }
    return {};
}

struct TextPainter::Font {
    TTF_Font* font = nullptr;
};

TextPainter::TextPainter() {
    // The library counts its starts: the renderer's own fonts are not disturbed.
    started_ = TTF_Init() == 0;
}

// Fonts are closed before TTF_Quit, since they need the library running. An entry whose file
// failed to open holds a null font.
TextPainter::~TextPainter() {
    for (auto& [key, font] : fonts_) {
        if (font->font) TTF_CloseFont(font->font);
        delete font;
    }
    if (started_) TTF_Quit();
}

// Tries the regular face at size 12, which stays cached and may log the one warning.
bool TextPainter::ready() {
    return FontFor(12, false) != nullptr;
}

// Opens each size and weight once and keeps it until the painter is destroyed. Both ways of
// failing share warned_, so one painter warns at most once.
TextPainter::Font* TextPainter::FontFor(int pixels, bool bold) {
    if (!started_) {
        if (!warned_) Debug::LogWarning(std::string("no text in the pictures: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    const std::pair<int, bool> key{pixels, bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second->font ? it->second : nullptr;
    auto* font = new Font;
    const std::string path = GameFontPath(bold);
    font->font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    // Stored even when opening failed, so later calls for this key return nullptr without
    // searching the disk again.
    fonts_[key] = font;
    if (!font->font) {
        if (!warned_)
            Debug::LogWarning(
                "no text in the pictures: DejaVu Sans was not found (install fonts-dejavu-core, "
                "or set DRILLVILLE_FONT_DIR)");
        warned_ = true;
        return nullptr;
    }
    return font;
}

std::pair<int, int> TextPainter::Measure(std::string_view text, int pixels, bool bold) {
    Font* font = FontFor(pixels, bold);
    if (!font || text.empty()) return {0, 0};
    int w = 0;
    int h = 0;
    // The string copy supplies the terminating zero that SDL_ttf needs and a string_view may lack.
    if (TTF_SizeUTF8(font->font, std::string(text).c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

Bitmap TextPainter::Render(std::string_view text, int pixels, Rgba color, bool bold) {
    Font* font = FontFor(pixels, bold);
    if (!font || text.empty()) return {};
    // Rendered at full alpha; color.a is applied once, in the pixel loop below.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font->font, std::string(text).c_str(),
                                                   SDL_Color{color.r, color.g, color.b, 255});
    if (!rendered) return {};
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so p[3] below is alpha.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return {};
    Bitmap picture(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond width times 4 bytes.
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * 4;
            // Only the glyph's coverage is read from the surface. Coverage 128 with color.a 128
            // gives 128 * 128 / 255 = 64.
            picture.at(x, y) = {color.r, color.g, color.b, static_cast<uint8_t>(p[3] * color.a / 255)};
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return picture;
}

int TextPainter::Draw(Bitmap& target, int x, int y, std::string_view text, int pixels, Rgba color,
                      bool bold) {
    const Bitmap picture = Render(text, pixels, color, bold);
    BlendBitmap(target, picture, x, y);
    return picture.width();
}

void BlendBitmap(Bitmap& target, const Bitmap& picture, int x, int y) {
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const Rgba p = picture.at(px, py);
            // Clear pixels, most of a text picture's background, would change nothing, so they
            // skip the blend.
            if (p.a == 0) continue;
            target.Blend(x + px, y + py, p.ToColor());
        }
}

// Width and height swap, and the right end of a row goes to the top. In a 3 x 2 picture, pixel (2,
// 0) lands at (0, 0) and (0, 0) at (0, 2).
Bitmap RotateLeft(const Bitmap& picture) {
    Bitmap turned(picture.height(), picture.width());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            turned.at(y, picture.width() - 1 - x) = picture.at(x, y);
    return turned;
}

} // namespace engine
