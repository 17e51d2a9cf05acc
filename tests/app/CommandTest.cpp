// Runs the built drillville executable as a player or a script would: bounded headless runs, input scripts
// that quit or are broken, stop signals, the paced loop without a window, and command-line mistakes.
#include "CommandFixture.h"
#include "engine/input/InputScript.h"

#include <fstream>
#include <regex>

#include <sys/stat.h>

namespace {

using namespace app_testing;

TEST_F(Command, HeadlessRunOpensTheStoreLoadsTheBootSceneAndLogsToTheFile) {
    fs::path nested = dir() / "not" / "yet" / "there";
    Exit e =
        RunCommand({"--headless", "--frames", "30", "--data-dir", nested.string(), "--log", log().string()});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.err, "") << "the log goes to the file";
    EXPECT_TRUE(fs::exists(nested / "save.db"));
    std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("scene 0 boot loaded"));
    EXPECT_THAT(text, HasSubstr("seed 0\n")) << "headless runs default to seed 0";
    EXPECT_EQ(EndedAfterFrames(text), 30) << text;
}

TEST_F(Command, HeadlessRunStopsAtTheSoonerOfFramesAndSeconds) {
    struct Case {
        std::vector<std::string> args;
        int64_t frames;
    };
    const Case cases[] = {
        {{"--frames", "12"}, 12},
        {{"--seconds", "0.25"}, 15},
        {{"--seconds", "0.25", "--frames", "1000"}, 15},
        {{"--frames", "12", "--seconds", "10"}, 12},
    };
    for (const auto& c : cases) {
        fs::remove(log());
        Exit e = RunHeadless(c.args);
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_EQ(EndedAfterFrames(ReadText(log())), c.frames) << ::testing::PrintToString(c.args);
    }
}

TEST_F(Command, InputScriptQuitEndsTheRun) {
    WriteText(dir() / "quit.txt", "at 0.5 quit\n");
    // The frame bound is only there so that a quit that does not work fails instead of hanging.
    Exit e = RunHeadless({"--input", (dir() / "quit.txt").string(), "--frames", "600"});
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    int64_t frames = EndedAfterFrames(text);
    EXPECT_GE(frames, 29) << text;
    EXPECT_LE(frames, 32) << text;
    EXPECT_THAT(text, HasSubstr("quit requested"));
}

TEST_F(Command, BrokenInputScriptStopsBeforeTheRunWithTheParsersMessage) {
    fs::path bad = dir() / "bad.txt";
    WriteText(bad, "at 0.1 quit\nat 0.2 quit\nat 0.3 jump\n");
    fs::path missing = dir() / "missing.txt";
    for (const fs::path& script : {bad, missing}) {
        std::string expected;
        ASSERT_FALSE(engine::InputScript::ParseFile(script.string(), expected)) << script;
        if (script == bad) {
            EXPECT_THAT(expected, StartsWith("input script line 3: "));
        }

        Exit e = RunHeadless({"--input", script.string()});
        EXPECT_EQ(e.code, 2) << script;
        EXPECT_EQ(e.err, expected + "\n") << script;
        EXPECT_FALSE(fs::exists(data())) << "nothing is created when the run does not start";
    }
}

// What --input names may be no script at all: each is refused before the run starts, at once (a FIFO
// with no writer is not waited on), with exit code 2 and one line saying why.
TEST_F(Command, AnInputThatIsNoScriptToReadStopsBeforeTheRunWithOneLine) {
    const fs::path fifo = dir() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir() / "folder";
    fs::create_directories(folder);
    const fs::path huge = dir() / "huge.txt";
    WriteText(huge, "at 0 quit\n");
    fs::resize_file(huge, engine::InputScript::kMaxFileBytes + 1); // sparse: no disk is spent
    const fs::path missing = dir() / "missing.txt";
    struct Case {
        std::string path;
        std::string error; // the whole of stderr
    };
    const Case cases[] = {
        {missing.string(), "input script '" + missing.string() + "': there is no such file\n"},
        {folder.string(), "input script '" + folder.string() + "': it is a folder, not a file\n"},
        {fifo.string(), "input script '" + fifo.string() + "': it is not a regular file\n"},
        {"/dev/zero", "input script '/dev/zero': it is not a regular file\n"},
        {"/proc/self/mem", "input script '/proc/self/mem': cannot read it (Input/output error)\n"},
        {huge.string(), "input script '" + huge.string() + "': it is larger than 4 MB\n"},
    };
    for (const Case& c : cases) {
        Exit e = RunHeadless({"--input", c.path, "--seconds", "1"});
        EXPECT_EQ(e.code, 2) << c.path;
        EXPECT_EQ(e.err, c.error) << c.path;
        EXPECT_FALSE(fs::exists(log())) << c.path << ": the run did not start";
    }
}

