// The life of one tween: delay, loops, easing, callbacks and the rules for ending it (Tween.h); the
// TweenSystem calls StepTween once a frame for each tween.
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace detail {

namespace {

// Frame deltas are summed in doubles; this forgives the float durations and the float frame step, so that
// 60 frames of 1/60 s make exactly one 1 s loop.
constexpr double kTimeEpsilon = 1e-6;

// A bound handle that no longer resolves means its object has been destroyed.
bool Gone(const Ref<Object>& ref) {
    return ref.life() && !ref;
}

bool Alive(const TweenState& s) {
    return !Gone(s.owner) && !Gone(s.target);
}

float EaseOf(const TweenState& s, float raw) {
    return s.curve ? s.curve(raw) : Evaluate(s.ease, raw);
}

void ApplyRaw(TweenState& s, float raw) {
    if (s.driver) s.driver->Apply(raw, EaseOf(s, raw));
}

// The time fraction of where the tween stands: forward, or backward on a yoyo's odd loops.
void ApplyCurrent(TweenState& s) {
    float raw = s.duration > 0.0 ? static_cast<float>(std::min(1.0, s.position / s.duration)) : 1.0f;
    if (s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1) raw = 1.0f - raw;
    ApplyRaw(s, raw);
}

void Begin(TweenState& s) {
    if (s.started) return;
    s.started = true;
    if (s.driver) s.driver->Startup();
}

void Finish(TweenState& s) {
    s.completedLoops = s.loops >= 0 ? s.loops : s.completedLoops + 1;
    s.position = 0.0;
    s.active = false;
    s.completed = true;
    // Moved out: the callback may drop or replace the tween's callbacks while it runs.
    if (auto fn = std::move(s.onComplete)) fn();
}

} // namespace

void StepTween(TweenState& s, double dt) {
    if (!s.active || s.paused) return;
    if (!std::isfinite(dt)) return; // no length of time to move by
    if (!Alive(s)) {
        s.active = false; // the target went: stop without a word
        return;
    }
    if (!s.delayDone) {
        s.delayElapsed += dt;
        if (s.delayElapsed + kTimeEpsilon < s.delay) return;
        dt = std::max(0.0, s.delayElapsed - s.delay);
        s.delayElapsed = s.delay;
        s.delayDone = true;
    }
    Begin(s);

    s.position += dt;
    bool finishing = false;
    if (s.duration <= 0.0) {
        finishing = true;
    } else if (s.position + kTimeEpsilon >= s.duration) {
        double passed = std::floor((s.position + kTimeEpsilon) / s.duration);
        if (s.loops >= 0 && s.completedLoops + passed >= s.loops) {
            finishing = true;
        } else {
            // An endless tween of a tiny duration must not count past what an int holds.
            passed = std::min(passed, static_cast<double>(std::numeric_limits<int>::max() - s.completedLoops));
            s.completedLoops += static_cast<int>(passed);
            s.position = std::max(0.0, s.position - passed * s.duration);
        }
    }
    if (finishing) {
        // Stand at the very end of the last loop: the ease gives exactly 1 (or 0 on a backward yoyo).
        s.completedLoops = std::max(0, s.loops - 1);
        s.position = s.duration;
    }
    ApplyCurrent(s);

    const uint32_t rewinds = s.rewinds;
    if (s.onUpdate) {
        auto fn = std::move(s.onUpdate);
        const uint32_t edits = s.callbackEdits;
        fn();
        if (s.callbackEdits == edits) s.onUpdate = std::move(fn);
    }
    // The callback may have killed or completed the tween, or restarted its loop with a new end.
    if (!s.active || !finishing || s.rewinds != rewinds) return;
    Finish(s);
}

void CompleteTween(TweenState& s) {
    if (!s.active) return;
    if (!Alive(s)) {
        s.active = false;
        return;
    }
    s.delayDone = true;
    Begin(s);
    const bool endsBackward = s.loopType == LoopType::Yoyo && s.loops > 0 && (s.loops - 1) % 2 == 1;
    ApplyRaw(s, endsBackward ? 0.0f : 1.0f);
    Finish(s);
}

void ReleaseTween(TweenState& s) {
    s.active = false;
    s.driver.reset();
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.curve = nullptr;
}

} // namespace detail

// --- the handle ------------------------------------------------------------------------------------

bool Tween::Usable() const {
    assert(state_ && "setter called on an empty Tween handle");
    return state_ != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (!Usable()) return *this;
    state_->ease = ease;
    state_->curve = nullptr;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (!Usable()) return *this;
    if (!curve) {
        Debug::LogWarning("Tween: SetEase got an empty curve; the ease stays as it was");
        return *this;
    }
    state_->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!Usable()) return *this;
    if (state_->started || state_->delayDone) {
        Debug::LogWarning("Tween: SetDelay after the tween has begun to play; ignored");
        return *this;
    }
    if (!(seconds >= 0.0f)) {
        Debug::LogWarning("Tween: a delay cannot be negative; using 0");
        seconds = 0.0f;
    }
    state_->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (!Usable()) return *this;
    if (count == 0 || count < -1) {
        Debug::LogWarning("Tween: loop count " + std::to_string(count) +
                          " is not 1 or more, nor -1; playing once");
        count = 1;
    }
    if (count == -1 && state_->duration <= 0.0) {
        Debug::LogWarning("Tween: a tween of no duration cannot loop forever; playing once");
        count = 1;
    }
    state_->loops = count;
    state_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (!Usable()) return *this;
    state_->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (!Usable()) return *this;
    state_->target = std::move(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (!Usable()) return *this;
    state_->onUpdate = std::move(fn);
    ++state_->callbackEdits;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (!Usable()) return *this;
    state_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    if (!Usable()) return *this;
    state_->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (!Usable()) return *this;
    state_->paused = false;
    return *this;
}

template <class T>
Tween& Tween::Retarget(const T& newEnd, bool snap, const char* what) {
    if (!Usable()) return *this;
    detail::TweenState& s = *state_;
    if (!s.active || !detail::Alive(s)) return *this;
    auto* driver = dynamic_cast<detail::Retargetable<T>*>(s.driver.get());
    if (!driver) {
        Debug::LogWarning(std::string("Tween: ChangeEndValue with a ") + what +
                          " does not fit this tween; ignored");
        return *this;
    }
    // Before the tween begins the start is still to be read, so there is nothing to snap.
    snap = snap && s.started;
    driver->SetEnd(newEnd, snap);
    if (snap) {
        s.position = 0.0;
        ++s.rewinds;
    }
    if (s.started) detail::ApplyCurrent(s);
    return *this;
}

Tween& Tween::ChangeEndValue(const Vector3& newEnd, bool snapStartValue) {
    return Retarget(newEnd, snapStartValue, "Vector3");
}

Tween& Tween::ChangeEndValue(const Vector2& newEnd, bool snapStartValue) {
    return Retarget(newEnd, snapStartValue, "Vector2");
}

Tween& Tween::ChangeEndValue(float newEnd, bool snapStartValue) {
    return Retarget(newEnd, snapStartValue, "float");
}

void Tween::Kill(bool complete) {
    if (!state_) return;
    if (complete)
        detail::CompleteTween(*state_);
    else
        state_->active = false;
}

void Tween::Complete() {
    if (state_) detail::CompleteTween(*state_);
}

float Tween::elapsed() const {
    if (!state_) return 0.0f;
    return static_cast<float>(state_->completedLoops * state_->duration + state_->position);
}

} // namespace engine
