#pragma once
// MineViewFit: on the mine camera. It widens the view to the level's diggable columns, whatever the
// screen's shape, since the camera never moves sideways: the whole diggable width is always in sight.

#include "engine/core/Component.h"

namespace game {

class MineViewFit : public engine::Component {
public:
    // World units shown beyond the diggable columns, split between the two sides: 1 shows half of each
    // side wall.
    float margin = 0.0f;

    // The view's width for a field `fieldColumns` cells across (its two side walls included) with cells
    // `cellWidth` wide: the columns between the walls, and the margin.
    float ViewWidth(int fieldColumns, float cellWidth) const;

protected:
    void LateUpdate() override;
};

} // namespace game
