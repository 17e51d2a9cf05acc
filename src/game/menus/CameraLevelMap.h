#pragma once
// CameraLevelMap: scrolls the level map, on the main camera's object. A press on the map drags the view:
// while the finger is held the camera's target height follows the finger's travel, 20 units for the
// screen's full height (a finger moving down carries the view up), kept between 0 and 17, and the camera
// eases there (critically damped, 0.15 s). A press that lands on a button of the interface does not
// scroll, so tapping a level never nudges the map as the finger wobbles.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraLevelMap : public engine::Component {
public:
    static constexpr float kMinY = 0.0f;
    static constexpr float kMaxY = 17.0f;
    static constexpr float kDragUnits = 20.0f; // target travel for a drag over the screen's whole height
    static constexpr float kSmoothTime = 0.15f;

    float moveY = 0.0f;           // the height the camera eases to
    float startPosY = 0.0f;       // the pointer's viewport height when the drag began (0 bottom, 1 top)
    float startCameraPosY = 0.0f; // the camera's height when the drag began
    engine::Ref<engine::Camera> m_Camera;
    engine::Vector3 velocity{0.0f};

    // Whether the press being held scrolls the map (false when it began on a button).
    bool dragging() const { return dragging_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float PointerViewportY() const;

    bool dragging_ = false;
};

} // namespace game
