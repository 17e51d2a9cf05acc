// Keeps the list of running tweens and drives it from the frame; see TweenSystem.h for the rules.
#include "engine/tween/TweenSystem.h"

#include "engine/core/Debug.h"

namespace engine {

TweenSystem::~TweenSystem() {
    for (auto& s : tweens_)
        detail::ReleaseTween(*s);
}

Tween TweenSystem::Add(std::unique_ptr<detail::TweenDriver> driver, Ref<Object> owner, float duration) {
    if (!(duration >= 0.0f)) {
        Debug::LogWarning("Tween: a duration cannot be negative; using 0");
        duration = 0.0f;
    }
    auto s = std::make_shared<detail::TweenState>();
    s->driver = std::move(driver);
    s->owner = owner;
    s->target = std::move(owner);
    s->duration = duration;
    s->createdFrame = Engine::Current().clock().frameCount;
    tweens_.push_back(s);
    return Tween(std::move(s));
}

void TweenSystem::OnAfterUpdate() {
    const Engine::Clock& clock = Engine::Current().clock();
    // Index loop up to the count at the start: callbacks may append tweens (they wait for the next pass)
    // and the states do not move when the list grows.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenState* s = tweens_[i].get();
        if (!s->active || s->createdFrame >= clock.frameCount) continue;
        const double dt = s->realTime ? clock.unscaledDeltaTime : clock.deltaTime;
        if (dt > 0.0) detail::StepTween(*s, dt);
    }
    RemoveEnded();
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) {
        Debug::LogWarning("KillTweens: no target given; nothing killed");
        return 0;
    }
    return KillWhere(target, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere(nullptr, complete);
}

int TweenSystem::KillWhere(const Object* target, bool complete) {
    int killed = 0;
    // Tweens that OnComplete callbacks start meanwhile are left running.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenState* s = tweens_[i].get();
        if (!s->active || (target && s->target.Get() != target)) continue;
        ++killed;
        if (complete)
            detail::CompleteTween(*s);
        else
            s->active = false;
    }
    return killed;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (auto& s : tweens_)
        n += s->active ? 1 : 0;
    return n;
}

void TweenSystem::RemoveEnded() {
    std::vector<std::shared_ptr<detail::TweenState>> ended;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->active) {
            ended.push_back(std::move(tweens_[i]));
            continue;
        }
        if (kept != i) tweens_[kept] = std::move(tweens_[i]);
        ++kept;
    }
    tweens_.resize(kept);
    // Released once the list is whole again: dropping a callback can run destructors that touch tweens.
    for (auto& s : ended)
        detail::ReleaseTween(*s);
}

} // namespace engine
