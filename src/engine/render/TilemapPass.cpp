// Tile grids drawn in chunks of 16 x 16 cells: each chunk is composed once on the CPU (tile pictures
// scaled to the cell size, times the cell's tint, with cracks over worn cells) into a texture, and only the
// cells that changed since are composed again. Drawing a grid is then a handful of texture copies, which
// keeps a full field cheap even in the software renderer. Only chunks the camera sees are touched.
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr int kChunk = 16;

uint32_t PackTint(const Color& c) {
    const Rgba v = Rgba::From(c);
    return ToArgb(v.r, v.g, v.b, v.a);
}

// A sprite's picture resampled to cell x cell pixels (box filter when shrinking), ARGB; empty when the
// sprite does not exist.
const std::vector<uint32_t>& ScaledTile(RenderSystem::Device& d, const std::string& name, int cell) {
    auto key = std::make_pair(name, cell);
    auto it = d.scaledTiles.find(key);
    if (it != d.scaledTiles.end()) return it->second;
    std::vector<uint32_t>& out = d.scaledTiles[key];
    const Sprite* sprite = SpriteLibrary::Find(name);
    if (!sprite) return out;
    const Bitmap& src = sprite->pixels;
    out.resize(static_cast<size_t>(cell) * static_cast<size_t>(cell));
    const float sx = static_cast<float>(src.width()) / static_cast<float>(cell);
    const float sy = static_cast<float>(src.height()) / static_cast<float>(cell);
    for (int y = 0; y < cell; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        const int y1 = std::max(y0 + 1, static_cast<int>(std::floor((y + 1) * sy)));
        for (int x = 0; x < cell; ++x) {
            const int x0 = static_cast<int>(std::floor(x * sx));
            const int x1 = std::max(x0 + 1, static_cast<int>(std::floor((x + 1) * sx)));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = y0; yy < std::min(y1, src.height()); ++yy)
                for (int xx = x0; xx < std::min(x1, src.width()); ++xx) {
                    const Rgba& p = src.at(xx, yy);
                    const float pa = p.a / 255.0f;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    ++n;
                }
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            out[static_cast<size_t>(y) * static_cast<size_t>(cell) + static_cast<size_t>(x)] =
                ToArgb(static_cast<uint8_t>(r * inv), static_cast<uint8_t>(g * inv),
                       static_cast<uint8_t>(b * inv), static_cast<uint8_t>(n ? a / n * 255.0f : 0));
        }
    }
    return out;
}

// The crack picture for a cell of this tint, or nullptr when it shows none.
const std::string* DamageSprite(const TilemapRenderer& r, uint32_t tint) {
    if (r.damageSprites.empty()) return nullptr;
    const int v = static_cast<int>(std::max({(tint >> 16) & 255u, (tint >> 8) & 255u, tint & 255u}));
    if (v >= 250) return nullptr;
    // From just under white (the first picture) to half as bright (the last).
    const float wear = std::clamp((255.0f - v) / 127.5f, 0.0f, 1.0f);
    const size_t n = r.damageSprites.size();
    const size_t i = std::min(n - 1, static_cast<size_t>(wear * static_cast<float>(n)));
    return &r.damageSprites[i];
}

// Paints one cell of a chunk into its pixels.
void ComposeCell(RenderSystem::Device& d, const TilemapRenderer& r, TileChunk& chunk, int cx, int cy,
                 const TileBase* tile, uint32_t tint, bool inside) {
    const int cell = chunk.cellPixels;
    const int stride = kChunk * cell;
    // Row 0 of the texture is the chunk's top row of cells.
    const int top = (kChunk - 1 - cy) * cell;
    const int left = cx * cell;
    const std::vector<uint32_t>* picture = nullptr;
    if (tile)
        picture = &ScaledTile(d, tile->sprite, cell);
    else if (inside && !r.emptySprite.empty())
        picture = &ScaledTile(d, r.emptySprite, cell);
    const std::vector<uint32_t>* crack = nullptr;
    if (tile)
        if (const std::string* name = DamageSprite(r, tint)) crack = &ScaledTile(d, *name, cell);
    if (crack && crack->empty()) crack = nullptr;
    const uint32_t tr = tile ? (tint >> 16) & 255u : 255u, tg = tile ? (tint >> 8) & 255u : 255u,
                   tb = tile ? tint & 255u : 255u;
    auto rowAt = [&](int y) {
        return &chunk.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(stride) + static_cast<size_t>(left)];
    };
    if (!picture || picture->empty()) {
        for (int y = 0; y < cell; ++y) std::fill(rowAt(y), rowAt(y) + cell, 0u);
        return;
    }
    for (int y = 0; y < cell; ++y) {
        uint32_t* row = rowAt(y);
        for (int x = 0; x < cell; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(cell) + static_cast<size_t>(x);
            const uint32_t p = (*picture)[i];
            uint32_t a = p >> 24, rr = ((p >> 16) & 255u) * tr / 255u, gg = ((p >> 8) & 255u) * tg / 255u,
                     bb = (p & 255u) * tb / 255u;
            if (crack) {
                const uint32_t c = (*crack)[i];
                const uint32_t ca = c >> 24;
                rr = (((c >> 16) & 255u) * ca + rr * (255u - ca)) / 255u;
                gg = (((c >> 8) & 255u) * ca + gg * (255u - ca)) / 255u;
                bb = ((c & 255u) * ca + bb * (255u - ca)) / 255u;
            }
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
}

GridCache& CacheFor(RenderSystem::Device& d, TilemapRenderer& r) {
    std::erase_if(d.grids, [&](GridCache& g) {
        if (g.owner) return false;
        g.DropChunks();
        return true;
    });
    for (GridCache& g : d.grids)
        if (g.owner.Get() == &r) return g;
    d.grids.push_back({});
    d.grids.back().owner = &r;
    return d.grids.back();
}

} // namespace

