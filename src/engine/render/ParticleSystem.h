#pragma once
// ParticleSystem: a particle effect (drill dust, suction, sparks, smoke) and the particles it keeps alive.
//
// The component is state only: ParticleSimulation (ParticleSimulation.h) advances every running effect
// once a frame, after Update and routines, by the frame's scaled time (so effects stand still at time
// scale 0, under the pause panel), and a renderer draws particles() as they are: each particle's colour
// and size are already the ones of its age.
//
// - Emission: while playing, `emissionRate` particles a second; the fraction left over each frame carries
//   to the next, so 30 a second gives exactly 30 over 60 frames. Emit(n) adds a burst of n at once. New
//   particles leave the emitter (anywhere within `emitterShapeRadius` of it) at `startSpeed`, towards
//   `direction` (degrees, 0 = right, 90 = up, turned with the object) give or take half of `spread`.
// - One-shot effects: with a positive `duration` a play lasts that many seconds of the effect's own
//   running time and then stops by itself (isPlaying() turns false, the live particles finish their
//   lives), having emitted emissionRate x duration particles; 0 (the default) plays until Stop.
// - Jitter: each `...Range` field is a half-width: a particle draws its value uniformly within
//   base - range .. base + range (clamped at 0 for speeds, sizes and lifetimes).
// - Over its life a particle's colour blends from startColor to endColor (unset: startColor fading to
//   transparent) and its size from its start size to that times `endSize`, both linearly with age.
// - Gravity: gravityModifier times the 2D physics world's gravity (Physics2D::gravity) is added to each
//   particle's velocity every step.
// - Space: with simulateInWorldSpace (the default) particles stay where they were emitted when the
//   emitter moves (dust left behind); without it they keep their place relative to the emitter (they
//   are carried along its moves and turns). Particle positions are world units either way. The
//   emitter's scale plays no part.
// - At most `maxParticles` live at once; particles asked for beyond that are dropped.
// - Running means enabled on an active object. An effect that stops running (disabled, its object
//   hidden) loses its live particles and its emission carry-over, so it comes back clean with no backlog;
//   it stays playing. A burst asked for while it is not running (inside a prefab that is still being
//   built and placed, for instance) is held and spawned where the emitter is when it starts running.
// - Randomness: each effect draws from its own small generator, never from engine::Random, which game
//   logic owns: however much dust flies, the game's own sequence for a seed stays the same. By default
//   an effect's seed is the order it was created in within the current engine (so a run is reproducible
//   whatever other runs the process made before); SetRandomSeed fixes it.
// - Cost: particles live in one vector, reserved up to maxParticles on the first spawn; dead ones are
//   squeezed out in place each step (oldest first, newest last, so newer particles draw on top). An
//   effect with nothing alive and not playing costs the simulation one check a frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Particle {
    Vector3 position; // world units
    Vector3 velocity; // world units a second
    float age = 0.0f; // seconds since it was emitted
    float lifetime = 1.0f;
    float size = 0.2f;            // current, world units
    float rotation = 0.0f;        // degrees
    float angularVelocity = 0.0f; // degrees a second
    Color color;                  // current
};

class ParticleSystem : public Component {
public:
    // --- emission ---
    // Particles a second while playing.
    float emissionRate = 10.0f;
    // Seconds one play lasts before it stops by itself; 0 plays until Stop.
    float duration = 0.0f;
    // Seconds each particle lives, give or take lifetimeRange.
    float lifetime = 1.0f;
    float lifetimeRange = 0.0f;
    // World units a second, give or take startSpeedRange.
    float startSpeed = 1.0f;
    float startSpeedRange = 0.5f;
    // Degrees in the object's frame: 0 = right, 90 = up. `spread` is the whole cone (360 = all round).
    float direction = 90.0f;
    float spread = 360.0f;
    // Particles are born anywhere within this distance of the emitter (world units; 0 = on it).
    float emitterShapeRadius = 0.0f;
    int maxParticles = 200;
    bool simulateInWorldSpace = true;

    // --- looks ---
    Color startColor = Color::White();
    // Unset: startColor fading to transparent.
    std::optional<Color> endColor;
    // World units, give or take startSizeRange; endSize is the size at the end of life as a factor of it.
    float startSize = 0.2f;
    float startSizeRange = 0.0f;
    float endSize = 1.0f;
    // Degrees: each particle starts turned within +-startRotationRange and turns at angularVelocity
    // (degrees a second) give or take angularVelocityRange.
    float startRotationRange = 0.0f;
    float angularVelocity = 0.0f;
    float angularVelocityRange = 0.0f;
    // 1 falls as the world's gravity does, 0 floats.
    float gravityModifier = 0.0f;
    // For the renderer: the sprite each particle is drawn with, and where the effect sits among sprites.
    std::string sprite = "particle_soft";
    int sortingOrder = 0;

    ParticleSystem();
    ~ParticleSystem() override;

    // Play starts emission (a fresh carry-over if it was stopped); Stop ends it, and the live particles
    // finish their lives.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Adds a burst of `count` particles (playing or not) at the emitter now, or, while the effect is not
    // running, as soon as it runs; a negative count logs a warning.
    void Emit(int count);
    // Particles asked for through Emit since the component was created or Clear was called (whether or
    // not maxParticles let them in).
    long long emittedCount() const { return emitted_; }
    // Removes every live and held particle and resets emittedCount.
    void Clear();

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the effect by `dt` seconds (ParticleSimulation calls it once a frame for running effects;
    // tools and tests may call it directly). Nothing happens for dt <= 0.
    void Simulate(float dt);

    // Restarts this effect's own random sequence from `seed`.
    void SetRandomSeed(uint32_t seed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;

    // Where the emitter is and which way its x axis points (degrees), in the world.
    struct Pose {
        Vector3 position;
        float angle = 0.0f;
    };

    bool idle() const { return !playing_ && particles_.empty(); }
    Pose CurrentPose() const;
    void Step(float dt, Vector2 gravity);
    void Spawn(int count, const Pose& pose);
    uint32_t NextRandom();
    // Uniform in [0, 1) and in [-1, 1).
    float Random01();
    float RandomSigned() { return Random01() * 2.0f - 1.0f; }

    std::vector<Particle> particles_;
    std::vector<float> birthSizes_; // parallel to particles_
    bool playing_ = false;
    bool registered_ = false;
    long long emitted_ = 0;
    int held_ = 0;          // bursts asked for while not running
    double carry_ = 0.0;    // emission owed, in particles
    double playTime_ = 0.0; // seconds the current play has run (one-shot effects)
    bool havePose_ = false; // lastPose_ is where the live particles were last stepped from
    Pose lastPose_;
    uint64_t rng_ = 0;
};

} // namespace engine
