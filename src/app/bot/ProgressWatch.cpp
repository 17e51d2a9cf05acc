// Whether the play gets anywhere: the progress bar, the balance and the cart's load on screen.
#include "app/bot/ProgressWatch.h"

#include <cstdio>

namespace app::bot {

// A missing element leaves its part empty, so its appearing or vanishing counts as a change too.
std::string ProgressWatch::Signature(const engine::ScreenSnapshot& screen) {
    std::string out;
    if (const engine::ScreenElement* bar = screen.Find("progressSlider")) {
        char value[32];
        // Smaller moves can round to the same text and go unnoticed.
        std::snprintf(value, sizeof value, "%.5f", static_cast<double>(bar->value));
        out += value;
    }
    out += '|';
    out += screen.TextIn("textBalance").value_or("");
    out += '|';
    out += screen.TextIn("progressLoadTruckText").value_or("");
    return out;
}

bool ProgressWatch::Stalled(const engine::ScreenSnapshot& screen, double now) {
    std::string signature = Signature(screen);
    // The first look only sets the baseline.
    if (since_ < 0.0 || signature != signature_) {
        signature_ = std::move(signature);
        since_ = now;
        return false;
    }
    if (now - since_ < stallAfter_) return false;
    // Counts from this look: with 20 s, a stall reported at 20.3 returns no earlier than 40.3.
    since_ = now;
    return true;
}

} // namespace app::bot
