// The tween factories and the drivers behind them: straight blends of a value, the jump arcs, the punch
// wobble and the shake paths, each writing through a transform or a getter/setter pair.
#include "engine/tween/Tweens.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Factories build a driver that knows what to write, then hand it to TweenSystem::Add with the
// object whose destruction ends the tween. Startup stores the start value and has to run before
// Apply, which turns progress into a value and writes it. Drivers work each value out from that
// stored start, not from the previous write, so rounding does not pile up over the frames. Wobbles
// and shakes get their swing count from Swings first, and the kill functions go to the same system
// by target.
constexpr float kPi = 3.14159265358979f;

// Blends written so that t = 0 gives exactly a and t = 1 exactly b.
float Mix(float a, float b, float t) {
    // Progress is not clamped here, so an ease that overshoots carries the value past the end:
    // from 10 to 20 at t = 1.2 gives 10 * -0.2 + 20 * 1.2 = 22.
    return a * (1.0f - t) + b * t;
}
Vector2 Mix(const Vector2& a, const Vector2& b, float t) {
    return a * (1.0f - t) + b * t;
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0f - t) + b * t;
}
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// A value blended from its start (read when the tween begins, or given) to its end.
template <class T>
class BlendDriver final : public detail::TweenDriver, public detail::Retargetable<T> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    BlendDriver(Getter get, Setter set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    // A fixed start: nothing is read.
    BlendDriver(const T& from, Setter set, const T& end)
        : set_(std::move(set)), start_(from), last_(from), end_(end) {}

    void Startup() override {
        // Without a getter the start given to the constructor stays in place.
        if (get_) start_ = get_();
        last_ = start_;
    }
    void Apply(float, float eased) override {
        last_ = Mix(start_, end_, eased);
        set_(last_);
    }
    // With snapStart the blend sets off from where the value is now: a 0 to 100 blend standing at
    // 40 and sent to 10 goes on from 40 to 10. Without it the old start stays, so the next Apply
    // blends from 0 to 10.
    void SetEnd(const T& end, bool snapStart) override {
        end_ = end;
        if (snapStart) start_ = get_ ? get_() : last_;
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    // The value last handed to the setter, which stands in for the current value in SetEnd when
    // there is no getter to ask.
    T last_{};
    T end_;
};

class JumpDriver final : public detail::TweenDriver {
public:
    JumpDriver(Transform* t, const Vector3& end, float power, int jumps)
        : t_(t), end_(end), power_(power), jumps_(jumps) {}
    void Startup() override { start_ = t_->localPosition(); }
    void Apply(float raw, float eased) override {
        Vector3 p = Mix(start_, end_, eased);
        // One parabola per hop over raw time, zero at every landing and at both ends.
        float hops = raw * static_cast<float>(jumps_);
        float f = hops - std::floor(hops);
        // 4f(1 - f) is 1 at mid-hop, so power_ is the height of the arc. With 2 jumps at raw 0.75,
        // hops is 1.5 and f is 0.5, the top of the second hop. The arc is added to the blended y,
        // so a rising path keeps its climb.
        if (raw > 0.0f && raw < 1.0f) p.y += power_ * 4.0f * f * (1.0f - f);
        t_->SetLocalPosition(p);
    }

private:
    // Held raw and used without a check: the owner passed to Add, taken from this same transform,
    // is what ends the tween when the object goes.
    Transform* t_;
    Vector3 start_{0.0f};
    Vector3 end_;
    float power_;
    int jumps_;
};

// Writes the start scale plus a share of the punch, the share swinging between plus and minus
// while it fades to nothing.
class PunchScaleDriver final : public detail::TweenDriver {
public:
    PunchScaleDriver(Transform* t, const Vector3& punch, int swings, float elasticity)
        : t_(t), punch_(punch), swings_(static_cast<float>(swings)), elasticity_(elasticity) {}
    void Startup() override { start_ = t_->localScale(); }
    void Apply(float, float eased) override {
        // An ease that overshoots past 1 would otherwise make the fall-off 1 - p negative.
        float p = std::clamp(eased, 0.0f, 1.0f);
        if (p >= 1.0f) {
            t_->SetLocalScale(start_);
            return;
        }
        // A sine of `swings` half waves under a straight fall-off; the swings the other way are damped by
        // the elasticity.
        float wave = std::sin(kPi * swings_ * p);
        // With 10 swings and elasticity 0.5, p = 0.05 gives a wave of 1 and an offset of 0.95
        // punch; p = 0.15 gives -1, damped to -0.5, and an offset of -0.425 punch.
        if (wave < 0.0f) wave *= elasticity_;
        t_->SetLocalScale(start_ + punch_ * (wave * (1.0f - p)));
    }

private:
    Transform* t_;
    Vector3 punch_;
    float swings_;
    float elasticity_;
    Vector3 start_{1.0f};
};

// Position along a path of offsets: from zero to each in turn, in equal shares of the progress.
template <class T>
T AlongPath(const std::vector<T>& path, float eased) {
    // NaN would pass the clamp and then index nowhere.
    float p = eased >= 0.0f ? std::min(eased, 1.0f) : 0.0f;
    // The path must hold at least one offset, or n - 1 wraps round and the lookup runs off the
    // vector. The shake factories ask ShakeCurve for 2 or more.
    const size_t n = path.size();
    float x = p * static_cast<float>(n);
    // With 4 offsets, progress 0.625 gives x = 2.5, halfway from path[1] to path[2]. At progress
    // 1, x is 4 and the cap keeps i at 3, so f is 1 and the result is exactly the last offset.
    size_t i = std::min(static_cast<size_t>(x), n - 1);
    float f = x - static_cast<float>(i);
    T from = i == 0 ? T(0.0f) : path[i - 1];
    return Mix(from, path[i], f);
}

// Writes the stored start plus an offset on every Apply, so other changes to the local position
// during the shake are overwritten. The z of the start is kept.
class ShakePositionDriver final : public detail::TweenDriver {
public:
    ShakePositionDriver(Transform* t, std::vector<Vector2> path) : t_(t), path_(std::move(path)) {}
    void Startup() override { start_ = t_->localPosition(); }
    void Apply(float, float eased) override {
        Vector2 off = AlongPath(path_, eased);
        t_->SetLocalPosition(start_ + Vector3(off, 0.0f));
    }

private:
    Transform* t_;
    std::vector<Vector2> path_;
    Vector3 start_{0.0f};
};

class ShakeRotationDriver final : public detail::TweenDriver {
public:
    ShakeRotationDriver(Transform* t, std::vector<float> path) : t_(t), path_(std::move(path)) {}
    void Startup() override { start_ = t_->localRotation(); }
    void Apply(float, float eased) override {
        float off = AlongPath(path_, eased);
        // A zero offset writes the stored rotation itself, so no rounding from a quaternion
        // product creeps in.
        t_->SetLocalRotation(off == 0.0f ? start_ : start_ * EulerZ(off));
    }

private:
    Transform* t_;
    std::vector<float> path_;
    Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// The kill functions come through here too, so calling one before any tween exists creates the
// system and returns 0.
TweenSystem& Tweens() {
    return Engine::Current().GetSystem<TweenSystem>();
}

Ref<Object> OwnerOf(Transform* t) {
    assert(t && "tween on a null transform");
    return Ref<Object>(t->gameObject());
}

// Callers that pass lambdas must name T, because the compiler cannot deduce it from a lambda
// through std::function.
template <class T>
Tween Blend(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, const T& end,
            float duration) {
    assert(get && set && "a tween needs both a getter and a setter");
    return Tweens().Add(std::make_unique<BlendDriver<T>>(std::move(get), std::move(set), end),
                        std::move(target), duration);
}

// The setter reads the whole position again on each write and replaces one axis, so an x tween and
// a y tween can run on the same transform together.
Tween PositionAxis(Transform* t, int axis, float end, float duration, bool local) {
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local](float v) {
        Vector3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return Blend<float>(OwnerOf(t), get, set, end, duration);
}

// How many swings or shakes a wobble of this length makes.
int Swings(int vibrato, float duration, const char* what) {
    if (vibrato < 1) {
        Debug::LogWarning(std::string(what) + ": vibrato must be 1 or more; using 1");
        vibrato = 1;
    }
    // Vibrato 10 over 0.5 seconds makes 5; over 0.1 seconds it would make 1 and is raised to 2. A
    // negative duration also ends at 2, as Add has not yet replaced it by 0 at this point.
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

} // namespace

Tween TweenMove(Transform* t, const Vector3& end, float duration) {
    return Blend<Vector3>(
        OwnerOf(t), [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

Tween TweenMoveX(Transform* t, float endX, float duration) {
    return PositionAxis(t, 0, endX, duration, false);
}
Tween TweenMoveY(Transform* t, float endY, float duration) {
    return PositionAxis(t, 1, endY, duration, false);
}

Tween TweenLocalMove(Transform* t, const Vector3& end, float duration) {
    return Blend<Vector3>(
        OwnerOf(t), [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

Tween TweenLocalMoveX(Transform* t, float endX, float duration) {
    return PositionAxis(t, 0, endX, duration, true);
}
Tween TweenLocalMoveY(Transform* t, float endY, float duration) {
    return PositionAxis(t, 1, endY, duration, true);
}

Tween TweenScale(Transform* t, const Vector3& end, float duration) {
    return Blend<Vector3>(
        OwnerOf(t), [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween TweenScale(Transform* t, float end, float duration) {
    return TweenScale(t, Vector3(end), duration);
}

// Blends a plain number, so turns beyond 360 work. A SetEnd with snapStart reads the angle back
// from the transform, so whole turns already made are not counted in the new start.
Tween TweenRotateZ(Transform* t, float endDegrees, float duration) {
    return Blend<float>(
        OwnerOf(t), [t] { return t->localEulerZ(); }, [t](float z) { t->SetLocalEulerZ(z); }, endDegrees,
        duration);
}

Tween TweenLocalJump(Transform* t, const Vector3& endLocal, float jumpPower, int numJumps, float duration) {
    // Zero jumps would keep hops at 0 and leave a flat slide with no arc.
    if (numJumps < 1) {
        Debug::LogWarning("TweenLocalJump: numJumps must be 1 or more; using 1");
        numJumps = 1;
    }
    return Tweens().Add(std::make_unique<JumpDriver>(t, endLocal, jumpPower, numJumps), OwnerOf(t), duration);
}

Tween TweenPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    // Written as a negated range test so that NaN, which fails both comparisons, is caught as
    // well.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        Debug::LogWarning("TweenPunchScale: elasticity goes from 0 to 1; clamped");
        // std::clamp hands NaN back unchanged, so it is swapped for 1 first; 1.5 becomes 1 and
        // -0.2 becomes 0.
        elasticity = std::clamp(std::isnan(elasticity) ? 1.0f : elasticity, 0.0f, 1.0f);
    }
    int swings = Swings(vibrato, duration, "TweenPunchScale");
    // The driver places its swings by eased progress, so Linear spaces them evenly in time. A
    // SetEase chained on the returned handle comes later and replaces it.
    return Tweens()
        .Add(std::make_unique<PunchScaleDriver>(t, punch, swings, elasticity), OwnerOf(t), duration)
        .SetEase(Ease::Linear);
}

Tween TweenShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return TweenShakePosition(t, duration, Vector2(strength), vibrato, randomness);
}

Tween TweenShakePosition(Transform* t, float duration, const Vector2& strength, int vibrato,
                         float randomness) {
    auto path = ShakeCurve(Swings(vibrato, duration, "TweenShakePosition"), strength, randomness);
    return Tweens()
        .Add(std::make_unique<ShakePositionDriver>(t, std::move(path)), OwnerOf(t), duration)
        .SetEase(Ease::Linear);
}

Tween TweenShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness) {
    // A float strength yields a path of single angles, which is what ShakeRotationDriver takes.
    auto path = ShakeCurve(Swings(vibrato, duration, "TweenShakeRotation"), strength, randomness);
    return Tweens()
        .Add(std::make_unique<ShakeRotationDriver>(t, std::move(path)), OwnerOf(t), duration)
        .SetEase(Ease::Linear);
}

Tween TweenColor(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter,
                 const Color& end, float duration) {
    return Blend<Color>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween TweenFade(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter,
                float endAlpha, float duration) {
    // Checked here because the wrapping lambdas below are never empty, so the assert in Blend
    // could not notice a missing function.
    assert(getter && setter && "a tween needs both a getter and a setter");
    auto get = [getter] { return getter().a; };
    // Both lambdas need the getter, so each holds its own copy and neither moves it away.
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return Blend<float>(std::move(target), get, set, endAlpha, duration);
}

Tween TweenVector2(Ref<Object> target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   const Vector2& end, float duration) {
    return Blend<Vector2>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween TweenVector3(Ref<Object> target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   const Vector3& end, float duration) {
    return Blend<Vector3>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween TweenFloat(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration) {
    return Blend<float>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween TweenFloat(Ref<Object> target, float from, float to, float duration,
                 std::function<void(float)> onValue) {
    assert(onValue && "TweenFloat needs a function to hand the value to");
    // Goes straight to Add, since Blend insists on a getter and this tween already knows its
    // start.
    return Tweens().Add(std::make_unique<BlendDriver<float>>(from, std::move(onValue), to), std::move(target),
                        duration);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    // With no target, KillTweens cannot find this call; the handle or KillAllTweens can still end
    // it.
    return DelayedCall(nullptr, seconds, std::move(fn), realTime);
}

Tween DelayedCall(Ref<Object> target, float seconds, std::function<void()> fn, bool realTime) {
    if (!fn) Debug::LogWarning("DelayedCall: no function given; it will only wait");
    // There is no driver, so the tween only counts time. Setting the callback after Add is early
    // enough even for 0 seconds, because a tween is skipped in the pass of the frame that made it.
    return Tweens().Add(nullptr, std::move(target), seconds).SetUpdate(realTime).OnComplete(std::move(fn));
}

int KillTweens(const Object* target, bool complete) {
    return Tweens().KillTarget(target, complete);
}

int KillTweens(const Transform* transform, bool complete) {
    assert(transform && "KillTweens on a null transform");
    // Tweens are registered under the GameObject, so the transform is translated before the
    // search. A null stays on the KillTarget path, which warns and returns 0, whereas a null
    // reaching KillWhere would match every tween.
    return KillTweens(transform ? static_cast<const Object*>(transform->gameObject()) : nullptr, complete);
}

// With complete set, tweens started by OnComplete callbacks during the call keep running, so some
// may still be active afterwards.
int KillAllTweens(bool complete) {
    return Tweens().KillAll(complete);
}

} // namespace engine
