// Time facade over the current engine's clock; reads give zeros when no engine runs.
#include "engine/core/Time.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
// Every getter below reads through here, so none of them has to test for a missing engine. The
// fallback is a function-local static, which keeps the returned reference valid after the call.
const Engine::Clock& C() {
    static const Engine::Clock idle{};
    Engine* e = Engine::TryCurrent();
    return e ? e->clock() : idle;
}
} // namespace

float Time::deltaTime() {
    return static_cast<float>(C().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
}
// Inside a fixed step the same call answers from the fixed clock. The cast costs precision on long
// runs: past 131072 s (about 36 hours) neighbouring floats are 1/64 s apart, where timeAsDouble
// still tells frames apart.
float Time::time() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
// Shares its field with unscaledTime, so the two agree between clock updates.
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().unscaledTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return C().unscaledTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime);
}
float Time::timeScale() {
    return static_cast<float>(C().timeScale);
}
int64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

void Time::SetFixedDeltaTime(float seconds) {
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(seconds) || seconds < kMinFixedDeltaTime) {
        Debug::LogWarning("Time: fixedDeltaTime " + std::to_string(seconds) + " is not a step from " +
                          std::to_string(kMinFixedDeltaTime) + " s up; it stays " +
                          std::to_string(fixedDeltaTime()));
        return;
    }
    Engine::Current().clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    // Both ends are accepted: 0 and 100 are stored, 100.5 is refused.
    if (!std::isfinite(scale) || scale < 0.0f || scale > kMaxTimeScale) {
        Debug::LogWarning("Time: timeScale " + std::to_string(scale) + " is outside 0.." +
                          std::to_string(static_cast<int>(kMaxTimeScale)) + "; it stays " +
                          std::to_string(timeScale()));
        return;
    }
    Engine::Current().clock().timeScale = scale;
}

} // namespace engine
