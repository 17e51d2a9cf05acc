// The tile grid: dense layers that grow as cells are set, tight bounds computed when asked after a
// change, and one change announcement per call.
#include "engine/tilemap/Tilemap.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// Cells are stored row by row. With x0 = y0 = -8 and width 16, cell (0, 0) sits at index 8 * 16 +
// 8 = 136. A plane that was never covered has width 0, so the range test rejects every coordinate
// and the empty vector is never indexed.
Tilemap::Cell* Tilemap::Plane::At(int x, int y) {
    if (x < x0 || y < y0 || x >= x0 + width || y >= y0 + height) return nullptr;
    return &cells[static_cast<size_t>(y - y0) * width + (x - x0)];
}

const Tilemap::Cell* Tilemap::Plane::At(int x, int y) const {
    // Casting const away is sound because the non-const overload only reads the plane, and the
    // result turns const again on return.
    return const_cast<Plane*>(this)->At(x, y);
}

// Growing replaces the cell vector, so Cell pointers obtained earlier from At or Find must not be
// used after this call.
void Tilemap::Plane::Cover(int x, int y) {
    if (At(x, y)) return;
    if (width == 0) {
        // First cell: start with a modest box around it.
        x0 = x - 8;
        y0 = y - 8;
        width = height = 16;
        cells.assign(static_cast<size_t>(width) * height, Cell{});
        return;
    }
    // Grow to include the cell with some slack, so filling a field cell by cell stays linear.
    int nx0 = std::min(x0, x), ny0 = std::min(y0, y);
    int nx1 = std::max(x0 + width, x + 1), ny1 = std::max(y0 + height, y + 1);
    // Slack is half the new span, at least 8, and is added only on a side that had to move. A box
    // of columns -8..7 asked for column 8 first gets nx1 = 9, then slack max(8, 17 / 2) = 8,
    // ending with nx1 = 17 and width 25.
    const int slackX = std::max(8, (nx1 - nx0) / 2), slackY = std::max(8, (ny1 - ny0) / 2);
    if (nx0 < x0) nx0 -= slackX;
    if (ny0 < y0) ny0 -= slackY;
    if (nx1 > x0 + width) nx1 += slackX;
    if (ny1 > y0 + height) ny1 += slackY;
    std::vector<Cell> grown(static_cast<size_t>(nx1 - nx0) * (ny1 - ny0));
    // Each old cell keeps its grid coordinates but gets a new index, since the row width changed.
    // The members still describe the old box here, so they may be updated only after the copy.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            grown[static_cast<size_t>(y0 + row - ny0) * (nx1 - nx0) + (x0 + col - nx0)] =
                std::move(cells[static_cast<size_t>(row) * width + col]);
    cells = std::move(grown);
    x0 = nx0;
    y0 = ny0;
    width = nx1 - nx0;
    height = ny1 - ny0;
}

const Tilemap::Cell* Tilemap::Find(const Vector3Int& cell) const {
    auto it = planes_.find(cell.z);
    return it == planes_.end() ? nullptr : it->second.At(cell.x, cell.y);
}

Tilemap::Cell* Tilemap::Find(const Vector3Int& cell) {
    auto it = planes_.find(cell.z);
    return it == planes_.end() ? nullptr : it->second.At(cell.x, cell.y);
}

const TileBase* Tilemap::GetTile(const Vector3Int& cell) const {
    const Cell* c = Find(cell);
    return c ? c->tile.get() : nullptr;
}

TilePtr Tilemap::GetTileAsset(const Vector3Int& cell) const {
    const Cell* c = Find(cell);
    return c ? c->tile : nullptr;
}

// Tiles are compared by pointer, so a different asset with equal fields counts as a change, while
// setting the same asset again changes nothing and keeps a tint given by SetColor.
bool Tilemap::Put(const Vector3Int& cell, const TilePtr& tile) {
    Cell* c = Find(cell);
    if (!c) {
        if (!tile) return false; // clearing a cell that was never set
        // The index operator creates the layer on first use. The lookup is then repeated because
        // the cell had no storage before Cover; afterwards it cannot be null.
        planes_[cell.z].Cover(cell.x, cell.y);
        c = Find(cell);
    }
    if (c->tile == tile) return false;
    // Filling an empty cell adds 1, swapping one tile for another adds 0 and emptying adds -1.
    // This must run before the old tile is overwritten.
    tileCount_ += (tile ? 1 : 0) - (c->tile ? 1 : 0);
    c->tile = tile;
    c->color = tile ? tile->color : Color::White();
    boundsDirty_ = true;
    return true;
}

// The version rises before listeners run, so a listener that reads version() sees the new number.
// A whole batch raises it by one.
void Tilemap::Announce(const std::vector<Vector3Int>& changed) {
    if (changed.empty()) return;
    ++version_;
    tilesChanged.Invoke(changed);
}

void Tilemap::SetTile(const Vector3Int& cell, TilePtr tile) {
    if (Put(cell, tile)) Announce({cell});
}

