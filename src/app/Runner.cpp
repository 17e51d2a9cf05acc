// Runs the game once: prepares the input script, data folder and log, then drives the engine's frames
// until a bound, a quit or a stop signal ends the run, and shuts down so that the store is closed.
#include "app/Runner.h"

#include "app/DataDir.h"
#include "app/SaveLock.h"
#include "app/bot/AutoPlayer.h"
#include "app/report/ReportRecorder.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/PageStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ServicesConfig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace app {

namespace {

using engine::Debug;
using engine::Engine;

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void OnStopSignal(int signal) {
    caughtSignal = signal;
    // The next one is not ours to soften: a run that does not stop can still be killed with a second one.
    std::signal(signal, SIG_DFL);
}

// Turns SIGINT and SIGTERM into a request to stop at the next frame while it lives.
class StopSignals {
public:
    StopSignals() {
        caughtSignal = 0;
        previousInt_ = std::signal(SIGINT, OnStopSignal);
        previousTerm_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int caught() const { return caughtSignal; }

private:
    using Handler = void (*)(int);
    Handler previousInt_ = SIG_DFL;
    Handler previousTerm_ = SIG_DFL;
};

void PrintError(const std::string& message) {
    std::fprintf(stderr, "drillville: %s\n", message.c_str());
}

uint32_t ChooseSeed(const Options& options) {
    if (options.seed) return *options.seed;
    if (options.headless) return 0;
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

// Why the loop stopped, as written in the log's last line.
struct LoopEnd {
    int64_t frames = 0;
    std::string reason;
};

// Checked before every frame; returns the reason to stop, empty to go on.
std::string StopReason(const Engine& engine, const StopSignals& signals) {
    if (engine.quitRequested()) return "quit requested";
    if (int signal = signals.caught())
        return signal == SIGINT ? "interrupted by SIGINT" : "stopped by SIGTERM";
    return {};
}

// Logs once when the input script has played its last event.
class ScriptWatch {
public:
    explicit ScriptWatch(engine::InputScriptPlayer* player) : player_(player) {}
    void AfterFrame(int64_t frames) {
        if (!player_ || reported_ || !player_->finished()) return;
        reported_ = true;
        Debug::Log("input script finished after " + std::to_string(frames) + " frames");
    }

private:
    engine::InputScriptPlayer* player_;
    bool reported_ = false;
};

LoopEnd RunHeadless(Engine& engine, const Options& options, const StopSignals& signals, ScriptWatch& script) {
    const std::optional<int64_t> budget = HeadlessFrameBudget(options);
    LoopEnd end;
    for (;;) {
        end.reason = StopReason(engine, signals);
        if (end.reason.empty() && budget && end.frames >= *budget)
            end.reason = options.frames && end.frames >= *options.frames ? "frame limit" : "time limit";
        if (!end.reason.empty()) return end;
        engine.Frame(Engine::kHeadlessFrameStep);
        script.AfterFrame(++end.frames);
    }
}

// Frame times of a windowed run, summed up in the log at the end.
class FrameTimes {
public:
    void Add(double seconds) { times_.push_back(seconds * 1000.0); }
    void Log() const {
        if (times_.empty()) return;
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };
        char text[160];
        std::snprintf(text, sizeof text, "frame time: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                      at(0.5), at(0.95), sorted.back());
        Debug::Log(text);
    }

private:
    std::vector<double> times_;
};

// The windowed game: real-time frames paced by the display's vsync (and never faster than about 60 a
// second), the clock frozen and the loop asleep while the window is unfocused or minimised. One Step is
// one turn of the loop; in the browser the page's animation frames call it, and it never sleeps.
class WindowedLoop {
public:
    using Clock = std::chrono::steady_clock;

    WindowedLoop(Engine& engine, engine::GameWindow& window, const Options& options, const StopSignals& signals,
                 ScriptWatch& script)
        : engine_(engine), window_(window), options_(options), signals_(signals), script_(script),
          start_(Clock::now()), last_(start_) {}

    // False once the run should stop (end() says why).
    bool Step() {
        end_.reason = StopReason(engine_, signals_);
        if (end_.reason.empty() && !window_.Pump()) end_.reason = "window closed";
        if (end_.reason.empty() && options_.frames && end_.frames >= *options_.frames) end_.reason = "frame limit";
        if (end_.reason.empty() && options_.seconds &&
            std::chrono::duration<double>(Clock::now() - start_).count() >= *options_.seconds)
            end_.reason = "time limit";
        if (!end_.reason.empty()) return false;

        if (FollowActivity()) {
            window_.WaitForEvents(250);
            return true;
        }
        const Clock::time_point frameStart = Clock::now();
        engine_.Frame(std::chrono::duration<double>(frameStart - last_).count());
        last_ = frameStart;
        script_.AfterFrame(++end_.frames);
        const Clock::time_point done = Clock::now();
        times_.Add(std::chrono::duration<double>(done - frameStart).count());
        // Vsync paces the frames where the display has it; without it, do not spin faster than ~60.
        if (!engine::FrameLoop::pacedByBrowser() && done < frameStart + kPeriod)
            std::this_thread::sleep_until(frameStart + kPeriod);
        return true;
    }

    // Freezes the game when the window has become inactive and wakes it when it is back; true while it is
    // frozen. Called by Step, and at once when the browser hides or shows the tab.
    bool FollowActivity() {
        if (window_.frozen()) {
            if (!frozen_) {
                Debug::Log("window inactive: the game is frozen");
                engine_.SendApplicationPause(true);
                engine_.SetClockFrozen(true);
                engine_.GetSystem<engine::AudioSystem>().Suspend(true);
                frozen_ = true;
            }
            return true;
        }
        if (frozen_) {
            Debug::Log("window active again: the game goes on");
            engine_.SendApplicationPause(false);
            engine_.GetSystem<engine::AudioSystem>().Suspend(false);
            frozen_ = false;
            engine_.SetClockFrozen(false);
            // The time spent frozen is not the game's.
            last_ = Clock::now();
        }
        return false;
    }

    const LoopEnd& end() const { return end_; }
    void LogFrameTimes() const { times_.Log(); }

private:
    static constexpr auto kPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 61.0));

