#pragma once
// Time as the game sees it, all from the engine's clock. In headless runs real time also advances by the
// fixed frame step (1/60 s), so runs are deterministic; in windowed runs it follows the wall clock and
// stands still while the clock is frozen. Inside FixedUpdate, deltaTime is fixedDeltaTime.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of this frame (or of this fixed step, inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since the start of the run.
    static float time();
    static float unscaledTime();
    // Real seconds since the engine started (headless: frames times 1/60).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static double timeAsDouble();
    static float fixedDeltaTime();
    // At least kMinFixedDeltaTime; a smaller, negative or non-finite step logs a warning and changes nothing.
    static void SetFixedDeltaTime(float seconds);
    // 0 stops fixed steps, scaled waits and scaled tweens; real-time waits go on. From 0 to kMaxTimeScale:
    // a negative, larger or non-finite scale logs a warning and leaves the scale as it was.
    static float timeScale();
    static void SetTimeScale(float scale);

    // A hundred times faster is already a blur; past it a frame's scaled step (a third of a second at most,
    // times the scale) would outrun what animations, tweens and physics are built for.
    static constexpr float kMaxTimeScale = 100.0f;
    // Ten thousand fixed steps a second: the engine runs at most a third of a second of them in a frame.
    static constexpr float kMinFixedDeltaTime = 1e-4f;
    // Frames begun since the engine started.
    static int64_t frameCount();
    // True while the engine runs fixed steps (FixedUpdate and the physics callbacks).
    static bool inFixedTimeStep();
};

} // namespace engine
