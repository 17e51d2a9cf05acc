// Input scripts: parsing the `at <seconds> <event>` lines with their errors, and playing the events on the
// engine's real-time clock by injecting input, clicking buttons and setting joysticks.
#include "engine/input/InputScript.h"

#include "engine/core/Debug.h"
#include "engine/core/NumberText.h"
#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Events due at time t play in the frame whose clock reaches t; the slack forgives the rounding of
// adding up frame steps (60 frames of 1/60 s make one second).
constexpr double kTimeSlack = 1e-7;

// A word of a line with its place in it. The text is a view into the line, so a token must not
// outlive the characters it was cut from.
struct Token {
    std::string_view text;
    size_t offset; // in the line
};

// '\r' counts as a space, so a file with CRLF line ends parses the same. '\n' is missing because
// Parse has already cut the text there.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the same characters, without a copy; a string of spaces gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits at runs of spaces, so no token is ever empty. Offsets count from the start of the string
// passed in, which is why Parse splits the event part again rather than reusing the whole line's
// tokens.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start) out.push_back({line.substr(start, i - start), start});
    }
    return out;
}

// A number the event can keep: finite, and finite still as the float positions, stick values and the
// clock are kept in (1e39 is a finite double but an infinite float). Sets `why` when it is not one.
std::optional<double> Number(std::string_view text, std::string& why) {
    double value = 0.0;
    auto [end, ec] = ReadDouble(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size();
    // Tested before the general failure below, which would otherwise report a well-formed but huge
    // number as "not a number". `whole` rejects trailing characters: "1.5x" stops at the x and
    // fails.
    if (ec == std::errc::result_out_of_range && whole) {
        why = "'" + std::string(text) + "' is out of range";
        return std::nullopt;
    }
    if (ec != std::errc() || !whole || !std::isfinite(value)) {
        why = "'" + std::string(text) + "' is not a number";
        return std::nullopt;
    }
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        why = "'" + std::string(text) + "' is out of range";
        return std::nullopt;
    }
    return value;
}

// Changes ASCII letters only, whatever the locale. It makes "at" and the event names
// case-insensitive; object names and file paths never pass through it.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

struct EventForm {
    const char* name;
    InputScriptEvent::Kind kind;
    const char* usage; // the arguments, for the error messages; "" when it takes none
};

// Names must be in lower case, since ParseEvent compares them with the lowered word. A new event
// needs a row here and a case in both ParseEvent and Play.
constexpr EventForm kForms[] = {
    {"hold", InputScriptEvent::Kind::Hold, "[x y]"},
    {"release", InputScriptEvent::Kind::Release, ""},
    {"move", InputScriptEvent::Kind::Move, "x y"},
    {"joystick", InputScriptEvent::Kind::Joystick, "h v"},
    {"tap", InputScriptEvent::Kind::Tap, "<object name or path>"},
    {"key", InputScriptEvent::Kind::Key, "<key name>"},
    {"timescale", InputScriptEvent::Kind::TimeScale, "<scale>"},
    {"screenshot", InputScriptEvent::Kind::Screenshot, "<file>"},
    {"quit", InputScriptEvent::Kind::Quit, ""},
};

