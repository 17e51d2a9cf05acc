// The physics settings facade over the current engine's world.
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Debug.h"
#include "engine/physics2d/PhysicsSystem2D.h"

#include <box2d/box2d.h>

namespace engine {

namespace {
// Reads and changes the physics world of the current engine, whose system is looked up anew for
// each call, so nothing is cached here. Layer numbers are checked before they are used in a shift.
// Layer edits write the rows of both layers, because a pair collides only when each row allows the
// other.
PhysicsSystem2D& System() {
    return Engine::Current().GetSystem<PhysicsSystem2D>();
}
// Guards the shifts below: shifting a 32-bit value by a negative count, or by 32 or more, is
// undefined.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < Physics2D::kLayerCount) return true;
    Debug::LogWarning("Physics2D: layer " + std::to_string(layer) + " is not 0..31");
    return false;
}
} // namespace

float Physics2D::defaultContactOffset() {
    return b2_polygonRadius;
}

float Physics2D::maxTranslationPerStep() {
    return b2_maxTranslation;
}

Vector2 Physics2D::gravity() {
    return System().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    System().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    PhysicsSystem2D& system = System();
    uint32_t a = system.layerMask(layerA), b = system.layerMask(layerB);
    if (ignore) {
        a &= ~(1u << layerB);
        b &= ~(1u << layerA);
    } else {
        a |= 1u << layerB;
        b |= 1u << layerA;
    }
    system.SetLayerMask(layerA, a);
    system.SetLayerMask(layerB, layerA == layerB ? a : b);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // A set bit means the layers collide, hence the negation; one row is enough while the matrix
    // is symmetric.
    return !(System().layerMask(layerA) >> layerB & 1u);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? System().layerMask(layer) : 0u;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // Keep the matrix symmetric, as the pair test reads both sides.
    PhysicsSystem2D& system = System();
    // With layer 3 and only bit 5 in the mask, row 5 gains bit 3 and each other row loses it.
    for (int other = 0; other < kLayerCount; ++other) {
        const bool on = mask >> other & 1u;
        uint32_t m = system.layerMask(other);
        m = on ? (m | 1u << layer) : (m & ~(1u << layer));
        system.SetLayerMask(other, m);
    }
    // The loop touched only this row's own bit; the whole row is set here.
    system.SetLayerMask(layer, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    return System().OverlapPoint(point, layerMask);
}

int64_t Physics2D::stepCount() {
    return System().stepCount();
}

} // namespace engine
