#pragma once
// KeepClear: marks an interface element that labels following the world must not cover, such as the HUD's
// money panel, bars and buttons. A WorldFollower whose element would overlap the rect of any marked
// element that is shown (its object active in the hierarchy, this component enabled) hides itself until
// it is clear again.

#include "engine/core/Component.h"
#include "engine/input/Rect.h"

#include <vector>

namespace engine {

class KeepClear : public Component {
public:
    // The marked elements now shown, in no particular order.
    static std::vector<const KeepClear*> Shown();
    // The element's rect in canvas pixels (an element without a RectTransform covers nothing).
    Rect area() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forget();
};

} // namespace engine
