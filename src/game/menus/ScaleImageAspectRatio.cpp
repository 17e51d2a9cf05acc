// Fitting a picture into a box: first to the box's width, then to its height, fractions dropped.
#include "game/menus/ScaleImageAspectRatio.h"

namespace game {

ResultImageAspectRatio ScaleImageAspectRatio::Scale(float w, float h, int maxWidth, int maxHeight) {
    if (w > static_cast<float>(maxWidth)) {
        const float r = static_cast<float>(maxWidth) / w;
        w = static_cast<float>(maxWidth);
        h *= r;
    }
    if (h > static_cast<float>(maxHeight)) {
        const float r = static_cast<float>(maxHeight) / h;
        h = static_cast<float>(maxHeight);
        w *= r;
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

} // namespace game
