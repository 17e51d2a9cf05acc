// Parses the drillville command line into Options, or into the one-line message that explains what is wrong.
#include "app/Options.h"

#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {

namespace {

// Messages from ParseOptions, BadValue's included, get their prefix and the --help hint here, so
// callers pass only the middle part.
std::string Error(const std::string& what) {
    return "drillville: " + what + " (see --help)";
}

// Quotes the value so that an empty one stays visible. --frames=0 gives: drillville: invalid value
// '0' for --frames: expected a whole number > 0 (see --help).
std::string BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    return Error("invalid value '" + std::string(value) + "' for " + std::string(option) + ": expected " +
                 std::string(expected));
}

// Whole numbers only: from_chars takes no '+' and no spaces (nor '-' for unsigned), and the whole text
// must be digits.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a leading number and stops there: "30x" yields 30 with end at the x,
    // and only the end test refuses it. Empty text and a number too big for Int come back as an
    // error in ec, so 4294967296 fails for uint32_t.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A finite number above zero, in the forms from_chars reads (1, 0.5, 2e-3).
std::optional<double> ParsePositiveSeconds(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = engine::ReadDouble(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // A NaN compares false with everything, so value <= 0.0 alone would let it through; isfinite
    // stops it, and infinity too.
    if (!std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

std::optional<WindowSize> ParseWindow(std::string_view text) {
    // Splits at the first lowercase x. "1x2x3" leaves "2x3" as the height and "x960" leaves an
    // empty width, and ParseWhole refuses both.
    auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto width = ParseWhole<int>(text.substr(0, x));
    auto height = ParseWhole<int>(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    // The sides are signed, so "-5x10" parses and is turned down by this range check.
    for (int side : {*width, *height}) {
        if (side < kMinWindowSide || side > kMaxWindowSide) return std::nullopt;
    }
    return WindowSize{*width, *height};
}

// Ties a row of kOptions to its case in Apply; a new option needs an entry here and in both of
// those.
enum class Id {
    Help,
    Headless,
    Render,
    Bot,
    Frames,
    Seconds,
    Seed,
    BotLevels,
    DataDir,
    Log,
    Input,
    Window,
    RecordSound,
    Ads,
    AbSample,
    Report
};

struct OptionInfo {
    Id id;
    std::string_view name;
    std::string_view shortName; // empty when there is none
    // Also steers the parsing: ParseOptions takes a value for an option exactly when this is not
    // empty.
    std::string_view valueName; // empty for flags
    std::string_view help;
};

// HelpText prints the rows in this order; the parsing does not depend on it. The table lives as
// long as the program, so the pointers Find returns stay valid.
constexpr OptionInfo kOptions[] = {
    {Id::Headless, "--headless", "", "",
     "run without a window, in fixed frames of 1/60 s as fast as possible"},
    {Id::Render, "--render", "", "",
     "headless: draw with the software renderer (for the screenshots of input scripts and the T key)"},
    {Id::Bot, "--bot", "", "",
     "the automatic player plays the game through the screen and the inputs: each level, its rewards, "
     "then on through the menus to the next, and ends the run once every level is complete"},
    {Id::BotLevels, "--bot-levels", "", "N",
     "with --bot: end the run 3 s after the Nth level the bot completes (N > 0)"},
    {Id::Frames, "--frames", "", "N", "stop after N frames (N > 0)"},
    {Id::Seconds, "--seconds", "", "S",
     "stop after S seconds (S > 0): game time when headless, real time otherwise"},
    {Id::Seed, "--seed", "", "N",
     "seed the random numbers (0..4294967295); default 0 when headless, from the clock otherwise"},
    {Id::DataDir, "--data-dir", "", "DIR",
     "keep save.db in DIR (created if missing); default $XDG_DATA_HOME/drillville or "
     "$HOME/.local/share/drillville"},
    {Id::Log, "--log", "", "FILE", "append the log to FILE instead of stderr"},
    {Id::Input, "--input", "", "FILE", "replay the input script FILE"},
    {Id::Window, "--window", "", "WxH",
     "window size in pixels (default 540x960); headless, the size of the pictures drawn"},
    {Id::RecordSound, "--record-sound", "", "FILE",
     "headless: write what the run's sound mixed into FILE (WAV, mono, 16-bit), to listen to"},
    {Id::Ads, "--ads", "", "MODE",
     "the local ad network: off (never an ad), instant (every ad closes at once, rewarded) or simulated "
     "(a 5 s ad card); default simulated, or the data folder's services.json"},
    {Id::AbSample, "--ab-sample", "", "NAME", "put the player in the A/B sample NAME for this run"},
    {Id::Report, "--report", "", "DIR",
     "write the pacing of each mine level played into DIR when the run ends or the level is completed: "
     "money over time, purchases, money by source, cells dug, a summary, and their charts"},
    {Id::Help, "--help", "-h", "", "print these options and exit"},
};

const OptionInfo* Find(std::string_view name) {
    for (const OptionInfo& info : kOptions) {
        // Names match whole, with no abbreviations. The emptiness test keeps an empty name from
        // matching a row that has no short form.
        if (name == info.name || (!info.shortName.empty() && name == info.shortName)) return &info;
    }
    return nullptr;
}

// Stores one option's value; returns the error message, empty when the value is fine.
std::string Apply(const OptionInfo& info, std::string_view value, Options& options) {
    switch (info.id) {
    case Id::Help:
        options.help = true;
        return {};
    case Id::Headless:
        options.headless = true;
        return {};
    case Id::Render:
        options.render = true;
        return {};
    case Id::Bot:
        options.bot = true;
        return {};
    case Id::BotLevels:
        // The result is stored before it is checked. A refused value may stay in options, but
        // ParseOptions then returns the error alone and drops them.
        options.botLevels = ParseWhole<int>(value);
        if (!options.botLevels || *options.botLevels <= 0) return BadValue(info.name, value, "a whole number > 0");
        return {};
    case Id::Frames:
        options.frames = ParseWhole<int64_t>(value);
        if (!options.frames || *options.frames <= 0) return BadValue(info.name, value, "a whole number > 0");
        return {};
    case Id::Seconds:
        options.seconds = ParsePositiveSeconds(value);
        if (!options.seconds) return BadValue(info.name, value, "a number of seconds > 0");
        return {};
    case Id::Seed:
        options.seed = ParseWhole<uint32_t>(value);
        // Tests whether a number was read, not its value: 0 is a valid seed.
        if (!options.seed) return BadValue(info.name, value, "a whole number from 0 to 4294967295");
        return {};
    case Id::Window:
        options.window = ParseWindow(value);
        // The limits are written out in this text, so it must change together with kMinWindowSide
        // and kMaxWindowSide.
        if (!options.window) return BadValue(info.name, value, "WIDTHxHEIGHT, each from 1 to 16384");
        return {};
    case Id::Ads:
        if (value != "off" && value != "instant" && value != "simulated")
            return BadValue(info.name, value, "off, instant or simulated");
        options.ads = std::string(value);
        return {};
    case Id::AbSample:
        // An empty abSample in Options means that none was given, so --ab-sample= is refused
        // instead of passing for that.
        if (value.empty()) return BadValue(info.name, value, "a sample name");
        options.abSample = std::string(value);
        return {};
    case Id::DataDir:
    case Id::Log:
    case Id::Input:
    case Id::Report:
    case Id::RecordSound: {
        if (value.empty()) return BadValue(info.name, value, "a path");
        // The last branch takes any id not named before it, so another path option added to these
        // cases needs its own branch, or its value would land in soundFile.
        std::string& target = info.id == Id::DataDir ? options.dataDir
                              : info.id == Id::Log   ? options.logFile
                              : info.id == Id::Input ? options.inputFile
                              : info.id == Id::Report ? options.reportDir
                                                      : options.soundFile;
        target = std::string(value);
        return {};
    }
    }
    return {};
}

} // namespace

ParseResult ParseOptions(const std::vector<std::string_view>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // There are no positional arguments: a bare word, an empty argument and a lone "-" end
        // here, while "-x" goes on to Find and is reported as unknown.
        if (arg.size() < 2 || arg[0] != '-')
            return {std::nullopt, Error("unexpected argument '" + std::string(arg) + "'")};

        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the long form is split, at the first '=': --data-dir=a=b gives the value "a=b",
        // while "-h=1" is looked up whole and not found.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        const OptionInfo* info = Find(name);
        if (!info) return {std::nullopt, Error("unknown option '" + std::string(name) + "'")};

        std::string_view value;
        if (info->valueName.empty()) {
            // --bot= is refused as well: an empty text after '=' still counts as a value given.
            if (inlineValue) return {std::nullopt, Error("option " + std::string(name) + " takes no value")};
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // Advancing i keeps the loop from reading the value as an option. Only a leading "--"
            // bars the next argument, so --seed -5 reports a bad value, while --log --bot reports
            // a missing one. A path that begins with "--" has to be given after '='.
            value = args[++i];
        } else {
            return {std::nullopt,
                    Error("option " + std::string(name) + " needs a value " + std::string(info->valueName))};
        }

        if (std::string error = Apply(*info, value, options); !error.empty()) return {std::nullopt, error};
        // Mistakes before --help have already returned their error; it only spares what follows
        // it.
        if (options.help) break;
    }
    return {options, {}};
}

std::string HelpText() {
    std::string text = "usage: drillville [options]\n\noptions:\n";
    for (const OptionInfo& info : kOptions) {
        std::string left = "  ";
        if (!info.shortName.empty()) left += std::string(info.shortName) + ", ";
        left += info.name;
        if (!info.valueName.empty()) left += " " + std::string(info.valueName);
        // Pads the left column to 20 characters: "  --seed N" has 10 and gets 10 spaces. "
        // --record-sound FILE" has 21, so it takes two spaces instead and its help starts further
        // right.
        if (left.size() < 20)
            left.resize(20, ' ');
        else
            left += "  ";
        text += left + std::string(info.help) + "\n";
    }
    return text;
}

} // namespace app
