// The mixer over OpenAL Soft: a sound card or the loopback device, the clips' buffers, and the frame's
// rendering.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Owns the OpenAL device and context, either a sound card or a loopback device that renders float
// samples on demand. A loopback starts without mixing: OnRender then only lets the sources keep
// their own time, until Render, a capture or turning automatic rendering off calls StartMixing,
// which moves their voices into the mixer. Either way the sources are synced before time moves on,
// and renderedFrames_ serves as the loopback's clock. Closing a mixer makes the sources forget
// their voices but keeps them listed for the next one.
uint64_t nextGeneration = 1;

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}

struct LoopbackProcs {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The loopback is an extension, so its functions are fetched by name at run time. Both pointers
// stay null where it is absent, which OpenLoopback checks before use.
LoopbackProcs Loopback() {
    LoopbackProcs procs;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return procs;
    procs.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    procs.render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return procs;
}

} // namespace

AudioSystem::AudioSystem() {
    // Sources can thus play and keep time before a sound card is opened, or without one.
    OpenLoopback(kLoopbackRate);
}

AudioSystem::~AudioSystem() {
    Close();
}

// On failure nothing is stored and the device remains the caller's to close; on success Close()
// disposes of both device and context.
bool AudioSystem::MakeContext(void* device, const int* attributes) {
    ALCcontext* context = alcCreateContext(AsDevice(device), attributes);
    if (!context) return false;
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        return false;
    }
    context_ = context;
    device_ = device;
    // A new number makes the buffer ids cached in clips stale, since they belong to the earlier
    // context. Numbers start at 1 because 0 marks a clip with no buffer yet.
    generation_ = nextGeneration++;
    // Every source is heard straight, wherever its object is: no distance or placement.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
    return true;
}

bool AudioSystem::OpenDevice(const std::string& deviceName) {
    Close();
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device && MakeContext(device, nullptr)) {
        output_ = Output::Device;
        mixing_ = true;
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        sampleRate_ = rate;
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        Debug::Log(std::string("Audio: playing on ") + (name ? name : "the sound card"));
        return true;
    }
    // MakeContext did not store this device, so the Close() inside OpenLoopback would not reach
    // it.
    if (device) alcCloseDevice(device);
    Debug::LogWarning("Audio: no sound device could be opened; the game runs silently");
    // The sources still run on the loopback, but the result is false because no sound card plays.
    OpenLoopback(kLoopbackRate);
    return false;
}

bool AudioSystem::OpenLoopback(int sampleRate) {
    Close();
    const LoopbackProcs procs = Loopback();
    if (!procs.open || !procs.render) {
        Debug::LogWarning("Audio: the mixer has no loopback device; nothing will sound");
        return false;
    }
    ALCdevice* device = procs.open(nullptr);
    if (!device) {
        Debug::LogWarning("Audio: the loopback mixer could not be opened; nothing will sound");
        return false;
    }
    // Render passes a buffer with one float per frame, so mono and float must match it; a stereo
    // format would write past its end. HRTF and the limiter are off so that neither alters the
    // samples. The 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!MakeContext(device, attributes)) {
        alcCloseDevice(device);
        Debug::LogWarning("Audio: the loopback mixer could not be opened; nothing will sound");
        return false;
    }
    output_ = Output::Loopback;
    // Mixing waits until something asks for samples; until then EnsureVoice makes quiet voices.
    mixing_ = false;
    renderSamples_ = reinterpret_cast<void*>(procs.render);
    sampleRate_ = sampleRate;
    renderCarry_ = 0.0;
    // The loopback's clock starts again at 0. Close() has already dropped the sources' pending
    // delayed starts, whose times belonged to the old clock.
    renderedFrames_ = 0;
    return true;
}

// The sources forget their voices first, because the ids mean nothing once the context is gone.
// The context has to be current for the buffer call and destroyed before its device is closed. The
// reset fields make a second call harmless.
void AudioSystem::Close() {
    for (AudioSource* source : sources_)
        source->DropVoices();
    if (context_) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(AsDevice(device_));
    buffers_.clear();
    context_ = nullptr;
    device_ = nullptr;
    renderSamples_ = nullptr;
    output_ = Output::None;
    mixing_ = false;
    suspended_ = false;
    capture_.clear();
    captureSink_ = nullptr;
    capturing_ = false;
}

// On the loopback, time moves only as frames go by: 24000 frames at 48000 Hz are 0.5 s, however
// long they took to make. Otherwise it is the engine's unscaled clock.
double AudioSystem::now() const {
    if (output_ == Output::Loopback && sampleRate_ > 0)
        return static_cast<double>(renderedFrames_) / static_cast<double>(sampleRate_);
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->clock().unscaledTime : 0.0;
}

std::vector<float> AudioSystem::Render(int frames) {
    std::vector<float> out;
    if (output_ != Output::Loopback || frames <= 0) return out;
    StartMixing();
    SyncSources();
    out.resize(static_cast<size_t>(frames));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
    const int slice = SliceFrames();
    // Rendered in short slices with a sync between them, so a delayed start that falls due inside
    // a long render begins within a slice of its time.
    for (int done = 0; done < frames;) {
        const int n = std::min(slice, frames - done);
        render(AsDevice(device_), out.data() + done, n);
        done += n;
        renderedFrames_ += n;
        // No sync after the last slice, since the next Render or KeepTime begins with one.
        if (done < frames) SyncSources();
    }
    // With a sink the samples go there and capture_ stays empty.
    if (capturing_ && captureSink_)
        captureSink_(out.data(), out.size());
    else if (capturing_)
        capture_.insert(capture_.end(), out.begin(), out.end());
    return out;
}