    Engine& engine_;
    engine::GameWindow& window_;
    const Options& options_;
    const StopSignals& signals_;
    ScriptWatch& script_;
    const Clock::time_point start_;
    Clock::time_point last_;
    LoopEnd end_;
    FrameTimes times_;
    bool frozen_ = false;
};

// Records what the headless run's mixer renders into a WAV file as it is mixed; nothing when the file
// cannot be made (a warning says why).
std::unique_ptr<engine::WavWriter> StartRecordingSound(Engine& engine, const std::string& file) {
    engine::AudioSystem& mixer = engine.GetSystem<engine::AudioSystem>();
    auto wav = std::make_unique<engine::WavWriter>();
    std::string error;
    if (!wav->Open(file, mixer.sampleRate(), error)) {
        Debug::LogWarning("the sound could not be written to " + file + ": " + error);
        return nullptr;
    }
    engine::WavWriter* out = wav.get();
    mixer.StartCapture([out](const float* samples, size_t count) { out->Write(samples, count); });
    return wav;
}

// Ends the recording, and says how long it is and how loud it got (a peak of 1 clips).
void RecordSound(Engine& engine, std::unique_ptr<engine::WavWriter> wav, const std::string& file) {
    if (!wav) return;
    engine::AudioSystem& mixer = engine.GetSystem<engine::AudioSystem>();
    mixer.StopCapture();
    std::string error;
    if (!wav->Finish(error)) {
        Debug::LogWarning("the sound could not be written to " + file + ": " + error);
        return;
    }
    char line[160];
    std::snprintf(line, sizeof line, "sound written to %s: %.2f s, peak %.3f", file.c_str(),
                  mixer.sampleRate() > 0 ? double(wav->samplesWritten()) / mixer.sampleRate() : 0.0,
                  double(wav->peak()));
    Debug::Log(line);
}

// The services' settings file, then the command line over it; a headless run's install key follows its seed.
game::ServicesConfig ServicesConfigFor(const Options& options, const std::string& dataDir, uint32_t seed) {
    game::ServicesConfig config = game::ServicesConfig::Load(dataDir);
    if (auto mode = game::ParseAdsMode(options.ads)) config.network.ads = *mode;
    if (!options.abSample.empty()) config.abSample = options.abSample;
    if (options.headless) config.deviceKeySeed = seed;
    return config;
}

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

} // namespace

std::optional<int64_t> HeadlessFrameBudget(const Options& options) {
    std::optional<int64_t> budget = options.frames;
    if (options.seconds) {
        // The frames whose time adds up to the seconds asked for; the slack keeps 0.5 s at 30 frames.
        double frames = std::ceil(*options.seconds / Engine::kHeadlessFrameStep - 1e-6);
        auto covering = static_cast<int64_t>(std::max(1.0, std::min(frames, 9.0e18)));
        budget = budget ? std::min(*budget, covering) : covering;
    }
    return budget;
}

