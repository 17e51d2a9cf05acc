#pragma once
// Cuts a simple polygon into convex pieces of at most `maxVertices` vertices: ear clipping into
// triangles, then neighbouring pieces merged while the result stays convex and small enough. Pieces come
// out counter-clockwise; degenerate input (fewer than 3 distinct points, no area) gives no pieces.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& points, int maxVertices = 8);

} // namespace engine
