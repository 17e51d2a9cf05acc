#pragma once
// An integer box of grid cells: position is the lowest corner, size the number of cells along each axis.
// The max corner is exclusive, as in mainstream engines: a box at (-2, -5, 0) of size (5, 4, 1) holds
// columns -2..2, rows -5..-2 and layer 0.

#include "engine/core/Math.h"

namespace engine {

struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    int zMin() const { return position.z; }
    int xMax() const { return position.x + size.x; } // exclusive
    int yMax() const { return position.y + size.y; } // exclusive
    int zMax() const { return position.z + size.z; } // exclusive
    bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
    bool Contains(const Vector3Int& cell) const {
        return cell.x >= xMin() && cell.x < xMax() && cell.y >= yMin() && cell.y < yMax() &&
               cell.z >= zMin() && cell.z < zMax();
    }
    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

} // namespace engine
