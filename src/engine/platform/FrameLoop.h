#pragma once
// FrameLoop: who drives a windowed game's frames. On the desktop the loop is ours: `Run` calls the step
// until it returns false, then `done`, and returns. In the browser the page's animation frames drive it:
// `Run` hands the step to the browser and returns at once; the step is called once per animation frame
// (the display's rate, none while the tab is hidden) until it returns false, then `done` runs and the
// loop is given back. Either way the step is the one place a frame is made.

#include <functional>

namespace engine {

class FrameLoop {
public:
    FrameLoop() = delete;

    // The browser paces the frames (and must never be blocked): the step neither sleeps nor waits.
    static constexpr bool pacedByBrowser() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }

    static void Run(std::function<bool()> step, std::function<void()> done);
};

} // namespace engine