void Tilemap::SetTiles(std::span<const Vector3Int> cells, std::span<const TilePtr> tiles) {
    if (cells.size() != tiles.size()) {
        Debug::LogWarning("Tilemap.SetTiles: " + std::to_string(cells.size()) + " cells but " +
                          std::to_string(tiles.size()) + " tiles; nothing set");
        return;
    }
    // Listeners run only after the full batch is stored. A cell given twice with two different new
    // tiles ends with the later one and is listed twice.
    std::vector<Vector3Int> changed;
    for (size_t i = 0; i < cells.size(); ++i)
        if (Put(cells[i], tiles[i])) changed.push_back(cells[i]);
    Announce(changed);
}

void Tilemap::ClearTiles(std::span<const Vector3Int> cells) {
    std::vector<Vector3Int> changed;
    for (const Vector3Int& cell : cells)
        if (Put(cell, nullptr)) changed.push_back(cell);
    Announce(changed);
}

void Tilemap::ClearAllTiles() {
    std::vector<Vector3Int> changed;
    // The filled cells are collected first because clearing the map destroys the layers and their
    // coordinates. ClearTiles, by contrast, keeps the layers' storage.
    ForEachTile([&](const Vector3Int& cell, const TileBase&) { changed.push_back(cell); });
    planes_.clear();
    tileCount_ = 0;
    boundsDirty_ = true;
    Announce(changed);
}

// Any tile change marks the box dirty, and the next call rescans all layers, as removing an edge
// tile may shrink it. Repeated calls without a tile change return the cached box.
BoundsInt Tilemap::cellBounds() const {
    if (!boundsDirty_) return bounds_;
    int minX = INT_MAX, minY = INT_MAX, minZ = INT_MAX, maxX = INT_MIN, maxY = INT_MIN, maxZ = INT_MIN;
    ForEachTile([&](const Vector3Int& c, const TileBase&) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        minZ = std::min(minZ, c.z);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
        maxZ = std::max(maxZ, c.z);
    });
    // The + 1 turns inclusive extremes into a cell count: columns -2..2 give 2 - (-2) + 1 = 5. An
    // empty grid is handled apart because its extremes are still the INT_MAX and INT_MIN start
    // values.
    bounds_ = tileCount_ == 0
                  ? BoundsInt{}
                  : BoundsInt{{minX, minY, minZ}, {maxX - minX + 1, maxY - minY + 1, maxZ - minZ + 1}};
    boundsDirty_ = false;
    return bounds_;
}

// Cell (x, y, z) lands at index (x - xMin) + size.x * ((y - yMin) + size.y * (z - zMin)). The
// pointers do not keep the tiles alive.
std::vector<const TileBase*> Tilemap::GetTilesBlock(const BoundsInt& bounds) const {
    std::vector<const TileBase*> block;
    if (bounds.empty()) return block;
    block.reserve(static_cast<size_t>(bounds.size.x) * bounds.size.y * bounds.size.z);
    for (int z = bounds.zMin(); z < bounds.zMax(); ++z)
        for (int y = bounds.yMin(); y < bounds.yMax(); ++y)
            for (int x = bounds.xMin(); x < bounds.xMax(); ++x)
                block.push_back(GetTile({x, y, z}));
    return block;
}

// The map's key order yields ascending layers. The visitor must not set or clear tiles of this
// grid, since growing a layer moves its cells and ClearAllTiles destroys the layers being walked.
void Tilemap::ForEachTile(const std::function<void(const Vector3Int&, const TileBase&)>& visit) const {
    for (const auto& [z, plane] : planes_)
        for (int row = 0; row < plane.height; ++row)
            for (int col = 0; col < plane.width; ++col) {
                const Cell& c = plane.cells[static_cast<size_t>(row) * plane.width + col];
                if (c.tile) visit({plane.x0 + col, plane.y0 + row, z}, *c.tile);
            }
}

Color Tilemap::GetColor(const Vector3Int& cell) const {
    const Cell* c = Find(cell);
    return c && c->tile ? c->color : Color::White();
}

void Tilemap::SetColor(const Vector3Int& cell, const Color& color) {
    Cell* c = Find(cell);
    if (!c || !c->tile || c->color == color) return;
    c->color = color;
    // A tint change raises the version without raising tilesChanged, so code that shows tints has
    // to compare version().
    ++version_;
}

// The layer is ignored: cells that differ only in z map to the same point, at local z = 0.
Vector3 Tilemap::CellToWorld(const Vector3Int& cell) const {
    return transform()->TransformPoint(Vector3(cell.x * cellSize.x, cell.y * cellSize.y, 0.0f));
}

Vector3 Tilemap::GetCellCenterWorld(const Vector3Int& cell) const {
    return transform()->TransformPoint(
        Vector3((cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, 0.0f));
}

Vector3Int Tilemap::WorldToCell(const Vector3& world) const {
    // Flooring matters left of and below the origin: with cellSize 1, local x = -0.5 belongs to
    // column -1, while a plain cast would give 0. Both cellSize components must be non-zero.
    const Vector3 local = transform()->InverseTransformPoint(world);
    return {static_cast<int>(std::floor(local.x / cellSize.x)),
            static_cast<int>(std::floor(local.y / cellSize.y)), 0};
}

} // namespace engine
