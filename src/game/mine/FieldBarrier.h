#pragma once
// FieldBarrier: keeps the drill over the diggable field at the surface. Once the level's field is in
// place it stands an invisible wall on each side, from the top of the field up past the drill's start,
// over the inner face of the field's side wall (the edge column, when its top cell cannot be dug) or over
// the field's edge (when it can), and a lid across them: a drill climbing out of its shaft on a long hose
// comes up no higher than the level's world reaches, never over the walls or up into the sky. They are
// on the barrier layer, which the scene lets meet the drill only: pieces, the cart and the hose pass them.
// A drill over the surface but outside them (a place saved before they stood, on a wall's top) could
// never come back in: it is put back at its start place, with one warning.

#include "engine/core/Component.h"

namespace engine {
class Tilemap;
} // namespace engine

namespace game {

class FieldBarrier : public engine::Component {
public:
    // How far above the top of the field the lid's underside is. The level's world, where a saved place
    // may put the drill, reaches 10 above the field (LoadManager's headroom); the drill's circle fits
    // under the lid even there.
    static constexpr float kHeight = 11.0f;
    // The walls' and the lid's thickness, outwards.
    static constexpr float kThickness = 1.0f;

protected:
    void FixedUpdate() override;

private:
    // Builds the walls for the field in place, once.
    void Build();
    // Puts a drill caught outside the walls back at its start place.
    void HoldDrillIn();

    const engine::Tilemap* builtFor_ = nullptr; // the field the walls stand for (compared, never used)
    // The space inside the walls and under the lid.
    float left_ = 0.0f, right_ = 0.0f, top_ = 0.0f;
};

} // namespace game
