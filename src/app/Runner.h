#pragma once
// One run of the game from parsed options: input script, data folder and the lock on its save (see
// SaveLock), log, store, scenes and the frame loop. Headless runs step fixed frames of 1/60 s as fast as
// they can (with --render they draw the frames that take a screenshot); windowed runs open the game's
// window and step real-time frames paced by vsync, at most about 60 a second, freezing the clock while the
// window is unfocused or minimised. Without a display the windowed run fails with exit code 1.
//
// A run ends at the first of: --frames, --seconds, a quit from the game or the input script, SIGINT or
// SIGTERM (a second signal kills the process as usual). It then unloads the scenes, closes the store and
// logs "run ended after <N> frames, <T> s (<why>)".
//
// The random seed is --seed when given, else 0 in headless runs so that two runs with the same options
// and input play out the same, else taken from the clock. The seed used is logged either way.

#include "app/Options.h"

#include <cstdint>
#include <optional>

namespace app {

// Exit codes of the drillville command.
inline constexpr int kExitOk = 0;
// The data folder cannot be made or written, another game holds its save, the log file cannot be opened,
// or the window has no display.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;   // bad command line or bad input script

// Runs the game as asked and returns the exit code. Problems that stop the run before it starts are
// printed to stderr as one line.
int Run(const Options& options);

// The frame count a headless run stops at: the smaller of --frames and the frames that cover --seconds
// (never less than one), or none when neither is given.
std::optional<int64_t> HeadlessFrameBudget(const Options& options);

} // namespace app
