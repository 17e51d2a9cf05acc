#pragma once
// Tween: a handle to one running animation of a value (or, for a delayed call, of nothing but time).
// Tweens are made by the factories in Tweens.h and advanced by the TweenSystem once a frame, after Update
// and routines. The handle shares the tween's state: copy it freely, keep it after the tween has finished
// (it then reports inactive and ignores Kill/Complete), even past the engine's life. Setters return the
// handle so they chain:
//
//   Tween t = TweenMove(transform(), {3, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// Time: a tween first advances in the frame after the one it was made in (as a routine's wait does), so a
// 1 s tween made in Update finishes 60 frames later with Time::time 1 s on. The start value is read when
// the tween begins to play, i.e. once its delay has passed. Main thread only.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Restart jumps back to the start value at each loop; Yoyo plays forward, then backward, and so on.
enum class LoopType { Restart, Yoyo };

namespace detail {

// What a tween animates: reads the start value when the tween begins and writes values as it goes.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Startup() = 0;
    // raw: time fraction of the current loop (0..1, backward on yoyo returns); eased: the ease of raw.
    virtual void Apply(float raw, float eased) = 0;
};

// A driver whose end value can be changed while it runs (Tween::ChangeEndValue).
template <class T>
class Retargetable {
public:
    virtual ~Retargetable() = default;
    // snapStart: the start becomes the property's current value.
    virtual void SetEnd(const T& end, bool snapStart) = 0;
};

struct TweenState {
    std::unique_ptr<TweenDriver> driver; // none for delayed calls
    // What the driver writes to: the tween ends, silently, once it is destroyed. Empty when unbound.
    Ref<Object> owner;
    // What KillTweens finds it by (the owner unless changed); also ends it silently when destroyed.
    Ref<Object> target;
    double duration = 0.0; // seconds of one loop
    double delay = 0.0;
    double delayElapsed = 0.0;
    double position = 0.0; // seconds into the current loop
    int loops = 1;         // -1: forever
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve; // a custom ease; used instead of `ease` when set
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    int64_t createdFrame = 0;
    uint32_t rewinds = 0;       // bumped when ChangeEndValue restarts the loop
    uint32_t callbackEdits = 0; // bumped when OnUpdate is set
    bool realTime = false;
    bool paused = false;
    bool active = true;
    bool completed = false;
    bool started = false;
    bool delayDone = false;
};

// Advances a tween by dt seconds (the TweenSystem's pass); fires its callbacks.
void StepTween(TweenState& state, double dt);
// Jumps to the final value and fires OnComplete (Tween::Complete).
void CompleteTween(TweenState& state);
// Drops what the tween captures (its driver and callbacks) once it has ended.
void ReleaseTween(TweenState& state);

} // namespace detail

class Tween {
public:
    // An empty handle: inactive; Kill and Complete do nothing, the setters must not be called on it.
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // The ease of the progress (default Ease::OutQuad; punch and shake tweens start Linear).
    Tween& SetEase(Ease ease);
    // A custom curve from time fraction (0..1) to progress; it should give 0 at 0 and 1 at 1.
    Tween& SetEase(std::function<float(float)> curve);
    // Seconds to wait, once, before the first loop. Only before the tween has begun to play.
    Tween& SetDelay(float seconds);
    // count: plays in all (1 = once), -1 = forever. A forever tween never completes by itself.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // realTime: advances on unscaled time, so it goes on while the time scale is 0. Default scaled.
    Tween& SetUpdate(bool realTime);
    // The object KillTweens finds this tween by; the tween also stops silently once it is destroyed.
    // nullptr unbinds (a tween on a transform still stops when that transform's object goes).
    Tween& SetTarget(Ref<Object> target);
    // Called after every pass that changed the value (and on the final one, before OnComplete).
    Tween& OnUpdate(std::function<void()> fn);
    // Called once, when the last loop ends (or on Complete / Kill(true)).
    Tween& OnComplete(std::function<void()> fn);
    // Pause keeps the tween as it is (delay included) until Play.
    Tween& Pause();
    Tween& Play();

    // A new end value for a running blend: move, scale, rotate, fade and the float/Vector2/Vector3 tweens
    // (not colours, jumps, punches or shakes; a type that does not fit is a warning). The value follows at
    // once. Without snap the tween keeps its timing and lands exactly on newEnd when it finishes; with
    // snapStartValue the current value becomes the start and the current loop starts over (full duration
    // again), which is how something chases a moving point (meant for forward play, not a yoyo's way
    // back). Safe in the tween's own OnUpdate, including the last one.
    Tween& ChangeEndValue(const Vector3& newEnd, bool snapStartValue = false);
    Tween& ChangeEndValue(const Vector2& newEnd, bool snapStartValue = false);
    Tween& ChangeEndValue(float newEnd, bool snapStartValue = false);

    // Stops the tween. complete: first jump to the final value and fire OnComplete (see Complete).
    void Kill(bool complete = false);
    // Jumps to the final value (the end, or the start for a yoyo with an even loop count; the end for a
    // forever tween) and fires OnComplete, then the tween is over. Nothing happens once its target is gone.
    void Complete();

    bool valid() const { return state_ != nullptr; }
    // Not yet finished, killed, or stopped by its target's destruction.
    bool IsActive() const { return state_ && state_->active; }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && !state_->paused; }
    // Ended by reaching its end (or Complete), not by Kill or a destroyed target.
    bool IsComplete() const { return state_ && state_->completed; }
    // Seconds played since the delay, all loops together (a finished tween: duration x loops).
    float elapsed() const;
    // Seconds of one loop.
    float duration() const { return state_ ? static_cast<float>(state_->duration) : 0.0f; }
    int completedLoops() const { return state_ ? state_->completedLoops : 0; }
    // The target while it lives, else nullptr.
    Object* target() const { return state_ ? state_->target.Get() : nullptr; }

    bool operator==(const Tween& other) const { return state_ == other.state_; }

private:
    bool Usable() const;
    template <class T>
    Tween& Retarget(const T& newEnd, bool snap, const char* what);

    std::shared_ptr<detail::TweenState> state_;
};

} // namespace engine
