#pragma once
// BreakJolt: the camera's small jolt (CameraController::ShakeCameraSmall) on every cell a digging tool
// breaks, at most one per minGap seconds of unscaled time, so a drill chewing through soft dirt does not
// set the view shaking without pause.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class BreakJolt : public engine::Component {
public:
    float minGap = 0.15f;

    // Jolts given since this component started.
    int jolts() const { return jolts_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBroken();
    uint64_t listener_ = 0;
    float last_ = -1e9f;
    int jolts_ = 0;
};

} // namespace game
