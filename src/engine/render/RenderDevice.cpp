// The renderer's caches: sprite textures (uploaded once per change), fonts and text pictures.
#include "engine/render/RenderDevice.h"

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextPainter.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace render {

// Keeps the device's SDL resources between frames, so a draw call looks a picture up instead of
// building it again. Texture and Text return the cached entry when its key still matches, and
// otherwise create it on the current renderer; Text gets its font through Font, which starts
// SDL_ttf on first use. The frame counter stamps each text picture as it is used, and
// DropUnusedTexts compares against that stamp. Textures belong to the renderer that made them, so
// DestroyTextures has to run before that renderer is destroyed.
uint32_t ToArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

SDL_Color ToSdl(const Color& c) {
    const Rgba v = Rgba::From(c);
    return {v.r, v.g, v.b, v.a};
}

// Empties the map along with the textures, so no chunk is left holding a destroyed pointer. The
// grid's owner, cellPixels and bounds keep their values.
void GridCache::DropChunks() {
    for (auto& [key, chunk] : chunks)
        if (chunk.texture) SDL_DestroyTexture(chunk.texture);
    chunks.clear();
}

// The tint stays on the texture until the next call. Cached textures are shared between draws, so
// one draw's tint carries into the next unless it is set again. White with full alpha (255 in all
// four) leaves the picture as it is.
void SetTint(SDL_Texture* texture, const Color& c) {
    const Rgba v = Rgba::From(c);
    SDL_SetTextureColorMod(texture, v.r, v.g, v.b);
    SDL_SetTextureAlphaMod(texture, v.a);
}

} // namespace render

// The order matters: textures go before their renderer, fonts close before TTF_Quit, and the
// renderer goes before the surface it draws into. The video subsystem is shut down only if this
// device owns it.
RenderSystem::Device::~Device() {
    DestroyTextures();
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (ttfReady) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Fonts and scaledTiles stay, since they are plain memory not tied to a renderer; the textures
// dropped here are made again when next asked for.
void RenderSystem::Device::DestroyTextures() {
    for (auto& [name, t] : sprites)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites.clear();
    for (auto& [key, t] : texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts.clear();
    for (auto& grid : grids) grid.DropChunks();
    grids.clear();
}

SDL_Texture* RenderSystem::Device::Texture(std::string_view name, const Sprite** spriteOut) {
    const Sprite* sprite = SpriteLibrary::Find(name);
    // Written before the early return, so the caller's pointer becomes null for an unknown name
    // rather than keeping an old value.
    if (spriteOut) *spriteOut = sprite;
    if (!sprite) return nullptr;
    const uint64_t generation = SpriteLibrary::GenerationOf(name);
    auto it = sprites.find(name);
    if (it != sprites.end() && it->second.generation == generation) return it->second.texture;
    if (it == sprites.end()) it = sprites.emplace(std::string(name), render::SpriteTexture{}).first;
    render::SpriteTexture& entry = it->second;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    const Bitmap& bmp = sprite->pixels;
    entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      bmp.width(), bmp.height());
    // Recorded even when creation failed: later calls then return the cached nullptr without
    // trying or warning again until the sprite's generation changes.
    entry.generation = generation;
    if (!entry.texture) {
        Debug::LogWarning("sprite '" + std::string(name) + "': no texture: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> argb(bmp.pixels().size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const Rgba& p = bmp.pixels()[i];
        argb[i] = render::ToArgb(p.r, p.g, p.b, p.a);
    }
    // The last argument is the length of a row in bytes: four for each ARGB pixel, so a sprite 16
    // wide has rows of 64.
    SDL_UpdateTexture(entry.texture, nullptr, argb.data(), bmp.width() * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry.texture;
}

TTF_Font* RenderSystem::Device::Font(int pixels, bool bold, int outline) {
    if (!ttfReady) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            if (!fontWarned) Debug::LogWarning(std::string("no text: ") + TTF_GetError());
            fontWarned = true;
            return nullptr;
        }
        ttfReady = true;
    }
    const auto key = std::make_tuple(pixels, bold, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string path = GameFontPath(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    // A failed open is not stored in fonts, so the next call tries again, while fontWarned keeps
    // the log to one warning.
    if (!font) {
        if (!fontWarned)
            Debug::LogWarning("no text: DejaVu Sans was not found (install fonts-dejavu-core, or set "
                              "DRILLVILLE_FONT_DIR)");
        fontWarned = true;
        return nullptr;
    }
    // The outline is a setting of the font object itself, which is why it is part of the cache
    // key: each outline width has its own TTF_Font.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts[key] = font;
    return font;
}

render::TextTexture* RenderSystem::Device::Text(const std::string& text, int pixels, bool bold, int outline,
                                                int wrapWidth, int align, RenderStats& stats) {
    if (text.empty() || pixels <= 0) return nullptr;
    // Everything that shapes the picture goes into the key, with the text last so that a colon
    // inside it cannot blur the fields. "Gold" at 24 pixels, bold, outline 2, wrap 300, align 1
    // gives "24b2:300:1:Gold". Colour is left out.
    std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(outline) + ":" +
                      std::to_string(wrapWidth) + ":" + std::to_string(align) + ":" + text;
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixels, bold, outline);
    if (!font) return nullptr;
    // Set before each rendering because the cached font is shared by texts with different
    // alignments.
    TTF_SetFontWrappedAlign(font, align);
    // Rendered in white so that a tint can give it any colour. A wrap width of 0 breaks lines only
    // at newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    render::TextTexture entry{texture, s->w, s->h, frame};
    SDL_FreeSurface(s);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats.textsRendered;
    // The pointer refers to the map's own entry. Adding other texts does not move it, but it dies
    // when DropUnusedTexts or DestroyTextures removes the entry.
    return &(texts[key] = entry);
}

void RenderSystem::Device::DropUnusedTexts() {
    // Counters and timers change their text every frame; pictures unused for 3 s (at 60 frames a second)
    // go, so the cache stays small.
    for (auto it = texts.begin(); it != texts.end();) {
        // A picture last used in frame 100 survives frame 280 (180 is not over the limit) and goes
        // in frame 281.
        if (frame - it->second.lastUsed > 180) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
