#pragma once
// ProgressBar: a fill level from 0 to 1 (a mining progress or a health bar). When `fill` is set, that
// Image's fill amount follows the value.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

class ProgressBar : public Component {
public:
    Ref<Image> fill;

    float value() const { return value_; }
    // Clamped to 0..1; non-finite values log a warning and change nothing.
    void SetValue(float value);
    // current / max, clamped; max must be positive (otherwise a warning and the bar empties).
    void SetProgress(float current, float max);

private:
    float value_ = 0.0f;
};

} // namespace engine
