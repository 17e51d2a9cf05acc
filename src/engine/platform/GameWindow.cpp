// The game's window over SDL2: opening it, and turning its events (mouse, touch, keys, focus, size) into
// the engine's input and Screen.
#include "engine/platform/GameWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Browser.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {

std::optional<KeyCode> MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // a phone's back button
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return std::nullopt;
    }
}

} // namespace

struct GameWindow::State {
    SDL_Window* window = nullptr;
    bool sdlStarted = false;
    bool focused = true;
    bool minimised = false;
    bool hidden = false; // the browser tab is in the background
    bool closed = false;
    std::optional<WindowInput> pointer;
    std::function<void()> onActivityChange;

    ~State() {
#ifdef __EMSCRIPTEN__
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
        if (window) Browser::SetWindowed(false);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The drawable's size in pixels (larger than the window's on a high-DPI screen) to Screen, and the
    // window's size in points to the pointer.
    void UpdateScreen() {
        int pointsWide = 1, pointsHigh = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        if (pointer) pointer->SetWindowSize(pointsWide, pointsHigh);
        int w = 0, h = 0;
        if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(window, &w, &h);
        if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
    }
};

GameWindow::GameWindow() : state_(std::make_unique<State>()) {}
GameWindow::~GameWindow() = default;

bool GameWindow::Open(const Settings& settings, Engine& engine, std::string& error) {
    // The run loop turns SIGINT and SIGTERM into a stop of its own; SDL keeps its hands off them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches come as fingers, the mouse as the mouse: neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL falls back to drivers that draw nowhere when it finds no display; only a driver asked for by
    // name (SDL_VIDEODRIVER, as tests do) may be one of those.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedForDriver = asked && *asked;
#ifndef __EMSCRIPTEN__
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!askedForDriver && !(x11 && *x11) && !(wayland && *wayland)) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#else
    // The page's canvas is the window: the page sizes it (to fill the screen) and SDL follows.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    state_->sdlStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!askedForDriver && (driver == "offscreen" || driver == "dummy")) {
        error = "no display (SDL found only its " + driver + " driver)";
        return false;
    }
    state_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(state_->window, 180, 320);
    RenderSystem& renderer = engine.GetSystem<RenderSystem>();
    if (!renderer.OpenWindow(state_->window, settings.vsync, error)) return false;
    state_->pointer.emplace(engine.GetSystem<InputSystem>());
    state_->UpdateScreen();
    Browser::SetWindowed(true);
#ifdef __EMSCRIPTEN__
    // A tab put in the background gets no animation frames: the game is frozen at once, from the page's
    // own event, so that it saves and falls silent before the browser stops it.
    emscripten_set_visibilitychange_callback(
        state_.get(), EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* data) -> EM_BOOL {
            auto* s = static_cast<State*>(data);
            s->hidden = event->hidden != 0;
            if (s->onActivityChange) s->onActivityChange();
            return EM_FALSE;
        });
#endif
    Debug::Log("window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + ", drawing " +
               std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " pixels on " +
               SDL_GetCurrentVideoDriver());
    return true;
}

bool GameWindow::frozen() const {
    return !state_->focused || state_->minimised || state_->hidden;
}

void GameWindow::WaitForEvents(int milliseconds) {
#ifdef __EMSCRIPTEN__
    (void)milliseconds; // the browser calls again on its next animation frame; never block it
#else
    SDL_WaitEventTimeout(nullptr, milliseconds);
#endif
}

void GameWindow::SetOnActivityChange(std::function<void()> callback) {
    state_->onActivityChange = std::move(callback);
}

bool GameWindow::Pump() {
    State& s = *state_;
    if (!s.pointer) return false;
    WindowInput& input = *s.pointer;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            s.closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: s.minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: s.minimised = false; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: s.UpdateScreen(); break;
            case SDL_WINDOWEVENT_CLOSE: s.closed = true; break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.MouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.MouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_FINGERDOWN: input.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERMOTION: input.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERUP: input.FingerUp(e.tfinger.fingerId); break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0)
                if (auto key = MapKey(e.key.keysym.sym)) input.Key(*key, true);
            break;
        case SDL_KEYUP:
            if (auto key = MapKey(e.key.keysym.sym)) input.Key(*key, false);
            break;
        default:
            break;
        }
    }
    // A pointer held when the window lost focus is let go: its release goes to another window.
    if (frozen()) input.LetGo();
    return !s.closed;
}

} // namespace engine
