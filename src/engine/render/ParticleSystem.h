#pragma once
// ParticleSystem: a particle effect (drill dust, suction, sparks, smoke).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

// One live particle: where it is (world units), how it moves, and its current size and colour.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    Color color = Color::White();
};

// A particle effect (drill dust, sparks). Play and Stop switch emission; Emit counts a burst.
class ParticleSystem : public Component {
public:
    // Particles a second while playing.
    float emissionRate = 10.0f;
    // Seconds each particle lives.
    float lifetime = 1.0f;
    Color startColor = Color::White();
    // World units.
    float startSize = 0.2f;
    // 1 falls as the world's gravity does, 0 floats.
    float gravityModifier = 0.0f;

    // Drawing: the sprite each particle shows (tinted by its colour) and its place among the world's drawings.
    std::string sprite = "particle_soft";
    int sortingOrder = 0;

    const std::vector<Particle>& particles() const { return particles_; }

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Adds a burst of `count` particles (playing or not); a negative count logs a warning.
    void Emit(int count);
    // Particles emitted through Emit since the component was created or Clear was called.
    long long emittedCount() const { return emitted_; }
    void Clear() { emitted_ = 0; }

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    long long emitted_ = 0;
};

} // namespace engine
