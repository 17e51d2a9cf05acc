// Coins that fly from a point to the money counter.
#include "engine/ui/ParticleAttractor.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vector2 Middle(const RectTransform& rect) {
    const Rect r = rect.GetWorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

} // namespace

float ParticleAttractor::Random01() {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Vector2 ParticleAttractor::TargetPoint(Vector2 fallback) const {
    if (const RectTransform* t = target.Get()) return Middle(*t);
    return fallback;
}

void ParticleAttractor::Emit(int count) {
    if (count < 1) return;
    Vector2 from{0.0f, 0.0f};
    if (const RectTransform* e = emitFrom.Get())
        from = Middle(*e);
    else if (const RectTransform* own = gameObject()->GetComponent<RectTransform>())
        from = Middle(*own);
    // The whole burst leaves within maxSpread however many there are.
    const float step = count > 1 ? std::min(spacing, maxSpread / static_cast<float>(count - 1)) : 0.0f;
    flying_.reserve(flying_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Flying f;
        f.start = f.position = from;
        const float angle = Random01() * 2.0f * std::numbers::pi_v<float>;
        const float reach = burstRadius * (0.4f + 0.6f * Random01());
        f.bend = from + Vector2(std::cos(angle), std::sin(angle)) * reach;
        f.wait = step * static_cast<float>(i);
        f.flight = std::max(0.05f, flightTime + (Random01() * 2.0f - 1.0f) * flightTimeRange);
        f.rotation = Random01() * 360.0f;
        f.spin = (Random01() * 2.0f - 1.0f) * 360.0f;
        f.scale = 0.85f + 0.3f * Random01();
        flying_.push_back(f);
    }
}

void ParticleAttractor::Advance(float dt) {
    if (dt <= 0.0f || flying_.empty()) return;
    int arrived = 0;
    for (Flying& f : flying_) {
        if (f.wait > 0.0f) {
            f.wait -= dt;
            if (f.wait > 0.0f) continue;
            f.age = -f.wait; // the rest of the frame is flown
            f.wait = 0.0f;
        } else {
            f.age += dt;
        }
        f.rotation += f.spin * dt;
        const float t = std::clamp(f.age / f.flight, 0.0f, 1.0f);
        // Out fast, then accelerating into the target: a quadratic curve through the burst point, run on
        // an ease that lingers a little at the burst.
        const float u = t * t * (3.0f - 2.0f * t);
        const Vector2 end = TargetPoint(f.start);
        const float a = (1.0f - u) * (1.0f - u), b = 2.0f * (1.0f - u) * u, c = u * u;
        f.position = f.start * a + f.bend * b + end * c;
        if (t >= 1.0f) {
            f.position = end;
            f.flight = -1.0f; // marks an arrival
            ++arrived;
        }
    }
    if (arrived == 0) return;
    // Arrivals leave the list before the listeners hear them, so a listener that emits again or clears
    // finds the list as it is.
    std::erase_if(flying_, [](const Flying& f) { return f.flight < 0.0f; });
    for (int i = 0; i < arrived && enabled() && gameObject()->activeInHierarchy(); ++i) onParticleArrived.Invoke();
}

void ParticleAttractor::Update() {
    Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleAttractor::OnDisable() {
    flying_.clear();
}

} // namespace engine
