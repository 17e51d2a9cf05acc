// Tests of the command line: accepted combinations, every kind of bad argument, the help text against the
// parser, the default data folder from the environment, and the frame budget of headless runs.
#include "app/Options.h"
#include "app/DataDir.h"
#include "app/Runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using app::Options;
using app::ParseOptions;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using Args = std::vector<std::string_view>;

// Brackets keep an empty argument or a stray blank visible in a failure message: {"--frames", "
// 3"} prints as "[--frames] [ 3] ". The blank at the end separates the list from an error text
// streamed right after it.
std::string Join(const Args& args) {
    std::string text;
    for (auto a : args)
        text += "[" + std::string(a) + "] ";
    return text;
}

// --- accepted command lines ----------------------------------------------------------------------------

struct ValidCase {
    // These are string views that own nothing. The tables fill them from string literals, which
    // live as long as the program; a temporary std::string put here would dangle.
    Args args;
    // The complete result, so a field the case leaves alone is expected to keep its default.
    Options expected;
};

// Starts from a default Options and lets the caller change only what the command line should
// change. The parameter is auto because each lambda in the table has a type of its own.
Options With(auto&& edit) {
    Options o;
    edit(o);
    return o;
}

// The parser is called directly, without starting the game. The first case pins the empty command
// line to plain defaults, and the numeric cases sit on accepted limits, such as seed 4294967295,
// the largest 32-bit unsigned value.
TEST(Options, AcceptedCommandLines) {
    const ValidCase cases[] = {
        {{}, Options{}},
        {{"--headless", "--frames", "30", "--data-dir", "/tmp/dv"}, With([](Options& o) {
             o.headless = true;
             o.frames = 30;
             o.dataDir = "/tmp/dv";
         })},
        {{"--headless", "--render"}, With([](Options& o) {
             o.headless = true;
             o.render = true;
         })},
        {{"--bot", "--headless"}, With([](Options& o) {
             o.bot = true;
             o.headless = true;
         })},
        {{"--bot", "--bot-levels", "3"}, With([](Options& o) {
             o.bot = true;
             o.botLevels = 3;
         })},
        {{"--seconds=2.5", "--frames=10"}, With([](Options& o) {
             // Both bounds are kept as given; parsing does not choose between them.
             // HeadlessFrameBudget does that later, and at 60 frames a second 2.5 s would be 150
             // frames, so the 10 would win.
             o.seconds = 2.5;
             o.frames = 10;
         })},
        {{"--seconds", "1e-3"}, With([](Options& o) { o.seconds = 0.001; })},
        {{"--frames", "9000000000"}, With([](Options& o) { o.frames = 9'000'000'000; })},
        {{"--seed", "0"}, With([](Options& o) { o.seed = 0u; })},
        {{"--seed", "4294967295"}, With([](Options& o) { o.seed = 4294967295u; })},
        {{"--window", "1280x720"}, With([](Options& o) {
             o.window = app::WindowSize{1280, 720};
         })},
        {{"--window=1x16384"}, With([](Options& o) {
             // The smallest and the largest side that pass. The rejected table holds their
             // neighbours, 0 and 16385.
             o.window = app::WindowSize{1, 16384};
         })},
        {{"--log", "run.log", "--input", "walk.txt"}, With([](Options& o) {
             o.logFile = "run.log";
             o.inputFile = "walk.txt";
         })},
        {{"--record-sound", "run.wav"}, With([](Options& o) { o.soundFile = "run.wav"; })},
        {{"--report", "pace", "--report=pace2"}, With([](Options& o) { o.reportDir = "pace2"; })},
        {{"--ads", "instant", "--ab-sample=Achiev2"}, With([](Options& o) {
             o.ads = "instant";
             o.abSample = "Achiev2";
         })},
        {{"--ads=off"}, With([](Options& o) { o.ads = "off"; })},
        // A path may start with a single dash, and may contain '='.
        {{"--data-dir", "-odd", "--log=a=b.log"}, With([](Options& o) {
             // Only the first '=' splits name from value, so the second one stays in the file
             // name. A following word with two dashes is treated differently: "--frames
             // --headless" counts as a missing value.
             o.dataDir = "-odd";
             o.logFile = "a=b.log";
         })},
        // The last of a repeated option counts.
        {{"--frames", "5", "--frames", "7"}, With([](Options& o) { o.frames = 7; })},
        {{"-h"}, With([](Options& o) { o.help = true; })},
        // Reading stops at --help, so what follows cannot make it fail.
        {{"--headless", "--help", "--bogus"}, With([](Options& o) {
             // What was read before --help stays set; asking for help does not reset the options.
             o.headless = true;
             o.help = true;
         })},
    };
    for (const auto& c : cases) {
        app::ParseResult r = ParseOptions(c.args);
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(r.options) << Join(c.args) << r.error;
        // Comparing whole structs also catches an option that changes a field it has no business
        // with.
        EXPECT_TRUE(*r.options == c.expected) << Join(c.args);
        EXPECT_EQ(r.error, "") << Join(c.args);
    }
}

// --- rejected command lines ----------------------------------------------------------------------------

struct ErrorCase {
    Args args;
    std::string message; // the part that names what is wrong
};

// A missing value and a bad value are different errors: "--frames" alone needs a value, while
// "--frames=" was given an empty one and is invalid. The number cases also cover text that starts
// well and ends badly, such as "3x", and values past the type's range, such as 4294967296 for the
// seed.
TEST(Options, RejectedCommandLinesGiveOneLineThatNamesTheProblem) {
    const ErrorCase cases[] = {
        {{"--foo"}, "unknown option '--foo'"},
        {{"--foo=1"}, "unknown option '--foo'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "--headless"}, "--frames needs a value N"},
        {{"--data-dir"}, "--data-dir needs a value DIR"},
        {{"--window"}, "--window needs a value WxH"},
        {{"--frames", "0"}, "invalid value '0' for --frames"},
        {{"--frames", "-3"}, "invalid value '-3' for --frames"},
        {{"--frames", "+3"}, "invalid value '+3' for --frames"},
        {{"--frames", "2.5"}, "invalid value '2.5' for --frames"},
        {{"--frames", "3x"}, "invalid value '3x' for --frames"},
        {{"--frames", " 3"}, "invalid value ' 3' for --frames"},
        {{"--frames", "99999999999999999999"}, "invalid value '99999999999999999999' for --frames"},
        {{"--frames="}, "invalid value '' for --frames"},
        {{"--seconds", "0"}, "invalid value '0' for --seconds"},
        {{"--seconds", "-1"}, "invalid value '-1' for --seconds"},
        {{"--seconds", "nan"}, "invalid value 'nan' for --seconds"},
        {{"--seconds", "inf"}, "invalid value 'inf' for --seconds"},
        {{"--seconds", "1e999"}, "invalid value '1e999' for --seconds"},
        {{"--seconds", "1s"}, "invalid value '1s' for --seconds"},
        {{"--bot-levels", "0"}, "invalid value '0' for --bot-levels"},
        {{"--seed", "-1"}, "invalid value '-1' for --seed"},
        {{"--seed", "4294967296"}, "invalid value '4294967296' for --seed"},
        {{"--seed", "0x10"}, "invalid value '0x10' for --seed"},
        {{"--window", "1280"}, "invalid value '1280' for --window"},
        {{"--window", "1280x"}, "invalid value '1280x' for --window"},
        {{"--window", "x720"}, "invalid value 'x720' for --window"},
        {{"--window", "0x720"}, "invalid value '0x720' for --window"},
        {{"--window", "16385x720"}, "invalid value '16385x720' for --window"},
        {{"--window", "1280x720x2"}, "invalid value '1280x720x2' for --window"},
        {{"--window", "1280X720"}, "invalid value '1280X720' for --window"},
        {{"--data-dir", ""}, "invalid value '' for --data-dir"},
        {{"--log="}, "invalid value '' for --log"},
        {{"--input", ""}, "invalid value '' for --input"},
        {{"--record-sound", ""}, "invalid value '' for --record-sound"},
        {{"--report="}, "invalid value '' for --report"},
        {{"--report"}, "option --report needs a value DIR"},
        {{"--ads", "sometimes"}, "invalid value 'sometimes' for --ads: expected off, instant or simulated"},
        {{"--ads", "Instant"}, "invalid value 'Instant' for --ads"},
        {{"--ab-sample="}, "invalid value '' for --ab-sample"},
    };
    for (const auto& c : cases) {
        app::ParseResult r = ParseOptions(c.args);
        // One bad argument discards the result completely, even after good ones: "--headless
        // --bogus" must not return options with headless set.
        EXPECT_FALSE(r.options) << Join(c.args);
        EXPECT_THAT(r.error, StartsWith("drillville: ")) << Join(c.args);
        // Only a part of the message is compared, so a case can stop before the list of accepted
        // values, as the one for "Instant" does.
        EXPECT_THAT(r.error, HasSubstr(c.message)) << Join(c.args);
        EXPECT_THAT(r.error, ::testing::EndsWith(" (see --help)")) << Join(c.args);
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << Join(c.args);
    }
    // The checks above would let extra words through between prefix, message and suffix. One full
    // comparison pins the exact line.
    EXPECT_EQ(ParseOptions({"--foo"}).error, "drillville: unknown option '--foo' (see --help)");
}

// --- the help text and the parser agree ------------------------------------------------------------------

// The option names a help line starts with ("  -h, --help   print..." gives -h and --help), and what follows.
struct HelpLine {
    // Kept with their dashes, so they compare directly with the first word of a command line.
    std::vector<std::string> names;
    std::string description;
};

// Gives nothing for a line that does not start with a dash after its indent, or that has no run of
// two blanks to end the names column. Such lines are headings, usage or running text as far as the
// test is concerned.
std::optional<HelpLine> ReadHelpLine(const std::string& line) {
    size_t begin = line.find_first_not_of(' ');
    // The npos test has to come first, since a blank line has no character to index.
    if (begin == std::string::npos || line[begin] != '-') return std::nullopt;
    // Two blanks end the names; the single one inside "-h, --help" does not. In "  -h, --help
    // print" begin is 2 and gap is 12, which leaves "-h, --help" to split into words.
    size_t gap = line.find("  ", begin);
    if (gap == std::string::npos) return std::nullopt;
    HelpLine help;
    std::istringstream left(line.substr(begin, gap - begin));
    for (std::string word; left >> word;) {
        if (word.ends_with(",")) word.pop_back();
        // A word without a dash, such as a placeholder for the value, is not a name and is
        // dropped.
        if (word.starts_with("-")) help.names.push_back(word);
    }
    help.description = line.substr(line.find_first_not_of(' ', gap));
    return help;
}

// Checks both directions: from the table of command lines to the help, then from each name in the
// help back to the parser.
TEST(Options, HelpHasOneLineForEveryOptionTheParserAccepts) {
    // Each option with a value the parser must accept.
    const Args accepted[] = {
        {"--headless"},
        {"--frames", "1"},
        {"--seconds", "1"},
        {"--seed", "1"},
        {"--data-dir", "/tmp/x"},
        {"--log", "x.log"},
        {"--input", "x.txt"},
        {"--record-sound", "x.wav"},
        {"--ads", "simulated"},
        {"--ab-sample", "Control"},
        {"--report", "pace"},
        {"--window", "640x360"},
        {"--help"},
        {"-h"},
    };
    std::vector<HelpLine> lines;
    std::istringstream help(app::HelpText());
    for (std::string line; std::getline(help, line);) {
        if (auto h = ReadHelpLine(line)) lines.push_back(*h);
    }

    std::vector<std::string> named;
    for (const Args& args : accepted) {
        EXPECT_TRUE(ParseOptions(args).options) << Join(args);
        // Counting finds two faults at once: 0 is an option the help leaves out, 2 is one it
        // describes twice.
        int count = 0;
        for (const auto& line : lines) {
            // Whole names are compared, so an option is not found merely because it begins a
            // longer one. "-h" and "--help" may both match the same line.
            if (std::find(line.names.begin(), line.names.end(), args[0]) == line.names.end()) continue;
            ++count;
            EXPECT_NE(line.description, "") << args[0];
        }
        EXPECT_EQ(count, 1) << args[0] << " in:\n" << app::HelpText();
    }
    // And the help lists nothing the parser turns away as unknown.
    for (const auto& line : lines) {
        for (const auto& name : line.names) {
            // The name is passed without a value, so an option that needs one still fails to
            // parse. That is fine here; only the "unknown option" error counts against the help.
            EXPECT_THAT(ParseOptions({name}).error, Not(HasSubstr("unknown option"))) << name;
        }
    }
}

// --- the default data folder ---------------------------------------------------------------------------

// Sets or clears an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable, while "" sets it to an empty value. The data folder cases
        // need both states.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    // Empty when the variable was not set before, which the destructor must tell apart from a
    // variable set to "".
    std::optional<std::string> old_;
};

TEST(DataDir, DefaultComesFromXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME, where ".local/share" is
    // added. With no usable HOME either, the result is an empty string rather than a path.
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/drillville"},
        {"/srv/data", nullptr, "/srv/data/drillville"},
        {nullptr, "/home/ann", "/home/ann/.local/share/drillville"},
        {"", "/home/ann", "/home/ann/.local/share/drillville"},
        // The XDG rules say a relative path is to be ignored.
        {"relative/data", "/home/ann", "/home/ann/.local/share/drillville"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both objects live for one pass of the loop, so each case starts from the real
        // environment again and nothing leaks into later tests.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // The message replaces a null pointer with "(unset)", since a null char pointer must not
        // be streamed.
        EXPECT_EQ(app::DefaultDataDirFromEnvironment(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDir, CreatedWithItsParentsUnlessSomethingElseIsInTheWay) {
    // The process id keeps test programs running at the same time out of each other's folder.
    // Leftovers under the same name are removed first, so that creating the parents is really
    // tested.
    fs::path root = fs::temp_directory_path() / ("dv-datadir-" + std::to_string(getpid()));
    fs::remove_all(root);
    std::string error;

    fs::path nested = root / "a" / "b" / "drillville";
    ASSERT_TRUE(app::EnsureDataDir(nested.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(app::EnsureDataDir(nested.string(), error)) << "an existing folder is fine: " << error;

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next call. Its parent exists because the nested folder was created above.
    fs::path file = root / "file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(app::EnsureDataDir(file.string(), error));
    EXPECT_NE(error, "");
    // Without this the message from the previous failure would satisfy the next check.
    error.clear();
    // Here the obstacle is a parent: no folder can be created below a regular file.
    EXPECT_FALSE(app::EnsureDataDir((file / "below").string(), error));
    EXPECT_NE(error, "");
    fs::remove_all(root);
}

// --- how long a headless run goes ------------------------------------------------------------------------

TEST(Runner, HeadlessFrameBudgetTakesTheSoonerBound) {
    struct Case {
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        // No value means that the run has no bound of its own.
        std::optional<int64_t> expected;
    };
    // Seconds become frames at 60 a second, rounded up: 0.51 s is 30.6 frames and gives 31.
    // Rounding 4.15 s up blindly would give 250, so a tiny excess must not count as a frame. The
    // product for 1e300 does not fit a 64-bit integer, so the expected result is a cap just below
    // that type's maximum.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {30, std::nullopt, 30},
        {std::nullopt, 0.5, 30},
        {std::nullopt, 1.0, 60},
        {std::nullopt, 10.0, 600},
        {std::nullopt, 0.51, 31},  // a part of a frame still needs the frame
        {std::nullopt, 0.001, 1},  // never no frame at all
        {std::nullopt, 4.15, 249}, // 4.15 / (1/60) comes out a hair above 249
        {10, 1.0, 10},
        {100, 0.5, 30},
        {std::nullopt, 1e300, int64_t{9'000'000'000'000'000'000}}, // huge, yet no overflow
    };
    for (const auto& c : cases) {
        Options o;
        o.headless = true;
        // The optionals are copied as they are, so a bound the case leaves out stays unset instead
        // of becoming 0.
        o.frames = c.frames;
        o.seconds = c.seconds;
        EXPECT_EQ(app::HeadlessFrameBudget(o), c.expected)
            << "frames " << (c.frames ? std::to_string(*c.frames) : "-") << " seconds "
            << (c.seconds ? std::to_string(*c.seconds) : "-");
    }
}

} // namespace
