#pragma once
// Where the toasts that slide down from the top of the screen wait out of sight. Such a toast is anchored at
// the top centre of the canvas and hangs from its lower edge; placed half the canvas height above the
// canvas centre, or at that anchored height, it lies wholly above the top edge. The canvas follows the
// screen's shape (taller than the 1920 reference on a tall phone, lower on a wide screen), so the height is
// the canvas's own, never the reference's.

namespace game {

// Half the canvas height in whole canvas pixels.
int HalfCanvasHeight();

} // namespace game
