// Particle effects: emission, the particles' lives, and each effect's own random sequence.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Spreads a small seed over the whole 64-bit state (splitmix64's finaliser).
uint64_t MixSeed(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Moves particles that keep their place relative to the emitter from where it was to where it is.
void CarryAlong(std::vector<Particle>& particles, Vector3 fromPos, float fromAngle, Vector3 toPos,
                float toAngle) {
    const float turn = toAngle - fromAngle;
    const float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
    for (Particle& p : particles) {
        const Vector3 r = p.position - fromPos;
        p.position = toPos + Vector3(c * r.x - s * r.y, s * r.x + c * r.y, r.z);
        p.velocity =
            Vector3(c * p.velocity.x - s * p.velocity.y, s * p.velocity.x + c * p.velocity.y, p.velocity.z);
        p.rotation += turn;
    }
}

} // namespace

ParticleSystem::ParticleSystem() {
    // Seeded by creation order within this engine, so the same scene gives the same dust in every run.
    Engine* engine = Engine::TryCurrent();
    SetRandomSeed(engine ? engine->GetSystem<ParticleSimulation>().TakeSeed() : 0u);
}

ParticleSystem::~ParticleSystem() {
    // OnDisable always comes first; this only guards against a component deleted some other way.
    if (!registered_) return;
    if (Engine* engine = Engine::TryCurrent())
        if (auto* sim = engine->FindSystem<ParticleSimulation>()) sim->Unregister(this);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    carry_ = 0.0;
    playTime_ = 0.0;
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Debug::LogWarning("ParticleSystem '" + name() + "': cannot emit " + std::to_string(count) +
                          " particles");
        return;
    }
    emitted_ += count;
    if (!registered_) {
        held_ = static_cast<int>(
            std::min<long long>(static_cast<long long>(held_) + count, std::max(maxParticles, 0)));
        return;
    }
    const Pose pose = CurrentPose();
    // Particles that ride with the emitter catch up with it first, so old and new share one pose.
    if (!simulateInWorldSpace && havePose_)
        CarryAlong(particles_, lastPose_.position, lastPose_.angle, pose.position, pose.angle);
    lastPose_ = pose;
    havePose_ = true;
    Spawn(count, pose);
}

void ParticleSystem::Clear() {
    emitted_ = 0;
    held_ = 0;
    carry_ = 0.0;
    particles_.clear();
    birthSizes_.clear();
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    Step(dt, gravityModifier != 0.0f ? Physics2D::gravity() : Vector2(0.0f));
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    rng_ = MixSeed(seed);
}

void ParticleSystem::OnEnable() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->GetSystem<ParticleSimulation>().Register(this);
        registered_ = true;
    }
    carry_ = 0.0;
    havePose_ = false;
    if (held_ > 0) {
        const int count = held_;
        held_ = 0;
        lastPose_ = CurrentPose();
        havePose_ = true;
        Spawn(count, lastPose_);
    }
}

void ParticleSystem::OnDisable() {
    if (registered_) {
        if (Engine* engine = Engine::TryCurrent())
            if (auto* sim = engine->FindSystem<ParticleSimulation>()) sim->Unregister(this);
        registered_ = false;
    }
    // A hidden effect's particles go with it, and it owes no emission when it comes back.
    particles_.clear();
    birthSizes_.clear();
    carry_ = 0.0;
    havePose_ = false;
}

ParticleSystem::Pose ParticleSystem::CurrentPose() const {
    const Transform* t = transform();
    const Vector3 right = t->right();
    return {t->position(), std::atan2(right.y, right.x) / kDegToRad};
}

