// What the automatic player reads off the screen, and its tap.
#include "app/bot/ScreenLook.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <cctype>
#include <cstdio>

namespace app::bot {

using engine::ScreenElement;
using engine::ScreenSnapshot;

// Reads a snapshot of the screen's elements and decides what the automatic player may tap.
// Elements are looked up by name, and the ancestor checks climb the parent indices until a
// negative one marks the root. TapButton joins these: it finds the button, turns down one that is
// not pressable, is rewarded or is covered, and only then injects a press and a release into the
// running engine's input.
std::optional<long long> NumberIn(const std::string& text) {
    long long value = 0;
    bool any = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + (c - '0');
            any = true;
            // Checked after each digit, so the value is at most 10^12 before the next
            // multiplication and cannot overflow. A larger number gives nullopt, just as a text
            // without digits does.
            if (value > 1'000'000'000'000LL) return std::nullopt;
        }
    }
    return any ? std::optional<long long>(value) : std::nullopt;
}

std::string OneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

void Say(const std::string& line) {
    engine::Debug::Log("bot: " + line);
}

bool InsideRewarded(const ScreenSnapshot& screen, const ScreenElement& e) {
    for (const ScreenElement* at = &e;;) {
        if (at->name.find("Rewarded") != std::string::npos) return true;
        if (at->parent < 0) return false;
        at = &screen.elements[static_cast<size_t>(at->parent)];
    }
}

// An element counts as within itself. The match is on `order`, so the two references need not be
// the same object.
bool IsWithin(const ScreenSnapshot& screen, const ScreenElement& inner, const ScreenElement& outer) {
    for (const ScreenElement* at = &inner;;) {
        if (at->order == outer.order) return true;
        if (at->parent < 0) return false;
        at = &screen.elements[static_cast<size_t>(at->parent)];
    }
}

bool Shown(const ScreenSnapshot& screen, const std::string& name) {
    return screen.Find(name) != nullptr;
}

bool Uncovered(const ScreenSnapshot& screen, const std::string& name) {
    const ScreenElement* e = screen.Find(name);
    if (!e) return false;
    // What lies on top at the middle may be something the element holds, such as its label, so a
    // hit on a descendant still counts as uncovered.
    const ScreenElement* top = screen.TopmostAt(e->rect.center());
    return top && IsWithin(screen, *top, *e);
}

bool CanPress(const ScreenSnapshot& screen, const std::string& name) {
    const ScreenElement* e = screen.Find(name);
    return e && e->isButton && e->interactable;
}

bool TapButton(const ScreenSnapshot& screen, const std::string& name) {
    const ScreenElement* e = screen.Find(name);
    if (!e || !e->isButton || !e->interactable) return false;
    // Never an ad.
    if (InsideRewarded(screen, *e)) return false;
    const engine::Vector2 at = e->rect.center();
    const ScreenElement* top = screen.TopmostAt(at);
    if (!top || !IsWithin(screen, *top, *e)) return false;
    engine::InputSystem& input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    input.InjectPointerDown(at);
    input.InjectPointerUp();
    Say("tap " + name);
    return true;
}

} // namespace app::bot
