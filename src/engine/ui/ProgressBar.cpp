// Progress bars: a clamped 0..1 value mirrored into an optional fill Image.
#include "engine/ui/ProgressBar.h"

#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Both setters end in one clamped store, which is pushed to the fill image at once; a fill
// assigned afterwards therefore shows its own amount until the next SetValue.
void ProgressBar::SetValue(float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("ProgressBar '" + name() + "': value is not a number; keeping " +
                          std::to_string(value_));
        return;
    }
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (Image* image = fill.Get()) image->SetFillAmount(value_);
}

void ProgressBar::SetProgress(float current, float max) {
    // Negated so that a NaN maximum lands here too; `max <= 0.0f` would let it through to the
    // division.
    if (!(max > 0.0f)) {
        Debug::LogWarning("ProgressBar '" + name() + "': the maximum must be positive; emptying the bar");
        SetValue(0.0f);
        return;
    }
    SetValue(current / max);
}

} // namespace engine