// Parses the event part of a line (tokens from the event name on) into `e`; returns the problem, if any.
std::string ParseEvent(std::string_view line, const std::vector<Token>& tokens, InputScriptEvent& e) {
    const EventForm* form = nullptr;
    const std::string name = Lower(tokens[0].text);
    for (const EventForm& f : kForms) {
        if (name == f.name) form = &f;
    }
    if (!form) return "unknown event '" + std::string(tokens[0].text) + "'";
    e.kind = form->kind;

    const size_t args = tokens.size() - 1;
    const std::string usage =
        *form->usage ? "'" + name + "' expects " + form->usage : "'" + name + "' takes none";
    // Has to pass before `number` or `position` runs, because those index `tokens` without
    // checking its size.
    auto expect = [&](size_t n) -> std::string {
        if (args < n) return "missing arguments: " + usage;
        if (args > n) return "extra arguments: " + usage;
        return {};
    };
    auto number = [&](size_t i, double& out) -> std::string {
        std::string why;
        std::optional<double> v = Number(tokens[i].text, why);
        if (!v) return why;
        out = *v;
        return {};
    };
    auto position = [&]() -> std::string {
        double x = 0, y = 0;
        if (std::string err = number(1, x); !err.empty()) return err;
        if (std::string err = number(2, y); !err.empty()) return err;
        // The edges are included, so both 0 0 and 1080 1920 are accepted.
        if (x < 0 || x > Screen::kCanvasWidth || y < 0 || y > Screen::kCanvasHeight)
            return "position " + std::string(tokens[1].text) + " " + std::string(tokens[2].text) +
                   " is outside the 1080 x 1920 canvas";
        e.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        return {};
    };
    // Everything after the event name, for names and file paths with spaces.
    auto rest = [&]() -> std::string {
        if (args == 0) return "missing arguments: " + usage;
        // Cuts from the line instead of joining tokens, so the inner spacing survives: for "tap
        // Play  Again", tokens[1].offset is 4 and the text becomes "Play  Again" with both spaces.
        e.text = std::string(Trim(line.substr(tokens[1].offset)));
        return {};
    };

    switch (form->kind) {
    case InputScriptEvent::Kind::Hold:
        // Zero or two arguments are valid, which `expect` can't express. With none, `e.position`
        // stays unset and Play picks the place when the event is due.
        if (args == 1) return "missing arguments: " + usage + " (both x and y, or neither)";
        if (args > 2) return "extra arguments: " + usage;
        return args == 2 ? position() : std::string();
    case InputScriptEvent::Kind::Move:
        if (std::string err = expect(2); !err.empty()) return err;
        return position();
    case InputScriptEvent::Kind::Joystick: {
        if (std::string err = expect(2); !err.empty()) return err;
        double h = 0, v = 0;
        if (std::string err = number(1, h); !err.empty()) return err;
        if (std::string err = number(2, v); !err.empty()) return err;
        // Each axis is checked by itself, so "1 1" passes although that vector is longer than 1.
        for (size_t i : {size_t{1}, size_t{2}}) {
            const double value = i == 1 ? h : v;
            if (value < -1.0 || value > 1.0)
                return "joystick value " + std::string(tokens[i].text) + " is outside -1..1";
        }
        e.stick = Vector2(static_cast<float>(h), static_cast<float>(v));
        return {};
    }
    case InputScriptEvent::Kind::Key: {
        if (std::string err = expect(1); !err.empty()) return err;
        std::optional<KeyCode> key = KeyCodeFromName(tokens[1].text);
        if (!key) return "unknown key '" + std::string(tokens[1].text) + "'";
        e.key = *key;
        return {};
    }
    case InputScriptEvent::Kind::TimeScale: {
        if (std::string err = expect(1); !err.empty()) return err;
        double scale = 0;
        if (std::string err = number(1, scale); !err.empty()) return err;
        // Zero is allowed. It can't stall the script, which is played on real time, so a later
        // event can still raise the scale again.
        if (scale < 0) return "time scale " + std::string(tokens[1].text) + " is negative";
        if (scale > static_cast<double>(Time::kMaxTimeScale))
            return "time scale " + std::string(tokens[1].text) + " is above the largest, " +
                   std::to_string(static_cast<int>(Time::kMaxTimeScale));
        e.timeScale = static_cast<float>(scale);
        return {};
    }
    case InputScriptEvent::Kind::Tap:
    case InputScriptEvent::Kind::Screenshot:
        return rest();
    case InputScriptEvent::Kind::Release:
    case InputScriptEvent::Kind::Quit:
        return expect(0);
    }
    return {};
}

// Every active, enabled component of a type in the loaded scenes, in scene and hierarchy order.
template <class T>
std::vector<T*> LiveComponents() {
    // The pointers are collected first and used afterwards, so the list is a snapshot for
    // immediate use; don't keep it across frames. Needs a current engine.
    std::vector<T*> out;
    for (auto& scene : Engine::Current().scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* c : root->GetComponentsInChildren<T>()) {
                if (c->isActiveAndEnabled() && !c->IsDestroying()) out.push_back(c);
            }
        }
    }
    return out;
}

// Whether the object's name, or its path of ancestors' names, ends with `path` ("panel/ok" or "ok").
bool PathEndsWith(const GameObject* object, std::string_view path) {
    const Transform* t = object->transform();
    bool matched = false;
    while (!path.empty()) {
        // Takes names from the right while climbing the parents. For "panel/ok", the object itself
        // must be named "ok" and its parent "panel"; higher ancestors are free. Whole names are
        // compared, with case, so "k" doesn't match "ok". Running out of parents before names is a
        // mismatch.
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        if (name.empty()) continue; // a leading or doubled slash
        if (!t || t->gameObject()->name() != name) return false;
        t = t->parent();
        matched = true;
    }
    // Still false when the path held no name at all, such as "" or "/"; otherwise such a path
    // would match every object.
    return matched;
}

} // namespace

// Stops at the first bad line, returning nothing and setting `error`; on success `error` is
// cleared. Text with no events gives a valid, empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    std::string_view previousTime;
    double previous = 0.0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        // A '#' starts a comment anywhere in the line, even inside a name: "tap Item#2" is read as
        // "tap Item".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        auto fail = [&](const std::string& what) {
            error = "input script line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        const std::vector<Token> tokens = Tokens(line);
        // tokens[0] exists because the trimmed line is not empty.
        if (Lower(tokens[0].text) != "at") return fail("expected 'at <seconds> <event>'");
        if (tokens.size() < 2) return fail("missing the time after 'at'");
        std::string why;
        std::optional<double> time = Number(tokens[1].text, why);
        if (!time) return fail(why);
        if (*time < 0.0) return fail("time " + std::string(tokens[1].text) + " is negative");
        // Keeps the events in time order, which OnInput relies on: it stops at the first event
        // that isn't due. Equal times are fine and play in file order.
        if (!script.events_.empty() && *time < previous)
            return fail("time " + std::string(tokens[1].text) + " is before the previous event's time " +
                        std::string(previousTime));
        if (tokens.size() < 3) return fail("missing the event after the time");

        InputScriptEvent e;
        e.time = *time;
        e.line = lineNumber;
        // From here offsets count from the event name: in "at 2 tap ok" the part starts at 5, and
        // "ok" is at 4 within it.
        std::string_view eventPart = line.substr(tokens[2].offset);
        std::vector<Token> eventTokens = Tokens(eventPart);
        if (std::string problem = ParseEvent(eventPart, eventTokens, e); !problem.empty())
            return fail(problem);
        script.events_.push_back(std::move(e));
        previous = *time;
        previousTime = tokens[1].text;
    }
    error.clear();
    return script;
}

