#pragma once
// MineViewFit: on the mine camera. It widens the view to the level's field, wall to wall, whatever the
// screen's shape, since the camera never moves sideways: the whole width is always in sight.

#include "engine/core/Component.h"

namespace game {

class MineViewFit : public engine::Component {
public:
    // World units shown beyond the field's side edges, split between the two sides.
    float margin = 0.0f;

protected:
    void LateUpdate() override;
};

} // namespace game
