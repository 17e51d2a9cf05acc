#pragma once
// ProgressWatch: whether the play has got anywhere lately, as the screen shows it. Progress is any change
// of the field's progress bar (a cell dug), of the balance (a piece sold, a purchase) or of the cart's load
// (a piece delivered); a drill that moves about without any of them is getting nowhere. The automatic
// player asks it at each look and tries something else when it reports a stall.

#include "engine/ui/ScreenReader.h"

#include <string>

namespace app::bot {

class ProgressWatch {
public:
    explicit ProgressWatch(double stallAfter) : stallAfter_(stallAfter) {}

    // Takes a look at `screen` at time `now` (seconds). True when nothing has changed for `stallAfter`
    // seconds; the watch then starts over, so a stall that lasts is reported again `stallAfter` later.
    bool Stalled(const engine::ScreenSnapshot& screen, double now);
    // Seconds since the last change seen (0 before the first look).
    double QuietFor(double now) const { return since_ < 0.0 ? 0.0 : now - since_; }
    // Counts from `now` again, as after a change (a new plan deserves its own time).
    void Restart(double now) { since_ = now; }

private:
    static std::string Signature(const engine::ScreenSnapshot& screen);

    double stallAfter_;
    double since_ = -1.0;
    std::string signature_;
};

} // namespace app::bot
