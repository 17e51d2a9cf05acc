#pragma once
// What the automatic player reads off a screen snapshot, and its tap: shared by its mine and menu play.

#include "engine/ui/ScreenReader.h"

#include <optional>
#include <string>

namespace app::bot {

// The whole number in a text ("$ 1 250" is 1250); nullopt when it holds no digit.
std::optional<long long> NumberIn(const std::string& text);
std::string OneDecimal(double seconds);
// One line of the bot's log: "bot: " and the line.
void Say(const std::string& line);

// Whether `e` or one of its ancestors is named so (the rewarded buttons and what they hold).
bool InsideRewarded(const engine::ScreenSnapshot& screen, const engine::ScreenElement& e);
bool IsWithin(const engine::ScreenSnapshot& screen, const engine::ScreenElement& inner,
              const engine::ScreenElement& outer);
bool Shown(const engine::ScreenSnapshot& screen, const std::string& name);
// Whether the element is on view with nothing over its middle.
bool Uncovered(const engine::ScreenSnapshot& screen, const std::string& name);
// A button on view that takes presses.
bool CanPress(const engine::ScreenSnapshot& screen, const std::string& name);

// A press and a release at the middle of the button, when it can be pressed, nothing covers it and it is
// not a rewarded (ad) one; logs "bot: tap <name>".
bool TapButton(const engine::ScreenSnapshot& screen, const std::string& name);

} // namespace app::bot
