// Fuzzes the input script parser (--input FILE): any text either parses into events that keep the
// script's rules, or is refused with the line it went wrong on.
#include "FuzzTarget.h"

#include "engine/input/InputScript.h"

#include <cmath>
#include <string>

namespace fuzz {
namespace {

// Parses the fuzzed bytes as an input script and checks whichever outcome comes back. A refusal
// has to name a line; a parsed script is walked once in order, carrying the previous event's time
// and line, with further checks chosen by event kind. Positions go through this test, whose 1080
// by 1920 bounds include the edges and which turns down NaN, as comparisons with it are false.
bool OnCanvas(const engine::Vector2& p) {
    return p.x >= 0.0f && p.x <= 1080.0f && p.y >= 0.0f && p.y <= 1920.0f;
}

void InputScriptEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    // Starts non-empty so that Parse has to write it either way: left untouched, it would fail
    // both the prefix check and the empty check.
    std::string error = "unset";
    const std::optional<engine::InputScript> script = engine::InputScript::Parse(Text(data, size), error);
    if (!script) {
        Require(error.rfind("input script line ", 0) == 0, "a refused script names its line: " + error);
        return;
    }
    Require(error.empty(), "a parsed script leaves no error");
    double previous = 0.0;
    int previousLine = 0;
    for (const engine::InputScriptEvent& e : script->events()) {
        Require(std::isfinite(e.time) && e.time >= 0.0, "event times are finite and not negative");
        Require(e.time >= previous, "event times never go back");
        // Strict, unlike the time check: two events may share a time but not a line, and the first
        // line is at least 1.
        Require(e.line > previousLine, "events keep their file order");
        previous = e.time;
        previousLine = e.line;
        using Kind = engine::InputScriptEvent::Kind;
        switch (e.kind) {
        case Kind::Hold:
            Require(!e.position || OnCanvas(*e.position), "a hold's position lies on the canvas");
            break;
        case Kind::Move:
            Require(e.position && OnCanvas(*e.position), "a move has a position on the canvas");
            break;
        case Kind::Joystick:
            Require(e.stick.x >= -1.0f && e.stick.x <= 1.0f && e.stick.y >= -1.0f && e.stick.y <= 1.0f,
                    "joystick values lie in -1..1");
            break;
        case Kind::TimeScale:
            // The finite test is needed because infinity would pass the comparison with zero.
            Require(std::isfinite(e.timeScale) && e.timeScale >= 0.0f,
                    "a time scale is finite and not negative");
            break;
        case Kind::Key:
            Require(e.key != engine::KeyCode::None, "a key event names a key");
            break;
        case Kind::Tap:
        case Kind::Screenshot:
            Require(!e.text.empty(), "taps and screenshots name their target");
            break;
        case Kind::Release:
        case Kind::Quit:
            break;
        }
    }
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("input_script", fuzz::InputScriptEntry)
