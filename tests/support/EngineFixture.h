#pragma once
// A headless engine per test: an empty in-memory save store, scenes registered by the test, time advanced
// by whole frames of 1/60 s, input injected through the input model, and the log captured so that tests
// can assert on the game's own lines.

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& engine() { return *engine_; }
    // Frames of 1/60 s each.
    void Frames(int64_t n) { engine_->RunFrames(n); }
    void Seconds(double s) { engine_->RunSeconds(s); }
    // Registers a scene and loads it now (single mode): after this call its objects exist and are awake.
    // Shuts the engine down (every scene unloads) and starts a fresh one.
    void RestartEngine();
    void LoadScene(int index, const std::string& name, engine::SceneBuilder builder);

    // Input through the input model, as a player or an input script gives it. Positions are reference
    // canvas pixels (1080 x 1920, origin bottom-left). Each call injects, then runs one frame.
    engine::InputSystem& input();
    void Press(engine::Vector2 canvasPoint);
    void DragTo(engine::Vector2 canvasPoint);
    void Release();
    void Tap(engine::Vector2 canvasPoint) {
        Press(canvasPoint);
        Release();
    }
    void PressKey(engine::KeyCode key);
    // Clicks the first active, interactable button with this name or parent/child path, as the input
    // script's `tap` does; false when none matches.
    bool TapButton(const std::string& nameOrPath);

    // Captured log lines ("warning: " or "error: " prefixed like the real log).
    const std::vector<std::string>& logLines() const { return *lines_; }
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;
    void ClearLog() { lines_->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> lines_;
    std::unique_ptr<engine::Debug::Capture> capture_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace testing_support
