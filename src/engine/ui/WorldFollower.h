#pragma once
// WorldFollower: keeps an interface element over a point of the world, such as a label over a moving
// object: after every frame's updates its anchored position becomes the canvas point where the main
// camera shows `target`'s position plus `worldOffset`. The element is meant to be anchored at the
// bottom-left corner of a root canvas (anchorMin = anchorMax = (0, 0)). While that point is off the
// screen, or the element's rect overlaps an interface element marked KeepClear (the HUD), the element's
// pictures and texts are not drawn, so it neither clings to the screen's edge nor covers the HUD.
// An element that is part of a scrolling picture (a button on a map) clears `hideOffScreen`: it stays
// drawn while its point is past the edge, so the part of it still on the screen does not vanish. Under a
// perspective camera a point nearer than the near plane (or behind the camera) hides the element either
// way, and leaves it where it last was.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class WorldFollower : public Component {
public:
    Ref<GameObject> target;
    Vector3 worldOffset{0.0f, 0.0f, 0.0f};
    // Hide the element while its point is off the screen (the KeepClear rule holds either way).
    bool hideOffScreen = true;

    bool shown() const { return shown_; }

protected:
    void LateUpdate() override;

private:
    bool shown_ = true;
};

} // namespace engine
