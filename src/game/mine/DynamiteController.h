#pragma once
// DynamiteController: on the dynamite tool. Firing blasts a disc of the field around the stick, with an
// explosion and a big camera shake, and uses one stick of the stock.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace game {

class DynamiteController : public engine::Component {
public:
    engine::Prefab prefabFxExplode; // set in the scene: the explosion effect

    // Bound to the fire button.
    void UseDynamite();
};

} // namespace game