void DrawTilemap(RenderSystem::Device& d, TilemapRenderer& r, const View& view, RenderStats& stats) {
    Tilemap* map = r.gameObject()->GetComponent<Tilemap>();
    if (!map || !map->isActiveAndEnabled()) return;
    GridCache& cache = CacheFor(d, r);
    const Vector2 cellSize(map->cellSize.x, map->cellSize.y);
    const int cell = std::clamp(static_cast<int>(std::lround(view.pixelsPerUnit * cellSize.y)), 2, 96);
    const BoundsInt b = map->cellBounds();
    const auto bounds = std::make_tuple(b.xMin(), b.yMin(), b.xMax(), b.yMax());
    if (cache.cellPixels != cell || cache.bounds != bounds) {
        cache.DropChunks();
        cache.cellPixels = cell;
        cache.bounds = bounds;
    }
    if (b.empty()) return;

    // The cells the camera sees, in grid cells; the grid's origin is the corner of cell (0, 0).
    const Vector3 origin = map->CellToWorld({0, 0, 0});
    const Vector2 lo = (view.Min() - Vector2(origin)) / cellSize;
    const Vector2 hi = (view.Max() - Vector2(origin)) / cellSize;
    const int x0 = std::max(b.xMin(), static_cast<int>(std::floor(lo.x)));
    const int x1 = std::min(b.xMax() - 1, static_cast<int>(std::floor(hi.x)));
    const int y0 = std::max(b.yMin(), static_cast<int>(std::floor(lo.y)));
    const int y1 = std::min(b.yMax() - 1, static_cast<int>(std::floor(hi.y)));
    if (x0 > x1 || y0 > y1) return;
    auto chunkOf = [](int v) { return static_cast<int>(std::floor(static_cast<float>(v) / kChunk)); };

    for (int ky = chunkOf(y0); ky <= chunkOf(y1); ++ky) {
        for (int kx = chunkOf(x0); kx <= chunkOf(x1); ++kx) {
            TileChunk& chunk = cache.chunks[{kx, ky}];
            const bool fresh = chunk.texture == nullptr;
            if (fresh) {
                chunk.cellPixels = cell;
                chunk.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING, kChunk * cell, kChunk * cell);
                if (!chunk.texture) continue;
                chunk.pixels.assign(static_cast<size_t>(kChunk * cell) * static_cast<size_t>(kChunk * cell), 0);
                chunk.tiles.assign(kChunk * kChunk, nullptr);
                chunk.tints.assign(kChunk * kChunk, 0);
            }
            if (fresh || chunk.seenVersion != map->version()) {
                // Compose the cells that differ from what the chunk shows.
                bool changed = false;
                int minX = kChunk, minY = kChunk, maxX = -1, maxY = -1;
                for (int cy = 0; cy < kChunk; ++cy) {
                    for (int cx = 0; cx < kChunk; ++cx) {
                        const Vector3Int pos{kx * kChunk + cx, ky * kChunk + cy, 0};
                        const bool inside = b.Contains(pos);
                        const TileBase* tile = inside ? map->GetTile(pos) : nullptr;
                        const uint32_t tint = tile ? PackTint(map->GetColor(pos)) : 0;
                        const size_t i = static_cast<size_t>(cy * kChunk + cx);
                        if (fresh || chunk.tiles[i] != tile || chunk.tints[i] != tint) {
                            chunk.tiles[i] = tile;
                            chunk.tints[i] = tint;
                            ComposeCell(d, r, chunk, cx, cy, tile, tint, inside);
                            changed = true;
                            minX = std::min(minX, cx);
                            maxX = std::max(maxX, cx);
                            minY = std::min(minY, cy);
                            maxY = std::max(maxY, cy);
                        }
                    }
                }
                chunk.seenVersion = map->version();
                if (changed) {
                    // Upload the rows and columns that changed.
                    const SDL_Rect area{minX * cell, (kChunk - 1 - maxY) * cell, (maxX - minX + 1) * cell,
                                        (maxY - minY + 1) * cell};
                    const uint32_t* first = &chunk.pixels[static_cast<size_t>(area.y) *
                                                              static_cast<size_t>(kChunk * cell) +
                                                          static_cast<size_t>(area.x)];
                    SDL_UpdateTexture(chunk.texture, &area, first, kChunk * cell * 4);
                    // Every pixel opaque: a plain copy, much cheaper than blending in software.
                    const bool opaque = std::all_of(chunk.pixels.begin(), chunk.pixels.end(),
                                                    [](uint32_t px) { return (px >> 24) == 255u; });
                    if (fresh || chunk.opaque != opaque) {
                        chunk.opaque = opaque;
                        SDL_SetTextureBlendMode(chunk.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    }
                    ++stats.chunksComposed;
                }
            }
            // Place the chunk: its top-left corner is the top-left corner of its top-left cell.
            const Vector3 topLeft = map->CellToWorld({kx * kChunk, ky * kChunk + kChunk, 0});
            const SDL_FPoint at = view.ToScreen(Vector2(topLeft));
            const SDL_FRect dst{at.x, at.y, kChunk * cellSize.x * view.pixelsPerUnit,
                                kChunk * cellSize.y * view.pixelsPerUnit};
            SDL_RenderCopyF(d.renderer, chunk.texture, nullptr, &dst);
            ++stats.tileChunks;
        }
    }
}

} // namespace engine::render
