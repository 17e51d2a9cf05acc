#pragma once
// Where the level map's levels stand on its winding path, in world units: the map's picture paints the
// path through these points and the scene keeps each level's button over its own. Levels 0-4 show with
// the camera at height 0, 5-10 at height 10 and 11-14 at height 16.75 (the heights the map opens at),
// clear of the play button along the bottom and the buttons along the top. Each stop stands well to
// the side of the one before, so the arrow over a level never covers the next one.

#include "engine/core/Math.h"

#include <array>

namespace content::levelmap {

inline constexpr int kLevels = 15;

inline constexpr std::array<engine::Vector2, kLevels> kStops{{
    {0.8f, -3.35f}, {-0.5f, -1.72f}, {0.85f, -0.1f}, {-0.6f, 1.52f},  {0.6f, 3.15f},
    {-0.3f, 6.6f},  {1.0f, 7.91f},   {-0.25f, 9.22f}, {-1.5f, 10.53f}, {-0.3f, 11.84f}, {1.0f, 13.15f},
    {-0.6f, 14.2f}, {0.7f, 16.0f},   {-0.5f, 17.9f},  {0.8f, 19.85f},
}};

// The picture covers this much of the world: wider than the widest phone's view, and past the camera's
// whole range (0 to 17, five units either way).
inline constexpr engine::Vector2 kWorldMin{-4.5f, -5.8f};
inline constexpr engine::Vector2 kWorldMax{4.5f, 22.8f};

} // namespace content::levelmap
