#pragma once
// Tilemap: a grid of square cells on its object, each holding a shared tile asset and a tint.
//
// Placement: cell (c, r, layer) covers the local rectangle [c, c + 1) x [r, r + 1) in cellSize units, so
// CellToWorld gives a cell's lower-left corner and GetCellCenterWorld its centre, both through the object's
// transform; WorldToCell floors. A level that wants column 0 centred on x = 0 puts the grid's object at
// local x = -0.5.
//
// Changes are announced: tilesChanged is raised once per SetTile and once per SetTiles batch (with every
// cell whose tile changed), so a collider or a renderer rebuilds once per batch; version() rises on any
// tile or tint change. Main thread only, like all components.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/TileBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace engine {

using TilePtr = std::shared_ptr<const TileBase>;

class Tilemap : public Component {
public:
    // World units per cell along x and y (before the object's scale).
    Vector2 cellSize{1.0f, 1.0f};

    // The smallest box covering every cell that holds a tile; size (0, 0, 0) when the grid is empty.
    BoundsInt cellBounds() const;
    int tileCount() const { return tileCount_; }

    const TileBase* GetTile(const Vector3Int& cell) const;
    // The tile as T, or nullptr when the cell is empty or holds another kind of tile.
    template <class T>
    const T* GetTile(const Vector3Int& cell) const {
        return dynamic_cast<const T*>(GetTile(cell));
    }
    // The shared asset itself (to set it into another cell or grid).
    TilePtr GetTileAsset(const Vector3Int& cell) const;
    bool HasTile(const Vector3Int& cell) const { return GetTile(cell) != nullptr; }

    // Sets one cell; nullptr empties it. A new tile brings its own tint (TileBase::color).
    void SetTile(const Vector3Int& cell, TilePtr tile);
    // Sets many cells at once: tiles[i] goes into cells[i]. The spans must be of equal length (otherwise
    // a warning and nothing changes).
    void SetTiles(std::span<const Vector3Int> cells, std::span<const TilePtr> tiles);
    // Empties every cell given, as one batch.
    void ClearTiles(std::span<const Vector3Int> cells);
    void ClearAllTiles();

    // The tiles of every cell of the box, x fastest, then y, then z (nullptr for empty cells).
    std::vector<const TileBase*> GetTilesBlock(const BoundsInt& bounds) const;
    // Every cell holding a tile, in layer, row, column order (ascending).
    void ForEachTile(const std::function<void(const Vector3Int&, const TileBase&)>& visit) const;

    // A cell's tint; white for an empty cell. Setting the tint of an empty cell does nothing.
    Color GetColor(const Vector3Int& cell) const;
    void SetColor(const Vector3Int& cell, const Color& color);

    Vector3 CellToWorld(const Vector3Int& cell) const;        // lower-left corner
    Vector3 GetCellCenterWorld(const Vector3Int& cell) const; // centre
    Vector3Int WorldToCell(const Vector3& world) const;       // floor, layer 0

    // Raised after SetTile/SetTiles/ClearTiles/ClearAllTiles with the cells whose tile changed.
    Event<const std::vector<Vector3Int>&> tilesChanged;
    uint64_t version() const { return version_; }

private:
    struct Cell {
        TilePtr tile;
        Color color = Color::White();
    };
    // One layer: a dense box of cells that grows to cover whatever is set.
    struct Plane {
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<Cell> cells;
        Cell* At(int x, int y);
        const Cell* At(int x, int y) const;
        void Cover(int x, int y);
    };

    const Cell* Find(const Vector3Int& cell) const;
    Cell* Find(const Vector3Int& cell);
    // Stores a tile without announcing it; true when the cell's tile changed.
    bool Put(const Vector3Int& cell, const TilePtr& tile);
    void Announce(const std::vector<Vector3Int>& changed);

    std::map<int, Plane> planes_;
    int tileCount_ = 0;
    uint64_t version_ = 0;
    mutable bool boundsDirty_ = true;
    mutable BoundsInt bounds_;
};

} // namespace engine
