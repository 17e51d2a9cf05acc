#pragma once
// The drillville command line: what a run is asked to do, parsed from the arguments without touching the
// process (no environment, no files), so that tests can call it directly.
//
//   --headless          no window; fixed frames of 1/60 s run as fast as possible
//   --render            headless: draw with the software renderer (input-script screenshots, the T key)
//   --bot               the automatic player (app/bot/AutoPlayer.h) plays the game, level after level
//   --bot-levels N      with --bot: end the run 3 s after the Nth level it completes (N > 0)
//   --frames N          stop after N frames (whole number > 0)
//   --seconds S         stop after S seconds of game time (headless) or real time (windowed), S > 0
//   --seed N            seed of the game's random numbers (0..4294967295); default 0 when headless,
//                       taken from the clock otherwise
//   --data-dir DIR      where save.db lives; default $XDG_DATA_HOME/drillville, else
//                       $HOME/.local/share/drillville
//   --log FILE          append the log to FILE instead of stderr
//   --input FILE        replay an input script
//   --window WxH        window size (default 540x960, portrait); headless, the size of the pictures drawn
//   --record-sound FILE headless: write what the run's sound mixed into FILE (WAV, mono, 16-bit)
//   --ads MODE          the local ad network: off, instant or simulated (default: the settings file's, else
//                       simulated)
//   --ab-sample NAME    put the player in the A/B sample NAME for this run
//   --report DIR        write the pacing report of each mine level played (CSV files and charts) into DIR
//   -h, --help          print the options and exit
//
// A value goes in the next argument or after '=' (--frames=30). Given twice, the last one counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    bool render = false;
    bool bot = false;
    std::optional<int> botLevels; // none: every level
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;
    std::string dataDir;   // empty: the default folder (see DefaultDataDir)
    std::string logFile;   // empty: stderr
    std::string inputFile; // empty: no script
    std::string soundFile; // empty: the sound is not recorded
    std::string ads;       // empty: as the settings file says; else "off", "instant" or "simulated"
    std::string abSample;  // empty: the install's own sample
    std::string reportDir; // empty: no pacing report
    std::optional<WindowSize> window;
    bool operator==(const Options&) const = default;
};

// Either options or the one-line message to print (with the exit code 2).
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

// Parses the arguments that follow the program name. Reading stops at --help (the rest is ignored).
ParseResult ParseOptions(const std::vector<std::string_view>& args);

// The text printed by --help: a usage line and one line per option.
std::string HelpText();

// Limits of --window, in pixels, for each side.
inline constexpr int kMinWindowSide = 1;
inline constexpr int kMaxWindowSide = 16384;

} // namespace app
