// Where the top toasts wait out of sight.
#include "game/foundation/ToastPlacement.h"

#include "engine/input/Screen.h"

namespace game {

int HalfCanvasHeight() {
    return static_cast<int>(engine::Screen::canvasRect().height) / 2;
}

} // namespace game