// Read failures and parse errors come back the same way, through `error`. The script may outlive
// the file's text because its events hold their own strings.
std::optional<InputScript> InputScript::ParseFile(const std::string& path, std::string& error) {
    const FileReadResult file = ReadWholeFile(path, kMaxFileBytes);
    if (!file.ok()) {
        error = "input script '" + path + "': " + file.reason;
        return std::nullopt;
    }
    return Parse(file.text, error);
}

// With several matches the first in scene and hierarchy order wins, after passing over those that
// are not interactable. Null when none is left.
Button* FindButtonToTap(std::string_view nameOrPath) {
    for (Button* button : LiveComponents<Button>()) {
        if (button->interactable && PathEndsWith(button->gameObject(), nameOrPath)) return button;
    }
    return nullptr;
}

// Needs a current engine. Asking for both systems here creates them before the first event plays,
// instead of in the middle of a frame.
InputScriptPlayer::InputScriptPlayer() {
    Engine& engine = Engine::Current();
    engine.GetSystem<InputSystem>();
    engine.GetSystem<EventSystem>();
}

// Replaces the running script and starts from its first event. Times are measured from engine
// startup, not from this call: loaded at 5 s, events at 1 and 3 are both due at the next OnInput.
void InputScriptPlayer::Load(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
}

void InputScriptPlayer::OnInput() {
    const double now = Time::realtimeSinceStartupAsDouble();
    // An event may load a new script (a click listener could); `next_` then restarts at 0 of that one.
    while (!finished() && script_.events()[next_].time <= now + kTimeSlack) {
        // Copied, and `next_` advanced, before playing: if the event loads another script, a
        // reference would dangle and a later increment would skip that script's first event.
        const InputScriptEvent e = script_.events()[next_++];
        Play(e);
    }
}

// Carries out one event. Pointer and key events only join InputSystem's queue, while the joystick,
// tap and time scale cases act at once.
void InputScriptPlayer::Play(const InputScriptEvent& e) {
    Engine& engine = Engine::Current();
    InputSystem& input = engine.GetSystem<InputSystem>();
    switch (e.kind) {
    case InputScriptEvent::Kind::Hold:
        // A hold while the pointer is already down just moves it, as InputSystem treats a repeated
        // press.
        input.InjectPointerDown(e.position ? *e.position : engine.GetSystem<EventSystem>().PlayAreaCenter());
        break;
    case InputScriptEvent::Kind::Release:
        input.InjectPointerUp();
        break;
    case InputScriptEvent::Kind::Move:
        // Dereferenced without a test because the parser rejects a move that has no x and y.
        input.InjectPointerMove(*e.position);
        break;
    case InputScriptEvent::Kind::Joystick: {
        const std::vector<Joystick*> sticks = LiveComponents<Joystick>();
        if (sticks.empty()) Debug::LogWarning("input script: no active joystick to move");
        // Every live joystick gets the same values, as the event can't name one.
        for (Joystick* stick : sticks)
            stick->SetInput(e.stick.x, e.stick.y);
        break;
    }
    case InputScriptEvent::Kind::Tap:
        // Looked up only now, so the button may appear after the script was loaded. Click is
        // called directly, without going through the pointer. A missing button is logged and the
        // script goes on.
        if (Button* button = FindButtonToTap(e.text))
            button->Click();
        else
            Debug::LogWarning("input script: nothing to tap named " + e.text);
        break;
    case InputScriptEvent::Kind::Key:
        // Two presses of one key at the same time take four frames: down, up, down, up, since
        // InputSystem allows a key one change a frame.
        input.InjectKeyPress(e.key);
        break;
    case InputScriptEvent::Kind::TimeScale:
        Time::SetTimeScale(e.timeScale);
        break;
    case InputScriptEvent::Kind::Screenshot:
        // The hook is optional; without one the event is logged and skipped, so the same script
        // also runs where nothing is rendered.
        if (screenshotHook)
            screenshotHook(e.text);
        else
            Debug::LogWarning("input script: skipping the screenshot " + e.text +
                              ": rendering is not available");
        break;
    case InputScriptEvent::Kind::Quit:
        engine.Quit();
        break;
    }
}

} // namespace engine
