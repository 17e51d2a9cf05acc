// Interface graphics: their RectTransform and the Image fill amount.
#include "engine/ui/Graphic.h"

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Graphic::Awake() {
    RectTransform::Ensure(*gameObject());
}

void Image::SetFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        Debug::LogWarning("Image '" + name() + "': fill amount is not a number; keeping " +
                          std::to_string(fillAmount_));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
