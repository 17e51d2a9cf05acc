#pragma once
// A tile asset: what a tile grid cell holds. Assets are made once (by a level loader, say) and shared
// by every cell and every grid that uses them, so grids hold them as std::shared_ptr<const TileBase>.
// Game tile kinds derive from it and add their own fields.

#include "engine/core/Math.h"

#include <string>

namespace engine {

class TileBase {
public:
    TileBase() = default;
    TileBase(const TileBase&) = default;
    TileBase& operator=(const TileBase&) = default;
    virtual ~TileBase() = default;

    std::string name;             // for logs and tools
    std::string sprite;           // the picture drawn for the cell
    Color color = Color::White(); // a cell's tint when the tile is set into it
};

} // namespace engine
