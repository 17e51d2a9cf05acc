#pragma once
// Canvas: the root of an interface tree, covering the whole 1080 x 1920 reference canvas. Canvases stack by
// sortingOrder (higher above lower; equal orders stack in the order they were enabled, later above). A
// Canvas below another Canvas is part of that canvas's tree: its sortingOrder is not used.
// An enabled Canvas makes the engine create the EventSystem, so its elements receive pointer presses.

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // True when no ancestor has a Canvas.
    bool isRootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
