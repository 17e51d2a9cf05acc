// Scrolling a content element inside a viewport by normalized position or by dragging.
#include "engine/ui/ScrollRect.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// On each axis the content's low edge sits at view.min - hidden * t, where hidden is how much of the
// content does not fit: t = 0 lines up the low edges, t = 1 the high ones.

void ScrollRect::Awake() {
    RectTransform::Ensure(*gameObject());
}

namespace {
struct Extent {
    Rect view;
    Rect content;
    Vector2 hidden; // how much of the content does not fit, per axis
};
Extent Measure(const RectTransform& view, const RectTransform& content) {
    Extent e{view.GetWorldRect(), content.GetWorldRect(), {}};
    e.hidden = e.content.size() - e.view.size();
    return e;
}
} // namespace

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 n = set_;
    const RectTransform* c = content.Get();
    const RectTransform* self = GetComponent<RectTransform>();
    if (!c || !self) return n;
    const Extent e = Measure(*self, *c);
    for (int axis = 0; axis < 2; ++axis) {
        if (e.hidden[axis] > 0.0f)
            n[axis] = std::clamp((e.view.min()[axis] - e.content.min()[axis]) / e.hidden[axis], 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Debug::LogWarning("ScrollRect '" + name() + "': position is not a number");
        return;
    }
    const Vector2 before = normalizedPosition();
    set_ = glm::clamp(position, Vector2(0.0f), Vector2(1.0f));
    if (RectTransform* c = content.Get()) {
        const Extent e = Measure(RectTransform::Ensure(*gameObject()), *c);
        for (int axis = 0; axis < 2; ++axis) {
            if (e.hidden[axis] > 0.0f)
                c->anchoredPosition[axis] +=
                    e.view.min()[axis] - e.hidden[axis] * set_[axis] - e.content.min()[axis];
        }
    }
    const Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::OnDrag(Vector2 p) {
    const Vector2 delta = p - lastDrag_;
    lastDrag_ = p;
    RectTransform* c = content.Get();
    if (!c) return;
    const Extent e = Measure(RectTransform::Ensure(*gameObject()), *c);
    Vector2 next = normalizedPosition();
    const bool scrolls[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (scrolls[axis] && e.hidden[axis] > 0.0f)
            next[axis] = (e.view.min()[axis] - (e.content.min()[axis] + delta[axis])) / e.hidden[axis];
    }
    SetNormalizedPosition(next);
}

} // namespace engine
