// Time facade over the current engine's clock; reads give zeros when no engine runs.
#include "engine/core/Time.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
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
float Time::time() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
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
    if (seconds <= 0.0f) {
        Debug::LogWarning("Time: fixedDeltaTime must be positive");
        return;
    }
    Engine::Current().clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Debug::LogWarning("Time: timeScale cannot be negative; using 0");
        scale = 0.0f;
    }
    Engine::Current().clock().timeScale = scale;
}

} // namespace engine