// Lines whose numbers no event can keep are the parser's errors too; an empty script is a script.
TEST_F(Command, ScriptNumbersNoEventCanKeepStopTheRunAndAnEmptyScriptRuns) {
    const std::pair<std::string, std::string> cases[] = {
        {"at 1 timescale 1e39\n", "input script line 1: '1e39' is out of range\n"},
        {"at 1 timescale 1000\n", "input script line 1: time scale 1000 is above the largest, 100\n"},
        {"at 0 quit\nat 1e39 quit\n", "input script line 2: '1e39' is out of range\n"},
        {"at 1 move nan 5\n", "input script line 1: 'nan' is not a number\n"},
        {"at 1 joystick -inf 0\n", "input script line 1: '-inf' is not a number\n"},
        {"at 1 hold 2147483647 -2147483648\n",
         "input script line 1: position 2147483647 -2147483648 is outside the 1080 x 1920 canvas\n"},
        {"at 0 release\nat 1 mo", "input script line 2: unknown event 'mo'\n"}, // cut off mid-line
        {"at 0 release\nat 1 move 10", "input script line 2: missing arguments: 'move' expects x y\n"},
    };
    const fs::path script = dir() / "script.txt";
    for (const auto& [text, error] : cases) {
        WriteText(script, text);
        Exit e = RunHeadless({"--input", script.string(), "--seconds", "1"});
        EXPECT_EQ(e.code, 2) << text;
        EXPECT_EQ(e.err, error) << text;
    }
    WriteText(script, "");
    Exit e = RunHeadless({"--input", script.string(), "--frames", "3"});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(EndedAfterFrames(ReadText(log())), 3);
}

// The time scale an input script may set at most runs the game fast, never into a crash.
TEST_F(Command, TheLargestTimeScaleRunsTheGameToItsBound) {
    const fs::path script = dir() / "fast.txt";
    WriteText(script, "at 0.5 timescale 100\n");
    Exit e = RunHeadless({"--input", script.string(), "--seconds", "3"});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(EndedAfterFrames(ReadText(log())), 180);
}

TEST_F(Command, StopSignalEndsAnUnboundedRunCleanly) {
    pid_t pid = Start({"--headless", "--data-dir", data().string(), "--log", log().string()});
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadText(log()).find("scene 0 boot loaded") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, SIGTERM);
    Exit e = Wait(pid);
    EXPECT_EQ(e.signal, 0) << "killed instead of stopping";
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    EXPECT_GT(EndedAfterFrames(text), 0) << text;
    EXPECT_THAT(text, HasSubstr("SIGTERM"));
    EXPECT_TRUE(fs::exists(data() / "save.db"));
}

TEST_F(Command, WithoutADisplayTheWindowedGameSaysWhatToDoAndExitsWithOne) {
    SetEnv("DISPLAY", std::nullopt);
    SetEnv("WAYLAND_DISPLAY", std::nullopt);
    SetEnv("SDL_VIDEODRIVER", std::nullopt);
    Exit e = RunCommand({"--frames", "6", "--data-dir", data().string(), "--log", log().string()});
    EXPECT_EQ(e.code, 1);
    EXPECT_THAT(e.err, HasSubstr("run with --headless, or under a virtual display with xvfb-run"));
    // Nothing of the game ran, so nothing was saved.
    EXPECT_FALSE(fs::exists(data() / "analytics.jsonl"));
}

TEST_F(Command, TheWindowedGameRunsAtRealSpeedInAWindowOfTheSizeAsked) {
    // SDL's offscreen driver stands in for a display; asked for by name, it is taken as one.
    SetEnv("SDL_VIDEODRIVER", "offscreen");
    // The display drivers SDL loads keep allocations to the end and are unloaded before the sanitizers'
    // leak check can name them; our own code's leaks are checked by the headless runs.
    SetEnv("LSAN_OPTIONS", "detect_leaks=0");
    auto start = std::chrono::steady_clock::now();
    // The seconds only make a broken frame bound fail instead of hang.
    Exit e = RunCommand({"--frames", "6", "--seconds", "5", "--window", "360x640", "--data-dir",
                         data().string(), "--log", log().string()});
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(e.code, 0) << e.err;
    std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("window 360x640"));
    EXPECT_EQ(EndedAfterFrames(text), 6) << text;
    EXPECT_THAT(text, HasSubstr("frame time: median"));
    // Six frames paced at about 60 per second take a tenth of a second.
    EXPECT_GE(elapsed, std::chrono::milliseconds(80));
}

