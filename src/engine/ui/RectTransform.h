#pragma once
// RectTransform: where an interface element sits, as a rectangle in canvas pixels worked out from its
// parent's rectangle (as mainstream engines lay out interfaces):
//
//   the anchors pick a point or a box in the parent rect (0 = left/bottom edge, 1 = right/top edge);
//   the size is the anchor box's size plus sizeDelta;
//   the pivot (0..1 inside the element) sits at the anchor point plus anchoredPosition.
//
// The parent rect is the nearest ancestor RectTransform's rect; an element without one, and the object of a
// root Canvas itself, use the whole 1080 x 1920 canvas. The Transform's position, rotation and scale play no
// part in the layout.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Rect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Canvas pixels from the anchor point to the pivot.
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Canvas pixels added to the anchor box's size.
    Vector2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle in canvas pixels (computed each call from the ancestors).
    Rect GetWorldRect() const;
    // Whether a canvas point lies inside GetWorldRect().
    bool Contains(Vector2 canvasPoint) const { return GetWorldRect().Contains(canvasPoint); }

    // The pivot's offset from the parent's pivot point in canvas pixels (the parent's centre for a root
    // canvas): the interface's "local position". Setting it moves anchoredPosition by the same amount.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 local);

    // Sets the anchors to the parent's corners with no margin, so the element fills its parent.
    void FillParent();

    // The object's RectTransform, added if it has none (the interface components call this in Awake).
    static RectTransform& Ensure(GameObject& object);

private:
    // The parent's rectangle and its pivot point, in canvas pixels.
    Rect ParentRect(Vector2* parentPivot) const;
    // Where the pivot sits when anchoredPosition is zero.
    Vector2 AnchorReference(const Rect& parent) const;
};

} // namespace engine
