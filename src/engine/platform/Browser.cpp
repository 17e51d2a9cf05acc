// Opening web addresses: through SDL with a window, into the log without one.
#include "engine/platform/Browser.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
bool hasWindow = false;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool Browser::IsWebAddress(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("browser: only web addresses (http or https) are opened");
        return false;
    }
    const std::string address(url);
    if (!hasWindow) {
        Debug::Log("browser: no window, so not opening " + address);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page, and is not told where it came from.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        Debug::LogWarning("browser: the desktop could not open " + address + " (" + SDL_GetError() + ")");
        return false;
    }
#endif
    Debug::Log("browser: opened " + address);
    return true;
}

void Browser::SetWindowed(bool windowed) {
    hasWindow = windowed;
}

} // namespace engine
