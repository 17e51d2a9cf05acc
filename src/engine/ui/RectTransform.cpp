// Interface layout: an element's canvas rectangle from its anchors, pivot, position and size inside its
// parent's rectangle.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::GetWorldRect() const {
    const GameObject* object = gameObject();
    if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return Screen::canvasRect();

    Rect parent = Screen::canvasRect();
    for (const Transform* t = object->transform()->parent(); t; t = t->parent()) {
        if (const RectTransform* r = t->gameObject()->GetComponent<RectTransform>()) {
            parent = r->GetWorldRect();
            break;
        }
    }
    const Vector2 anchorLow = parent.min() + anchorMin * parent.size();
    const Vector2 anchorHigh = parent.min() + anchorMax * parent.size();
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    const Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vector2 low = pivotAt - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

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