namespace {

// One run, from the save lock to the window, kept together so that the browser's frames can play it after
// main has returned. Let go of in Finish, in the order the run needs: the engine before the window it
// draws into, the store and the analytics after the engine (components may still write while their
// scenes unload), the log and the lock last.
class Session {
public:
    explicit Session(Options options) : options_(std::move(options)) {}

    // Prepares the run up to its first frame; the exit code when it cannot start.
    std::optional<int> Start();
    // Plays the run to its end, then calls `finished` with the exit code: before returning on the
    // desktop, after the last frame in the browser.
    void Play(std::function<void(int)> finished);

private:
    void StartPlaying();
    int Finish();

    const Options options_;
    std::optional<engine::InputScript> script_;
    std::string dataDir_;
    uint32_t seed_ = 0;
    SaveLock saveLock_;
    std::optional<StopSignals> signals_;
    // The window outlives the engine: the engine's renderer draws into it until the engine goes.
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<Engine> engine_;
    std::optional<ScriptWatch> watch_;
    report::ReportRecorder* recorder_ = nullptr;
    std::unique_ptr<WindowedLoop> loop_;
    bool openFailed_ = false;
    LoopEnd end_;
};

std::optional<int> Session::Start() {
    const Options& options = options_;
    if (!options.inputFile.empty()) {
        std::string error;
        script_ = engine::InputScript::ParseFile(options.inputFile, error);
        if (!script_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kExitUsage;
        }
    }

    dataDir_ = options.dataDir.empty() ? DefaultDataDirFromEnvironment() : options.dataDir;
    if (dataDir_.empty()) {
        PrintError("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        return kExitFailure;
    }
    if (std::string error; !EnsureDataDir(dataDir_, error)) {
        PrintError("cannot create the data folder '" + dataDir_ + "': " + error);
        return kExitFailure;
    }
    // Held to the end of the run: the store and the analytics are closed before it is released. The game
    // shows no errors on screen, so a save that cannot be written would lose the player's progress without
    // a word: such a folder stops the run here, as does a save another game is playing on.
    std::string lockError;
    const SaveLock::Result lock = saveLock_.Acquire(dataDir_, lockError);
    if (lock == SaveLock::Result::Busy) {
        PrintError("another game is using the data folder '" + dataDir_ + "'" +
                   (lockError.empty() ? "" : " (process " + lockError + ")"));
        return kExitFailure;
    }
    if (lock == SaveLock::Result::Failed) {
        PrintError("cannot write to the data folder '" + dataDir_ + "': " + lockError);
        return kExitFailure;
    }
    // A log FIFO whose reader goes away must fail the write (and be reported), not kill the game.
    std::signal(SIGPIPE, SIG_IGN);
    if (std::string why; !options.logFile.empty() && !Debug::SetLogFile(options.logFile, &why)) {
        PrintError("cannot open the log file '" + options.logFile + "': " + why);
        return kExitFailure;
    }

    seed_ = ChooseSeed(options);
    engine::Random::InitState(seed_);
    Debug::Log("seed " + std::to_string(seed_));
    Debug::Log("data folder " + dataDir_);
    if (lock == SaveLock::Result::Unlocked)
        Debug::LogWarning("the save is not locked: " + lockError +
                          "; a second game on this folder would not be stopped");
    else
        Debug::Log(std::string("save locked for this run (") + SaveLock::kFileName + ")");

    signals_.emplace();
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    if (!engine::PlayerPrefs::Open(dataDir_)) Debug::LogWarning("progress will not be kept after this run");
    engine::PageStorage::Watch();

    engine::InputScriptPlayer* player = nullptr;
    if (script_) {
        player = &engine.GetSystem<engine::InputScriptPlayer>();
        player->Load(std::move(*script_));
        Debug::Log("input script " + options.inputFile + " loaded");
    }
    watch_.emplace(player);
    if (options.bot) {
        engine.GetSystem<bot::AutoPlayer>().SetLevelsToPlay(options.botLevels.value_or(0));
        Debug::Log("the automatic player plays this run");
    }

    engine::ScreenCapture::SetFolder((std::filesystem::path(dataDir_) / "screenshots").string());
    const WindowSize size =
        options.window.value_or(WindowSize{engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
    if (options.headless) {
        engine::Screen::SetSize(size.width, size.height);
        if (options.render) {
            std::string error;
            if (!engine.GetSystem<engine::RenderSystem>().OpenOffscreen(error))
                Debug::LogWarning("nothing will be drawn: " + error);
            else
                Debug::Log("drawing " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                           " pictures with the software renderer");
        }
    } else {
        window_ = std::make_unique<engine::GameWindow>();
        engine::GameWindow::Settings settings;
        settings.width = size.width;
        settings.height = size.height;
        std::string error;
        if (!window_->Open(settings, engine, error)) {
            PrintError(error + ": there is no display to open the window on; run with --headless, or "
                       "under a virtual display with xvfb-run");
            window_.reset();
            openFailed_ = true;
        } else {
            // The windowed game plays on the sound card; without one it goes on silently.
            engine.GetSystem<engine::AudioSystem>().OpenDevice();
        }
    }
    if (player) {
        if (auto* renderer = engine.FindSystem<engine::RenderSystem>(); renderer && renderer->isOpen())
            // A relative name goes into the screenshots folder, as the screenshot key's pictures do.
            player->screenshotHook = [renderer](const std::string& file) {
                std::string why;
                if (std::optional<std::string> path = engine::ScreenCapture::PathFor(file, why))
                    renderer->RequestCapture(*path);
                else
                    Debug::LogWarning("no screenshot " + file + ": " + why);
            };
    }
    return std::nullopt;
}

void Session::StartPlaying() {
    game::AnalyticsSink::Open(dataDir_);
    game::ServicesConfig::SetCurrent(ServicesConfigFor(options_, dataDir_, seed_));
    // The report is the run's by-product: a folder that cannot take it is said once, and the run plays on.
    if (!options_.reportDir.empty()) {
        recorder_ = &engine_->GetSystem<report::ReportRecorder>();
        if (std::string why; !recorder_->Begin(options_.reportDir, why)) {
            PrintError("cannot write the report into '" + options_.reportDir + "': " + why +
                       "; the run goes on without it");
            recorder_ = nullptr;
        }
    }
    content::StartGame();
}

void Session::Play(std::function<void(int)> finished) {
    if (openFailed_) {
        end_.reason = "no display";
        finished(Finish());
        return;
    }
    StartPlaying();
    if (options_.headless) {
        Debug::Log("headless run: frames of 1/60 s");
        std::unique_ptr<engine::WavWriter> sound;
        if (!options_.soundFile.empty()) sound = StartRecordingSound(*engine_, options_.soundFile);
        end_ = RunHeadless(*engine_, options_, *signals_, *watch_);
        RecordSound(*engine_, std::move(sound), options_.soundFile);
        finished(Finish());
        return;
    }
    if (!options_.soundFile.empty())
        Debug::LogWarning("--record-sound records headless runs only; the sound card plays this one");
    loop_ = std::make_unique<WindowedLoop>(*engine_, *window_, options_, *signals_, *watch_);
    window_->SetOnActivityChange([this] { loop_->FollowActivity(); });
    engine::FrameLoop::Run([this] { return loop_->Step(); },
                           [this, finished = std::move(finished)] {
                               end_ = loop_->end();
                               loop_->LogFrameTimes();
                               finished(Finish());
                           });
}

int Session::Finish() {
    if (!openFailed_) {
        if (auto* autoPlayer = engine_->FindSystem<bot::AutoPlayer>()) autoPlayer->RunEnded();
        engine_->SendApplicationQuit();
        if (recorder_) recorder_->Finish();
    }
    const double elapsed = engine_->clock().unscaledTime;
    if (window_) window_->SetOnActivityChange(nullptr);
    loop_.reset();
    engine_.reset();
    window_.reset();
    signals_.reset();
    engine::PlayerPrefs::Close();
    game::AnalyticsSink::Close();

    Debug::Log("run ended after " + std::to_string(end_.frames) + " frames, " + FormatSeconds(elapsed) +
               " s (" + end_.reason + ")");
    if (!options_.logFile.empty()) Debug::SetLogFile("");
    saveLock_.Release();
    return openFailed_ ? kExitFailure : kExitOk;
}

} // namespace

int Run(const Options& options) {
    auto session = std::make_unique<Session>(options);
    if (std::optional<int> code = session->Start()) return *code;
    if constexpr (engine::FrameLoop::pacedByBrowser()) {
        // The run goes on in the browser's frames after this returns; the session goes with its last one.
        Session* running = session.release();
        running->Play([running](int) { delete running; });
        return kExitOk;
    } else {
        int exitCode = kExitOk;
        session->Play([&exitCode](int code) { exitCode = code; });
        return exitCode;
    }
}

} // namespace app
