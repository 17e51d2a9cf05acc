#pragma once
// ParticleAttractor: an interface effect that sends a burst of particles (coins) from one element to
// another (the money counter) and says when each one gets there.
//
// - Emit(n) sends n particles from the middle of `emitFrom` (this element when unset), read at the moment
//   of the call. They leave one after another (`spacing` seconds apart, the whole burst within
//   `maxSpread`), each first bursting out in its own direction and then curving into the middle of
//   `target`, read every frame so a moving target is still met. A particle reaches the target
//   `flightTime` (give or take `flightTimeRange`) after it left, and `onParticleArrived` is raised once
//   for it then. With no target the particles fly to where they started.
// - Time: the scaled frame time, so a burst stands still while the game is paused or an ad covers it;
//   `ignoreTimeScale` flies on real time instead.
// - A particle is counted from the call on (particlesInFlight), also while it waits for its turn to leave.
// - Disabling the attractor (or hiding its object) drops every particle still in flight: they arrive at
//   no listener. Listeners are plain `engine::Event` ones; RemoveAllListeners clears them.
// - Positions are canvas pixels. The interface pass draws the flying particles with `sprite`, at the
//   attractor's place in the interface tree (so an element after it is drawn over them).
// - Randomness comes from a generator of its own (never engine::Random): coins do not change the game's
//   random sequence.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RectTransform;

class ParticleAttractor : public Component {
public:
    struct Flying {
        Vector2 start;    // canvas pixels, where it left from
        Vector2 bend;     // the point its burst heads for before it turns to the target
        Vector2 position; // canvas pixels, now
        float wait = 0.0f;   // seconds before it leaves
        float age = 0.0f;    // seconds since it left
        float flight = 1.0f; // seconds from leaving to arriving
        float rotation = 0.0f;
        float spin = 0.0f; // degrees a second
        float scale = 1.0f;
    };

    Ref<RectTransform> target;
    Ref<RectTransform> emitFrom;
    std::string sprite = "particle_coin";
    Color color = Color::White();
    float particleSize = 64.0f; // canvas pixels
    float flightTime = 0.8f;
    float flightTimeRange = 0.15f;
    // Canvas pixels the burst spreads out to before the particles turn towards the target.
    float burstRadius = 240.0f;
    float spacing = 0.04f;
    float maxSpread = 0.8f;
    bool ignoreTimeScale = false;

    Event<> onParticleArrived;

    // Sends `count` particles; a count below 1 sends nothing.
    void Emit(int count);
    int particlesInFlight() const { return static_cast<int>(flying_.size()); }
    const std::vector<Flying>& particles() const { return flying_; }
    // Drops every particle in flight without raising the event.
    void Clear() { flying_.clear(); }
    void SetRandomSeed(uint32_t seed) { rng_ = seed; }

    // Advances the particles by dt seconds (Update does it each frame; tests may call it).
    void Advance(float dt);

protected:
    void Update() override;
    void OnDisable() override;

private:
    Vector2 TargetPoint(Vector2 fallback) const;
    float Random01();

    std::vector<Flying> flying_;
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

} // namespace engine
