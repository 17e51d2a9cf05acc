// The cart's load, shown.
#include "game/mine/CartLoadView.h"

#include "engine/core/Transform.h"
#include "game/mine/CarController.h"

#include <algorithm>

namespace game {

// Sets the heap's height from the cart's load after the frame's updates.
void CartLoadView::LateUpdate() {
    if (!car || car->maxCountOre <= 0) return;
    // The load can pass the capacity, hence the clamp; 65 of 130 puts the heap halfway.
    const float load = std::clamp(static_cast<float>(car->countOre) / static_cast<float>(car->maxCountOre), 0.0f, 1.0f);
    engine::Vector3 at = transform()->localPosition();
    at.y = emptyY + (fullY - emptyY) * load;
    transform()->SetLocalPosition(at);
}

} // namespace game
