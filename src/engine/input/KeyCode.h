#pragma once
// KeyCode: the keyboard keys the game and its input scripts know, and their names ("T", "Escape", "Left").

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    Count
};

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

// The key of a name, ignoring case: letters ("T"), digits ("7" or "Alpha7"), "Space", "Return" (or "Enter"),
// "Escape" (or "Esc"), "Backspace", "Tab", "Delete", "Left"/"Right"/"Up"/"Down" (or "LeftArrow"...),
// "LeftShift", "RightShift", "LeftControl", "RightControl", "F1" to "F12". nullopt for anything else.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The canonical name (the first one listed above); "None" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);

} // namespace engine
