#pragma once
// TweenSystem: the engine system that owns every running tween and advances them once a frame, after
// Update and routines (EngineSystem::OnAfterUpdate), in the order they were made. Created on first use
// through Engine::Current().GetSystem<TweenSystem>(); the factories in Tweens.h do that for you.
//
// Each pass advances a tween by this frame's scaled delta (Time::deltaTime), or the unscaled one for a
// real-time tween; at time scale 0 scaled tweens stand still (no OnUpdate either). Tweens made during a
// frame, in callbacks too, first move in the next frame's pass. Tweens may be made, killed or completed
// from inside any callback. A tween whose target or transform's object is destroyed ends without
// callbacks at the next pass. Ended tweens leave the list after the pass and drop their callbacks.

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
    // Ends every tween still running, without callbacks (the engine is going).
    ~TweenSystem() override;

    void OnAfterUpdate() override;

    // Registers a tween of one loop of `duration` seconds (negative: a warning, then 0) that writes through
    // `driver` (null for a delayed call); it ends once `owner` is destroyed and is found by it (its target).
    Tween Add(std::unique_ptr<detail::TweenDriver> driver, Ref<Object> owner, float duration);

    // Kills (or completes) the active tweens whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    // Kills (or completes) every active tween; returns how many.
    int KillAll(bool complete);

    // Tweens not yet ended, including paused ones and those waiting for their first pass.
    int activeCount() const;

private:
    // Every active tween of `target`, or every active tween when it is null.
    int KillWhere(const Object* target, bool complete);
    void RemoveEnded();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_; // in creation order
};

} // namespace engine
