// The sound's share of a frame: the real sound manager with the music and the three loops running and a
// ground hit every few frames, on the loopback device as a headless run has it: kept in time with nothing
// mixed, and mixed (one frame's share of real time per frame) as when a run records its sound. And the
// start-up cost of turning the synthesised set into clips.
#include "content/prefabs/SoundManager.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/AudioManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SoundOfAFrame(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::PlayerPrefs::OpenInMemory();
    content::MakeSounds();
    engine::Engine engine;
    const bool mixed = state.range(1) != 0;
    engine::AudioSystem& mixer = engine.GetSystem<engine::AudioSystem>();
    if (mixed) mixer.StartCapture();
    content::CreateSoundManager();
    engine.RunFrames(2);
    game::AudioManager& sound = *game::AudioManager::Instance;
    const bool busy = state.range(0) != 0;
    if (busy) {
        sound.PlayEngineIdle(true, true);
        sound.ChangeEngineVolume(0.4f);
        sound.PlayOrStopVacuumPumb(true);
        sound.ChangeVacuumVolume(0.25f);
        sound.PlayOrStopDrillHammer(true, 1.0f);
    }
    engine.RunFrames(60);
    int frame = 0;
    for (auto _ : state) {
        if (busy && ++frame % 6 == 0) sound.PlayRandomHitGround();
        engine.Frame(engine::Engine::kHeadlessFrameStep);
        if (mixed) mixer.TakeCapture();
    }
    state.SetLabel(std::string(busy ? "music, three loops and ground hits" : "music alone") +
                   (mixed ? ", mixed" : ", not mixed"));
}
BENCHMARK(BM_SoundOfAFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_MakeSounds(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    for (auto _ : state) {
        engine::AudioClipLibrary::Clear();
        content::MakeSounds();
    }
    state.counters["clips"] = static_cast<double>(engine::AudioClipLibrary::size());
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

} // namespace
