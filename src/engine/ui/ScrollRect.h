#pragma once
// ScrollRect: a viewport (its own element; give it a raycast-target Graphic so drags reach it) showing part
// of a larger `content` element. normalizedPosition says which part: x 0 shows the content's left edge,
// 1 its right edge; y 0 shows its bottom, 1 its top. Setting the position moves the content
// (its anchoredPosition); dragging moves the content with the pointer along the enabled axes, stopping at
// the ends. Along an axis where the content fits in the viewport the content stays put.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
    // Which axes dragging scrolls; setting the position works on both regardless.
    bool horizontal = false;
    bool vertical = true;
    // The element that scrolls; usually a child of the viewport.
    Ref<RectTransform> content;

    // 0 to 1 on each axis, read from where the content is; along an axis where the content fits (or with no
    // content) the last value set, at first the top-left (0, 1).
    Vector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Clamped to 0..1; moves the content and raises onValueChanged when the position changes.
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Raised with the new normalized position.
    Event<Vector2> onValueChanged;

protected:
    void Awake() override;
    void OnPointerDown(Vector2 p) override { lastDrag_ = p; }
    void OnDrag(Vector2 p) override;

private:
    Vector2 set_{0.0f, 1.0f}; // the last position set

    Vector2 lastDrag_{0.0f, 0.0f};
};

} // namespace engine
