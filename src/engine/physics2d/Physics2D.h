#pragma once
// Physics2D: the settings of the current engine's 2D physics world: gravity and which layers collide.
// The collision matrix is set by the scene builders; every layer collides with every layer at start.
// Changes take effect at the next physics step.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Collider2D;

class Physics2D {
public:
    Physics2D() = delete;

    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Whether colliders on these two layers ignore each other (symmetric).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers a layer collides with, as a bit mask (bit n: layer n).
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    // The first collider (in creation order) whose shape holds the point, on a layer of the mask.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);

    // The skin every polygon (a box, a polygon piece, a grid cell) keeps round its points: shapes touch
    // when their skins meet, and contact points lie on the skins. World units.
    static float defaultContactOffset();

    // The farthest a body moves in one step, whatever its velocity: a body faster than this over the
    // step is slowed to it (the velocity itself is cut). World units (2 in Debian's Box2D: 100 units a
    // second at the fixed step of 0.02 s).
    static float maxTranslationPerStep();

    // Steps taken by the current world (for tests and benchmarks).
    static int64_t stepCount();
};

} // namespace engine
