#pragma once
// CartLoadView: the ore heap in the cart's open top. It rises from inside the cart to above the rim as
// the cart fills, and the cart comes back from its trip empty.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CarController;

class CartLoadView : public engine::Component {
public:
    engine::Ref<CarController> car;
    float emptyY = 0.0f; // the heap's local height with nothing loaded (hidden by the cart's side)
    float fullY = 0.0f;  // and with a full load

protected:
    void LateUpdate() override;
};

} // namespace game
