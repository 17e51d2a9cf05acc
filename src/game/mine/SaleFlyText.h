#pragma once
// SaleFlyText: the "+$N" that tells the player a sale paid. The sales of one frame add up to one text that
// starts over the cart on the screen (a little under the counter when the cart is out of sight), rises
// towards the money counter over flightSeconds, fading out on the last part of the way, and is destroyed
// when it gets there. The counter itself already shows the new amount; this only points at it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
class GameObject;
} // namespace engine

namespace game {

class CarController;

class SaleFlyText : public engine::Component {
public:
    // Set in the scene: the cart whose sales it shows, the root canvas the texts go under and the money
    // counter they fly to.
    engine::Ref<CarController> car;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::RectTransform> counter;
    // Where over the cart the text starts, world units from the cart's position.
    engine::Vector3 startOffset{0.0f, 1.5f, 0.0f};
    float flightSeconds = 1.0f;
    int fontSize = 60;
    engine::Color color{1.0f, 0.82f, 0.25f, 1.0f};
    float outlineWidth = 5.0f;
    engine::Color outlineColor{0.12f, 0.08f, 0.05f, 0.9f};

    // The texts on their way now.
    int flying() const { return static_cast<int>(flights_.size()); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Flight {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 from;
        engine::Vector2 to;
        float age = 0.0f;
    };
    void Launch(int64_t money);
    // Where the cart is on the root canvas, from its bottom-left corner; false while it is out of sight.
    bool CartOnCanvas(engine::Vector2* at) const;
    int64_t pending_ = 0;
    uint64_t listener_ = 0;
    std::vector<Flight> flights_;
};

} // namespace game