int AudioSystem::SliceFrames() const {
    // A slice is 5 ms, so 240 frames at 48000 Hz. The minimum of 1 keeps the slicing loops moving
    // at very low rates.
    return std::max(1, sampleRate_ / 200);
}

void AudioSystem::KeepTime(int frames) {
    SyncSources();
    // A voice's time does not depend on how the frames are split, so each source takes the frame's
    // frames at once; only one waiting for a delayed start goes slice by slice, synced between slices as
    // Render does, so that it starts in the same slice as in the mixer.
    const int slice = SliceFrames();
    // Stays fixed while the sources are walked, so each waiting source counts its slices from the
    // same moment; the clock itself moves once, at the end.
    const int64_t start = renderedFrames_;
    for (AudioSource* source : sources_) {
        if (!source->waitsToStart()) {
            source->KeepTime(frames, sampleRate_);
            continue;
        }
        for (int done = 0; done < frames;) {
            const int n = std::min(slice, frames - done);
            source->KeepTime(n, sampleRate_);
            done += n;
            if (done < frames)
                source->SyncToMixer(static_cast<double>(start + done) / static_cast<double>(sampleRate_));
        }
    }
    renderedFrames_ += frames;
}

// Does nothing for a sound card, which mixes from the start. Once on, mixing lasts until the mixer
// is closed.
void AudioSystem::StartMixing() {
    if (output_ != Output::Loopback || mixing_) return;
    mixing_ = true;
    for (AudioSource* source : sources_)
        source->MoveToMixer();
}

void AudioSystem::SetAutoRender(bool on) {
    autoRender_ = on;
    // OnRender no longer moves time on now, and samples come from calls to Render, which need real
    // voices.
    if (!on) StartMixing();
}

void AudioSystem::StartCapture() {
    StartMixing();
    capturing_ = true;
    captureSink_ = nullptr;
    capture_.clear();
}

void AudioSystem::StartCapture(CaptureSink sink) {
    StartCapture();
    // Set after the plain StartCapture, which clears any sink.
    captureSink_ = std::move(sink);
}

void AudioSystem::StopCapture() {
    capturing_ = false;
    captureSink_ = nullptr;
    capture_.clear();
}

std::vector<float> AudioSystem::TakeCapture() {
    std::vector<float> taken;
    // The swap leaves capture_ empty and the capture running, so successive calls return
    // successive stretches of sound.
    taken.swap(capture_);
    return taken;
}

void AudioSystem::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    // Remembered for every output, but only a sound card with the pause extension has something to
    // halt.
    suspended_ = suspended;
    if (output_ != Output::Device) return;
    if (!alcIsExtensionPresent(AsDevice(device_), "ALC_SOFT_pause_device")) return;
    using PauseFn = void(ALC_APIENTRY*)(ALCdevice*);
    auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(AsDevice(device_), suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(AsDevice(device_));
}

uint32_t AudioSystem::NewVoice() {
    if (!context_) return 0;
    ALuint id = 0;
    // Clears any earlier error, so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // A position of zero relative to the listener puts the voice at the listener itself.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return id;
}

void AudioSystem::DeleteVoice(uint32_t id) {
    if (!context_ || id == 0) return;
    ALuint voice = id;
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

uint32_t AudioSystem::BufferFor(AudioClip& clip) {
    if (!context_) return 0;
    // Each clip is uploaded once per context: one stamped with generation 1 is uploaded again
    // under generation 2.
    if (clip.mixerGeneration == generation_ && clip.mixerBuffer != 0) return clip.mixerBuffer;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& samples = clip.samples();
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.frequency());
    // The clip's cached id is left alone on failure, so a later start tries the upload again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Debug::LogWarning("Audio: the clip '" + clip.name() + "' could not be loaded");
        return 0;
    }
    // Listed for Close() to delete, as a clip does not delete its buffer itself.
    buffers_.push_back(buffer);
    clip.mixerBuffer = buffer;
    clip.mixerGeneration = generation_;
    return buffer;
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::SyncSources() {
    const double t = now();
    // Syncing never adds or removes a source: sources join and leave the list only when they are enabled
    // and destroyed.
    for (AudioSource* source : sources_)
        source->SyncToMixer(t);
}

void AudioSystem::OnRender() {
    Engine* engine = Engine::TryCurrent();
    if (output_ == Output::Loopback && autoRender_ && engine) {
        // The part of a frame left over is carried on, so no time is lost: at 48000 Hz, steps of
        // 0.01601 s are 768.48 frames each and give 768, 768 and then 769.
        renderCarry_ += engine->clock().unscaledDeltaTime * sampleRate_;
        const double whole = std::floor(renderCarry_);
        renderCarry_ -= whole;
        // Rendering (or keeping time) brings every source up to date first.
        if (whole >= 1.0) {
            // One call makes at most a second of sound; after a longer stall the rest is dropped,
            // because the carry has already given it up.
            const int frames = static_cast<int>(std::min(whole, static_cast<double>(sampleRate_)));
            if (mixing_)
                Render(frames);
            else
                KeepTime(frames);
            return;
        }
    }
    // Reached with a sound card, with automatic rendering off, with no engine, or when less than
    // one whole frame is due; the sources' changes must still get through.
    SyncSources();
}

} // namespace engine
