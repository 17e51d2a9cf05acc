#pragma once
// PointerHandler: a component that receives the presses of the primary pointer on its interface element.
// The EventSystem finds the topmost raycast-target Graphic under a press and sends the press to the
// nearest object, from that element up through its ancestors, that has an enabled PointerHandler; every
// enabled PointerHandler of that object then gets OnPointerDown, OnDrag while the pointer moves, and
// OnPointerUp on release (even when released elsewhere), all during the input phase of the frame.
// Positions are canvas pixels.
//
// PointerEvents is the handler game code adds to any element to subscribe to its presses.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class PointerHandler : public Component {
protected:
    friend class EventSystem;
    virtual void OnPointerDown(Vector2 canvasPosition) { (void)canvasPosition; }
    virtual void OnDrag(Vector2 canvasPosition) { (void)canvasPosition; }
    virtual void OnPointerUp(Vector2 canvasPosition) { (void)canvasPosition; }
};

class PointerEvents : public PointerHandler {
public:
    // Raised with the pointer's canvas position.
    Event<Vector2> onPointerDown;
    Event<Vector2> onDrag;
    Event<Vector2> onPointerUp;

protected:
    void OnPointerDown(Vector2 p) override { onPointerDown.Invoke(p); }
    void OnDrag(Vector2 p) override { onDrag.Invoke(p); }
    void OnPointerUp(Vector2 p) override { onPointerUp.Invoke(p); }
};

} // namespace engine