void ParticleSystem::Step(float dt, Vector2 gravity) {
    // A step that is no length of time would age every particle into NaN and emit without end.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const Pose pose = CurrentPose();
    if (!particles_.empty()) {
        if (!simulateInWorldSpace && havePose_)
            CarryAlong(particles_, lastPose_.position, lastPose_.angle, pose.position, pose.angle);

        const Vector3 dv(gravity.x * gravityModifier * dt, gravity.y * gravityModifier * dt, 0.0f);
        const Color from = startColor;
        const Color to = endColor.value_or(Color{startColor.r, startColor.g, startColor.b, 0.0f});
        const float sizeChange = endSize - 1.0f;
        size_t kept = 0;
        const size_t n = particles_.size();
        for (size_t i = 0; i < n; ++i) {
            const float age = particles_[i].age + dt;
            if (age >= particles_[i].lifetime) continue;
            // Updated where it lands (in place until the first death), never through a copy on the stack.
            if (kept != i) {
                particles_[kept] = particles_[i];
                birthSizes_[kept] = birthSizes_[i];
            }
            Particle& p = particles_[kept];
            p.age = age;
            p.velocity += dv;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            const float t = age / p.lifetime;
            p.color = Lerp(from, to, t);
            p.size = birthSizes_[kept] * (1.0f + sizeChange * t);
            ++kept;
        }
        particles_.resize(kept);
        birthSizes_.resize(kept);
    }

    if (playing_) {
        // A one-shot effect emits only for what is left of its duration, then stops.
        double emitting = dt;
        if (duration > 0.0f) {
            emitting = std::clamp(static_cast<double>(duration) - playTime_, 0.0, emitting);
            playTime_ += dt;
        }
        if (emissionRate > 0.0f) {
            // Bounded, so an endless rate still leaves a number to take whole particles from.
            carry_ = std::fmin(carry_ + static_cast<double>(emissionRate) * emitting, 1e9);
            // The margin absorbs rounding in the sum of frame steps (60 steps of 1/60 s make one second).
            const double whole = std::floor(carry_ + 1e-6);
            carry_ -= whole;
            if (whole >= 1.0) Spawn(static_cast<int>(std::min(whole, 1e9)), pose);
        }
        if (duration > 0.0f && playTime_ >= static_cast<double>(duration) - 1e-6) playing_ = false;
    }
    lastPose_ = pose;
    havePose_ = true;
}

void ParticleSystem::Spawn(int count, const Pose& pose) {
    const int room = maxParticles - particleCount();
    const int n = std::min(count, room);
    if (n <= 0) return;
    const size_t needed = particles_.size() + static_cast<size_t>(n);
    if (particles_.capacity() < needed) {
        const size_t cap = std::max(needed, static_cast<size_t>(maxParticles));
        particles_.reserve(cap);
        birthSizes_.reserve(cap);
    }
    for (int i = 0; i < n; ++i) {
        // A fixed number of draws per particle: changing one setting does not reshuffle the others.
        const float heading = (pose.angle + direction + RandomSigned() * spread * 0.5f) * kDegToRad;
        const float speed = std::max(0.0f, startSpeed + RandomSigned() * startSpeedRange);
        const float reach = emitterShapeRadius * std::sqrt(Random01());
        const float around = Random01() * 360.0f * kDegToRad;
        const float life = std::max(0.0f, lifetime + RandomSigned() * lifetimeRange);
        const float size = std::max(0.0f, startSize + RandomSigned() * startSizeRange);
        const float rotation = RandomSigned() * startRotationRange;
        const float spin = angularVelocity + RandomSigned() * angularVelocityRange;

        Particle p;
        p.position = pose.position + Vector3(reach * std::cos(around), reach * std::sin(around), 0.0f);
        p.velocity = Vector3(speed * std::cos(heading), speed * std::sin(heading), 0.0f);
        p.age = 0.0f;
        p.lifetime = life;
        p.size = size;
        p.rotation = rotation;
        p.angularVelocity = spin;
        p.color = startColor;
        particles_.push_back(p);
        birthSizes_.push_back(size);
    }
}

uint32_t ParticleSystem::NextRandom() {
    // PCG32 (XSH RR): small, fast and the same on every machine.
    const uint64_t old = rng_;
    rng_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float ParticleSystem::Random01() {
    return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f);
}

} // namespace engine
