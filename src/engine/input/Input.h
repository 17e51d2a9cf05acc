#pragma once
// Input: what the player is doing this frame, read by game code (Update and later), and the InputSystem
// that builds it at the start of every frame from injected events (tests, input scripts, and the platform
// layer, which converts window pixels to canvas pixels first).
//
// Positions are reference-canvas pixels: 1080 x 1920 whatever the window, origin at the bottom-left
// corner, y up (as mainstream engines do). There is one pointer, the primary one (a finger or the left
// mouse button).

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <vector>

namespace engine {

// Builds each frame's input state in OnInput from the events injected since the previous frame.
// A pointer or key changes state at most once a frame: an event that would undo a change made in the same
// frame (a release right after a press) waits for the next frame, with the later events of its pointer or
// key, so a press is always seen held for at least one frame. Created on first use through
// Engine::GetSystem<InputSystem>(); owned by the engine.
class InputSystem : public EngineSystem {
public:
    static constexpr int kOrder = -100;
    int order() const override { return kOrder; }

    // Queue events for the next OnInput; callable any time, including from inside a frame (the event is
    // then seen in the following frame). Positions in canvas pixels.
    void InjectPointerDown(Vector2 canvasPosition);
    void InjectPointerMove(Vector2 canvasPosition);
    void InjectPointerUp();
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    void InjectKeyPress(KeyCode key);

    // This frame's state.
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressedThisFrame() const { return pointerDown_; }
    bool pointerReleasedThisFrame() const { return pointerUp_; }
    // Where the pointer is (or was last seen); (0, 0) before any pointer event.
    Vector2 pointerPosition() const { return pointerPosition_; }
    // Where the current (or last) press began.
    Vector2 pressPosition() const { return pressPosition_; }
    // False until the first pointer event.
    bool pointerSeen() const { return pointerSeen_; }
    bool keyHeld(KeyCode key) const { return keys_[Index(key)].held; }
    bool keyPressedThisFrame(KeyCode key) const { return keys_[Index(key)].down; }
    bool keyReleasedThisFrame(KeyCode key) const { return keys_[Index(key)].up; }
    // Events waiting for a later frame.
    size_t queuedEvents() const { return queue_.size(); }

    void OnInput() override;

private:
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct Injected {
        Kind kind;
        Vector2 position{0.0f};
        KeyCode key = KeyCode::None;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static size_t Index(KeyCode key);
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Injected& e);

    std::vector<Injected> queue_;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerSeen_ = false;
    Vector2 pointerPosition_{0.0f};
    Vector2 pressPosition_{0.0f};
    std::array<KeyState, kKeyCodeCount> keys_{};
};

// Static reads of the current engine's InputSystem; all false or zero when there is none.
class Input {
public:
    // Button 0 is the primary pointer; other buttons are never pressed. Down and Up are true only in the
    // frame of the change, GetMouseButton from the press frame up to (not including) the release frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Canvas pixels, bottom-left origin.
    static Vector2 mousePosition();
    // Fingers on the screen: 1 while the primary pointer is held, else 0.
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

} // namespace engine
