#pragma once
// Input scripts: a text file of timed player actions that a run replays (`--input FILE`), and the system
// that plays one. One event a line:
//
//   at <seconds> <event>      # a comment; blank lines and whole-line comments are fine too
//
// with times in seconds of real time since the engine started, never decreasing, and these events (every
// number is a plain decimal a float can hold: no nan or inf, nothing past about 3.4e38):
//
//   hold [x y]          press the primary pointer at x y (canvas pixels, 1080 x 1920, origin bottom-left);
//                       with no position, at the centre of the EventSystem's play area (or of the canvas)
//   release             release the pointer
//   move x y            move the pointer
//   joystick h v        set every active Joystick to h v, each -1 to 1 (0 0 is rest)
//   tap <name or path>  click the first active, interactable Button whose object has that name, or whose
//                       parent/child/... path ends with that path (the rest of the line, spaces included)
//   key <name>          press and release a key (names as in KeyCode.h: T, Escape, Space, Left...)
//   timescale <v>       set the time scale, 0 to 100 (Time::kMaxTimeScale)
//   screenshot <file>   save a picture of the frame (through the player's screenshotHook)
//   quit                ask the engine to stop

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputScriptEvent {
    enum class Kind { Hold, Release, Move, Joystick, Tap, Key, TimeScale, Screenshot, Quit };
    double time = 0.0; // seconds since the engine started
    Kind kind = Kind::Quit;
    int line = 0;                    // 1-based, in the script text
    std::optional<Vector2> position; // hold (when given) and move: canvas pixels
    Vector2 stick{0.0f};             // joystick
    float timeScale = 1.0f;          // timescale
    KeyCode key = KeyCode::None;     // key
    std::string text;                // tap: the name or path; screenshot: the file
};

class InputScript {
public:
    // Parses a whole script. On the first bad line returns nullopt and sets `error` to
    // "input script line N: <what is wrong>".
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Reads and parses a file. One that cannot be read gives "input script '<path>': <reason>": missing,
    // a folder, a FIFO or a device, unreadable, or larger than kMaxFileBytes; nothing waits for a writer.
    static std::optional<InputScript> ParseFile(const std::string& path, std::string& error);

    // The longest script read: a line an event is some 30 bytes, so this is well over a hundred thousand
    // events, hours of play at several a second; anything larger is a wrong file, not a script.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // In time order (file order among equal times).
    const std::vector<InputScriptEvent>& events() const { return events_; }

private:
    std::vector<InputScriptEvent> events_;
};

class Button;

// The button a `tap <name or path>` clicks: the first active, interactable Button (in scene and creation
// order) whose object has that name, or whose path of names ends with the given parent/child path.
Button* FindButtonToTap(std::string_view nameOrPath);

// Plays a loaded script: at the start of each frame, before the InputSystem applies injected input, it
// performs every event whose time the engine's real-time clock (Time::realtimeSinceStartup, which a time
// scale of 0 does not stop) has reached, in file order, so an event at time t is seen in the first frame
// whose real time reaches t. Taps, joystick settings, time scale, screenshots and quit act at once; pointer
// presses and keys go through the InputSystem, which applies them right after in the same frame (a press
// the same frame as a tap reaches its element after the tap's click). Created through
// Engine::GetSystem<InputScriptPlayer>(); owned by the engine; it creates the InputSystem and EventSystem it
// drives.
class InputScriptPlayer : public EngineSystem {
public:
    static constexpr int kOrder = -200;
    InputScriptPlayer();
    int order() const override { return kOrder; }

    // Replaces the script being played; its events play from the next frame on (any already due at once).
    void Load(InputScript script);
    // True once every event of the loaded script has been played (and when none is loaded).
    bool finished() const { return next_ >= script_.events().size(); }
    // Events played so far.
    size_t played() const { return next_; }

    // Saves a picture of the frame to the given file; set by the rendering layer. While unset, screenshot
    // events log a warning and are skipped.
    std::function<void(const std::string&)> screenshotHook;

    void OnInput() override;

private:
    void Play(const InputScriptEvent& e);
    InputScript script_;
    size_t next_ = 0;
};

} // namespace engine
