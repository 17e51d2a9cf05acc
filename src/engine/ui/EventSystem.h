#pragma once
// EventSystem: decides which interface element each press of the primary pointer reaches, in the input
// phase of the frame right after the InputSystem has built the frame's state.
//
// Hit-testing finds the topmost raycast target under a canvas point: root canvases from the highest
// sortingOrder down; inside a canvas, children above their parent and later siblings above earlier ones.
// Inactive objects (with their children), disabled Graphics, Graphics with raycastTarget off and disabled
// Canvases (with their trees) are passed over.
//
// On a press, the element hit gets OnPointerDown, bubbled up to the nearest object with an enabled
// PointerHandler (see PointerHandler.h); while held, moves send OnDrag to the same handlers; on release
// they get OnPointerUp, and the nearest enabled Button at or above the pressed element is clicked if the
// release hits that same Button (or something inside it). A press that starts on no element reaches none.
//
// Created on first use (the first enabled Canvas does it); owned by the engine.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;

class EventSystem : public EngineSystem {
public:
    static constexpr int kOrder = -90;
    EventSystem();
    int order() const override { return kOrder; }

    // The topmost raycast-target element under a canvas point, or nullptr.
    GameObject* Raycast(Vector2 canvasPoint) const;
    // Whether the pointer, where this frame's input phase last saw it, is over a raycast-target element
    // of the interface as it is now (hit-tested on each call). False before any pointer event.
    bool IsPointerOverUI() const;
    // The element the current press began on, until its release; nullptr when none.
    GameObject* pressedObject() const { return pressHit_.Get(); }

    // The element where the game world takes presses; input scripts press at its centre when a hold gives
    // no position. Kept as a weak handle.
    void SetPlayArea(RectTransform* area) { playArea_ = area; }
    RectTransform* playArea() const { return playArea_.Get(); }
    // Centre of the play area's rect, or of the canvas (540, 960) when none is set or it is gone.
    Vector2 PlayAreaCenter() const;

    // Called by Canvas when it is enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    void OnInput() override;

    // The enabled root canvases, topmost first (the drawing walks them the other way round).
    std::vector<Canvas*> RootCanvasesTopFirst() const;

private:
    std::vector<Ref<Canvas>> canvases_; // in enable order
    Ref<RectTransform> playArea_;
    Ref<GameObject> pressHit_;    // the element hit by the press
    Ref<GameObject> pressTarget_; // the object whose handlers got the press
    Ref<Button> pressButton_;
    Vector2 lastPointer_{0.0f};
    Vector2 pointerAt_{0.0f};
    bool pointerSeen_ = false;
};

} // namespace engine
