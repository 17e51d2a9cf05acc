#pragma once
// AudioSystem: the mixer behind every AudioSource, over OpenAL Soft.
//
// Outputs:
// - Device: the sound card (the windowed game opens it with OpenDevice). The card plays on its own
//   thread; Suspend holds it while the window is away.
// - Loopback: OpenAL Soft's loopback mixer with no card behind it. Sound time goes by with the game's
//   real time (each frame takes that frame's share), so sources play, end and loop exactly as they would
//   on a card. Nothing is mixed until someone wants the samples: until then each source keeps its own
//   time (see AudioSource's quiet voices), which costs next to nothing. Keeping what is mixed
//   (StartCapture / TakeCapture), rendering by hand (Render, SetAutoRender(false)) start the mixing,
//   and the sources go on in the mixer from where they are. Headless runs use it, and so does a
//   windowed game that finds no card: then one warning says the game runs silently.
// - None: not even the loopback mixer could be made; every source call is accepted and nothing sounds.
//
// The system is made on first use (the first AudioSource); until something opens an output it opens the
// loopback one. Rendering happens in the drawing stage of the frame, after every sound call of the frame.

#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    enum class Output { None, Device, Loopback };
    static constexpr int kLoopbackRate = 44100;

    AudioSystem();
    ~AudioSystem() override;

    // Opens the named sound card (empty: the default one). When it cannot be opened, logs one warning
    // and goes on silently on the loopback mixer; returns whether the card opened.
    bool OpenDevice(const std::string& deviceName = "");
    // Opens the loopback mixer at this sample rate (mono, 32-bit float), closing any output there was.
    bool OpenLoopback(int sampleRate = kLoopbackRate);
    Output output() const { return output_; }
    int sampleRate() const { return sampleRate_; }

    // Loopback: mixes `frames` samples now and returns them (also kept when capturing). Empty on other
    // outputs.
    std::vector<float> Render(int frames);
    // Loopback: keep what each frame renders from now on, until TakeCapture returns and clears it.
    void StartCapture();
    std::vector<float> TakeCapture();
    // Loopback: hand what each frame renders to `sink` as it is mixed, keeping none of it (a recording
    // to a file); StopCapture, closing the output or another StartCapture ends it.
    using CaptureSink = std::function<void(const float* samples, size_t count)>;
    void StartCapture(CaptureSink sink);
    void StopCapture();
    // Loopback: whether each frame renders its share of real time (on by default). Tests that render by
    // hand turn it off (which starts the mixing).
    void SetAutoRender(bool on);
    // Whether the sources sound through the mixer: always on a card; on the loopback once the samples
    // were asked for.
    bool mixing() const { return mixing_; }

    // Holds the whole output (the window went to the background) or lets it go on.
    void Suspend(bool suspended);
    bool suspended() const { return suspended_; }

    // Real seconds of sound time: the frames rendered on the loopback, the engine's unscaled time on a
    // card.
    double now() const;

    // --- for AudioSource ---
    uint32_t NewVoice();
    void DeleteVoice(uint32_t id);
    // The mixer's buffer for a clip, uploading it on first use; 0 without a mixer.
    uint32_t BufferFor(AudioClip& clip);
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    bool hasMixer() const { return output_ != Output::None; }

    int order() const override { return 100; }
    void OnRender() override;

private:
    void Close();
    bool MakeContext(void* device, const int* attributes);
    void SyncSources();
    void StartMixing();
    // Rendering (and keeping time) goes in slices of 5 ms, with the sources synced between them, so that
    // delayed starts begin within a few milliseconds of their time.
    int SliceFrames() const;
    // The loopback's frames go by with nothing mixed: the sources keep their own time, in the slices
    // Render would use.
    void KeepTime(int frames);

    Output output_ = Output::None;
    void* device_ = nullptr;        // ALCdevice
    void* context_ = nullptr;       // ALCcontext
    void* renderSamples_ = nullptr; // the loopback's render call, looked up when it opens
    uint64_t generation_ = 0;       // tells this mixer's buffers from an earlier one's
    int sampleRate_ = 0;
    bool autoRender_ = true;
    bool mixing_ = false;
    bool capturing_ = false;
    bool suspended_ = false;
    double renderCarry_ = 0.0;
    int64_t renderedFrames_ = 0;
    std::vector<float> capture_;
    CaptureSink captureSink_;
    std::vector<uint32_t> buffers_;
    std::vector<AudioSource*> sources_;
};

} // namespace engine
