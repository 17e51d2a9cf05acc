#pragma once
// GameWindow: the game's window on a real display, over SDL2. It opens a resizable, high-DPI aware window
// with a RenderSystem drawing into it, and each frame turns the window's events into the engine's input:
// the left mouse button and the first finger on a touch screen are the primary pointer (window pixels
// become canvas pixels), keys become KeyCodes, resizes reach Screen. While the window is unfocused or
// minimised it is `frozen`: the run loop stops the engine's clock and sleeps instead of drawing. In the
// browser the window is the page's canvas, and a hidden tab freezes it too.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

class GameWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        bool vsync = true;
        std::string title = "Drillville";
    };

    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and gives the engine a RenderSystem drawing into it. False with the reason in
    // `error` when there is no display (or SDL cannot open a window on it).
    bool Open(const Settings& settings, Engine& engine, std::string& error);
    // Handles the events waiting, feeding the input model of the engine given to Open (which must still
    // be there); false once the player closed the window (or the desktop asked to quit).
    bool Pump();
    // Unfocused or minimised (in the browser also: the tab is hidden).
    bool frozen() const;
    // Sleeps until an event comes or `milliseconds` pass (in the browser: returns at once).
    void WaitForEvents(int milliseconds);
    // Called when the window becomes frozen or active outside of Pump (the browser's tab hidden or shown),
    // so that the run loop can act before the next frame comes.
    void SetOnActivityChange(std::function<void()> callback);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
