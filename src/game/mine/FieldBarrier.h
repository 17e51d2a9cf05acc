#pragma once
// FieldBarrier: keeps the drill over the diggable field at the surface. Once the level's field is in
// place it stands an invisible wall on each side, from the top of the field up past the drill's start,
// over the inner face of the field's side wall (the edge column, when its top cell cannot be dug) or over
// the field's edge (when it can), and a lid across them: a drill climbing out of its shaft comes up to
// where it started and a little more, never over the walls or up into the sky on a long hose. They are
// on the barrier layer, which the scene lets meet the drill only: pieces, the cart and the hose pass them.

#include "engine/core/Component.h"

namespace engine {
class Tilemap;
} // namespace engine

namespace game {

class FieldBarrier : public engine::Component {
public:
    // How far above the top of the field the lid's underside is: the drill starts a unit above the
    // field and rests 0.4 above it, and comes out of its shaft to there and a little more.
    static constexpr float kHeight = 3.0f;
    // The walls' and the lid's thickness, outwards.
    static constexpr float kThickness = 1.0f;

protected:
    void Update() override;

private:
    const engine::Tilemap* builtFor_ = nullptr; // the field the walls stand for (compared, never used)
};

} // namespace game
