#pragma once
// The SDL side of the RenderSystem, shared by its drawing files (engine-internal; nothing outside
// src/engine/render includes this): the renderer, the sprite textures, the text cache and the tile grids'
// chunk caches.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <tuple>
#include <vector>

namespace engine {

struct Sprite;
struct Mesh;
class Camera;
class ParticleSystem;
class TilemapRenderer;
class TileBase;

namespace render {

// Sprite textures, uploaded on first use and again when the sprite changes.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
};

// Text pictures, kept while they are drawn and dropped a few seconds after their last use.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int64_t lastUsed = 0;
};

struct TileChunk {
    SDL_Texture* texture = nullptr;
    int cellPixels = 0;
    bool opaque = false;
    uint64_t seenVersion = 0;
    // What each cell showed when last composed, to find the cells that changed.
    std::vector<const TileBase*> tiles;
    std::vector<uint32_t> tints;
    std::vector<uint32_t> pixels; // ARGB, rows top first
};

struct GridCache {
    Ref<TilemapRenderer> owner;
    int cellPixels = 0;
    std::tuple<int, int, int, int> bounds{0, 0, 0, 0};
    std::map<std::pair<int, int>, TileChunk> chunks;

    // Destroys the chunks' textures and forgets them.
    void DropChunks();
};

// Where the world lands on the screen this frame.
struct View {
    float pixelsPerUnit = 1.0f;
    Vector2 camera{0.0f};
    float width = 0.0f;
    float height = 0.0f;
    SDL_FPoint ToScreen(Vector2 world) const {
        return {width * 0.5f + (world.x - camera.x) * pixelsPerUnit,
                height * 0.5f - (world.y - camera.y) * pixelsPerUnit};
    }
    // The world rect seen (min corner, max corner).
    Vector2 Min() const { return camera - Vector2(width, height) * (0.5f / pixelsPerUnit); }
    Vector2 Max() const { return camera + Vector2(width, height) * (0.5f / pixelsPerUnit); }
};

// A mesh's box in its own space, kept while the mesh is drawn (holding the mesh keeps its address from
// being reused by another while the entry lives).
struct MeshBounds {
    std::shared_ptr<const Mesh> mesh;
    Vector3 centre{0.0f};
    Vector3 half{0.0f};
};

// The mesh pass's buffers, kept from frame to frame so a steady frame allocates nothing.
struct MeshScratch {
    std::vector<Vector3> corners;    // one mesh's corners in the camera's frame
    std::vector<uint16_t> outcodes;  // which planes each corner lies outside
    std::vector<SDL_Vertex> vertices; // three per triangle to draw
    std::vector<int> indices;
    std::vector<std::pair<float, int>> order; // (distance, triangle), sorted far to near
    std::unordered_map<const Mesh*, MeshBounds> bounds;
};

uint32_t ToArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
SDL_Color ToSdl(const Color& c);
// Multiplies the texture's drawing by the colour (and its alpha).
void SetTint(SDL_Texture* texture, const Color& c);

} // namespace render

struct RenderSystem::Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // headless target
    bool ownsSdlVideo = false;
    int64_t frame = 0;

    std::map<std::string, render::SpriteTexture, std::less<>> sprites;
    // Tile pictures scaled to a cell size, ARGB: (sprite, cell pixels) -> pixels.
    std::map<std::pair<std::string, int>, std::vector<uint32_t>> scaledTiles;
    std::vector<render::GridCache> grids;
    render::MeshScratch meshes;

    // Text.
    bool ttfReady = false;
    bool fontWarned = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts; // (pixel size, bold, outline)
    std::map<std::string, render::TextTexture> texts;

    ~Device();
    // The sprite's texture and facts; nullptr when there is no such sprite.
    SDL_Texture* Texture(std::string_view name, const Sprite** sprite);
    TTF_Font* Font(int pixels, bool bold, int outline);
    // A cached picture of `text`; nullptr when there is none to draw (empty, no font).
    render::TextTexture* Text(const std::string& text, int pixels, bool bold, int outline, int wrapWidth,
                              int align, RenderStats& stats);
    void DropUnusedTexts();
    void DestroyTextures();
};

namespace render {
// The drawing passes, each in its own file. The world pass draws the main camera's view (and calls the
// tile pass for grids); the interface pass draws the canvases over it.
void DrawWorld(RenderSystem::Device& d, RenderStats& stats);
void DrawTilemap(RenderSystem::Device& d, TilemapRenderer& renderer, const View& view, RenderStats& stats);
void DrawUi(RenderSystem::Device& d, RenderStats& stats);
// A perspective camera's world: the meshes of the loaded scenes.
void DrawMeshes(RenderSystem::Device& d, const Camera& camera, RenderStats& stats);
// A particle effect's live particles where the view puts their positions.
void DrawParticles(RenderSystem::Device& d, ParticleSystem& ps, const View& view, RenderStats& stats);
} // namespace render

} // namespace engine
