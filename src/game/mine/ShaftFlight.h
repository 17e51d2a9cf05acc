#pragma once
// ShaftFlight: carries the pieces the vacuum throws up the shaft to the surface.
//
// The physics moves nothing farther than Physics2D::maxTranslationPerStep() a step (100 units a second),
// and a throw from deeper than about 17 cells asks for more; the shaft may also be crooked (the player
// steers sideways), so the straight path a throw takes back to the middle column crosses rock. So a
// thrown piece leaves the physics (its collider and body are switched off, on the layer of thrown
// pieces) and flies here, a fixed step at a time, along the path its throw asks for, through rock where
// the path crosses it. The rule of motion is the physics' own (gravity, then the drag, then the move),
// except that while the piece is faster than the physics could move it gravity does not act: the part
// of a throw beyond that speed only carries the piece up, so a throw from any depth reaches the surface
// as one from about 17 cells does, rising to about 1.6 above it, into the conveyor's intake.
//
// A piece goes back to the physics as a free solid piece, with the velocity it has, once it is slow
// enough for the physics and wholly above the surface (in the open air, under the head frame), or, a
// throw that fell short, once it is falling where no tile of the field is under it. It never becomes
// solid inside rock. While it flies its body reports the flight's velocity.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace game {

class ShaftFlight : public engine::Component {
public:
    static inline ShaftFlight* Instance = nullptr;

    // Set in the scene: the height of the surface, the top of the tile field.
    float surfaceY = 0.0f;

    // Takes a piece the vacuum has just thrown (its velocity is the throw's): from the next step on it
    // flies here. False, leaving it to the physics, for a piece without a body or a box, or one thrown
    // in the open air above the surface.
    bool Launch(engine::GameObject* piece);

    // How many pieces are flying now.
    int flying() const { return static_cast<int>(flights_.size()); }

    // Whether a box centred at `centre` with these half extents overlaps no tile of the mine's field
    // (true with no field).
    static bool InOpenSpace(engine::Vector2 centre, engine::Vector2 halfExtents);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    struct Flight {
        engine::Ref<engine::GameObject> piece;
        engine::Ref<engine::Rigidbody2D> body;
        engine::Ref<engine::BoxCollider2D> box;
        engine::Vector2 velocity;
        float startX, endX; // its object's x where it was thrown and where the throw's drift ends
        float startY, topY; // its object's height where it was thrown and once out of the shaft's top
        engine::Vector2 centreOffset, half; // its box's middle from its object, and half its world size
    };
    // One step of a flight; true once the piece is back in the physics.
    static bool Advance(Flight& flight);
    static void Land(Flight& flight);
    std::vector<Flight> flights_;
};

} // namespace game
