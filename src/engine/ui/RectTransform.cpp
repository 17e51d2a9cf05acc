// Interface layout: an element's canvas rectangle from its anchors, pivot, position and size inside its
// parent's rectangle.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Works out rectangles on demand by climbing: ParentRect asks the nearest ancestor with a
// RectTransform for its rectangle, and that one climbs in turn until a root canvas or the top of
// the hierarchy gives the screen's. Nothing is cached, so a query costs the whole chain and
// reflects the fields as they are now. Reading and setting the local position share the same
// parent pivot and anchor reference, which makes them inverses.
Rect RectTransform::ParentRect(Vector2* parentPivot) const {
    Rect parent = Screen::canvasRect();
    Vector2 pivotOfParent{0.5f, 0.5f};
    for (const Transform* t = gameObject()->transform()->parent(); t; t = t->parent()) {
        if (const RectTransform* r = t->gameObject()->GetComponent<RectTransform>()) {
            parent = r->GetWorldRect();
            if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
                !canvas || !canvas->isRootCanvas())
                pivotOfParent = r->pivot;
            break;
        }
    }
    if (parentPivot) *parentPivot = parent.min() + pivotOfParent * parent.size();
    return parent;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 anchorLow = parent.min() + anchorMin * parent.size();
    const Vector2 anchorHigh = parent.min() + anchorMax * parent.size();
    // With anchors 0 and 1 across a parent 1000 wide, a pivot of 0.25 lands at 250.
    return anchorLow + (anchorHigh - anchorLow) * pivot;
}

Rect RectTransform::GetWorldRect() const {
    const GameObject* object = gameObject();
    if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return Screen::canvasRect();

    const Rect parent = ParentRect(nullptr);
    // Anchors 0 and 1 in a parent 1080 wide with a sizeDelta of -80 give 1000; equal anchors leave
    // sizeDelta alone.
    const Vector2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    const Vector2 pivotAt = AnchorReference(parent) + anchoredPosition;
    const Vector2 low = pivotAt - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    Vector2 parentPivot;
    const Rect parent = ParentRect(&parentPivot);
    return AnchorReference(parent) + anchoredPosition - parentPivot;
}

void RectTransform::SetLocalPosition(Vector2 local) {
    Vector2 parentPivot;
    const Rect parent = ParentRect(&parentPivot);
    anchoredPosition = parentPivot + local - AnchorReference(parent);
}

// The pivot can stay as it is: with no offset or extra size it cancels out of the rectangle.
void RectTransform::FillParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

} // namespace engine
