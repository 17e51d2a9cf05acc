#pragma once
// TouchController: on the play area of the screen. Its flag is set while a press that began on the play
// area is held, so the tools that read it ignore presses that began on a button.

#include "engine/core/Component.h"

namespace game {

class TouchController : public engine::Component {
public:
    static inline bool isDown = false;

    // Bound to the play area's pointer-down and pointer-up events.
    void OnDown() { isDown = true; }
    void OnUp() { isDown = false; }

protected:
    void Start() override { isDown = false; }
    // A hidden play area hears no release: the press it had ends with it.
    void OnDisable() override { isDown = false; }
    // A flag left set by a scene that went away would let the next scene's tools run unasked.
    void OnDestroy() override { isDown = false; }
};

} // namespace game