TEST_F(Command, AHeadlessRenderedRunWritesTheScriptsScreenshotsAndTheScreenshotKeysPictures) {
    const fs::path shot = dir() / "mine.png";
    WriteText(dir() / "shots.txt", "at 0.5 screenshot " + shot.string() + "\nat 0.6 key T\n");
    Exit e = RunHeadless({"--render", "--input", (dir() / "shots.txt").string(), "--seconds", "1"});
    EXPECT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("drawing 540x960 pictures with the software renderer"));
    ASSERT_TRUE(fs::exists(shot)) << text;
    // A PNG's header holds its size: 540 x 960, the default window.
    std::ifstream in(shot, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), 24);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);

    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("Take screen: (text_[0-9]{3}\\.png)"))) << text;
    EXPECT_TRUE(fs::exists(data() / "screenshots" / m[1].str())) << m[1];

    // Without --render nothing is drawn: the run says so and goes on.
    fs::remove(shot);
    fs::remove(log());
    e = RunHeadless({"--input", (dir() / "shots.txt").string(), "--seconds", "1"});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_THAT(ReadText(log()), HasSubstr("use --render"));
}

// A script's relative picture names stay inside the screenshots folder; a picture that cannot be written
// is a warning with the reason and no "screenshot" line.
TEST_F(Command, ScriptScreenshotsStayInTheirFolderAndAFailedOneSaysWhy) {
    WriteText(dir() / "shots.txt", "at 0.1 screenshot ../../climbed.png\n"
                                   "at 0.1 screenshot ../screenshots/../../climbed.png\n"
                                   "at 0.2 screenshot /dev/full\n"
                                   "at 0.3 screenshot day/../inside.png\n"
                                   "at 0.3 screenshot day/\n");
    Exit e = RunHeadless({"--render", "--input", (dir() / "shots.txt").string(), "--seconds", "0.5"});
    EXPECT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    const std::string folder = (data() / "screenshots").string();
    for (const char* climbing : {"../../climbed.png", "../screenshots/../../climbed.png"})
        EXPECT_THAT(text, HasSubstr(std::string("warning: no screenshot ") + climbing +
                                    ": a relative name stays inside the screenshots folder " + folder + "\n"));
    EXPECT_FALSE(fs::exists(dir() / "climbed.png"));
    EXPECT_FALSE(fs::exists(data() / "climbed.png"));
    EXPECT_THAT(text, HasSubstr("warning: cannot write /dev/full: it is not a regular file\n"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("screenshot /dev/full\n")));
    EXPECT_THAT(text, HasSubstr("warning: no screenshot day/: it names no file\n"));
    EXPECT_THAT(text, HasSubstr("screenshot " + (data() / "screenshots" / "inside.png").string() + "\n"));
    EXPECT_GT(fs::file_size(data() / "screenshots" / "inside.png"), 1000u);
}

TEST_F(Command, UnusableDataFolderOrLogFileFailsWithExitOne) {
    fs::path file = dir() / "file";
    WriteText(file, "in the way");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--data-dir", (file / "data").string()}, "drillville: cannot create the data folder"},
        {{"--data-dir", data().string(), "--log", dir().string()}, "drillville: cannot open the log file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Exit e = RunCommand(args);
        EXPECT_EQ(e.code, 1) << c.message;
        EXPECT_THAT(e.err, StartsWith(c.message));
    }
}

TEST_F(Command, UnknownOptionExitsTwoWithOneLine) {
    Exit e = RunCommand({"--foo"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.err, "drillville: unknown option '--foo' (see --help)\n");
    EXPECT_EQ(e.out, "");
}

TEST_F(Command, HelpExitsZeroAndNamesEveryOption) {
    for (const char* flag : {"--help", "-h"}) {
        Exit e = RunCommand({flag});
        EXPECT_EQ(e.code, 0) << flag;
        EXPECT_EQ(e.err, "") << flag;
        for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--log",
                                   "--input", "--window", "--help", "-h"})
            EXPECT_THAT(e.out, HasSubstr(option)) << flag;
    }
}

} // namespace
