// The windowed game's frame loop: ours on the desktop, the browser's animation frames on the web.
#include "engine/platform/FrameLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> step;
    std::function<void()> done;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->step()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserLoop> ended(loop);
    if (ended->done) ended->done();
}

} // namespace

void FrameLoop::Run(std::function<bool()> step, std::function<void()> done) {
    auto* loop = new BrowserLoop{std::move(step), std::move(done)};
    // 0 frames a second: on requestAnimationFrame. Not an endless loop: this returns, and main with it.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 0);
}

#else

void FrameLoop::Run(std::function<bool()> step, std::function<void()> done) {
    while (step()) {
    }
    if (done) done();
}

#endif

} // namespace engine
