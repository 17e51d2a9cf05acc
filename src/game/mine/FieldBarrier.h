#pragma once
// FieldBarrier: keeps the drill over the diggable field at the surface. Once the level's field is in
// place it stands an invisible wall on each side, from the top of the field up to well above the drill's
// start, over the inner face of the field's side wall (the edge column, when its top cell cannot be dug)
// or over the field's edge (when it can). The walls are on the barrier layer, which the scene lets meet
// the drill only: pieces, the cart and the hose pass them.

#include "engine/core/Component.h"

namespace engine {
class Tilemap;
} // namespace engine

namespace game {

class FieldBarrier : public engine::Component {
public:
    // How far the walls reach above the top of the field.
    static constexpr float kHeight = 20.0f;
    // Each wall's thickness, outwards from its face.
    static constexpr float kThickness = 1.0f;

protected:
    void Update() override;

private:
    const engine::Tilemap* builtFor_ = nullptr; // the field the walls stand for (compared, never used)
};

} // namespace game
