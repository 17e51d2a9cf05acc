#pragma once
// Browser: opens a web address in the player's browser. The windowed game asks the desktop through SDL;
// without a window (headless runs, tests) nothing is opened and the address is written to the log instead.
// Only http and https addresses are opened: a settings file must not be able to start a program or open a
// local file through it.

#include <string>
#include <string_view>

namespace engine {

class Browser {
public:
    Browser() = delete;

    // True when the address was handed to the desktop (or, without a window, logged).
    static bool OpenURL(std::string_view url);

    // "http://" or "https://" (in any case) followed by a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // The window says when the desktop can be asked (GameWindow does this itself).
    static void SetWindowed(bool windowed);
};

} // namespace engine
