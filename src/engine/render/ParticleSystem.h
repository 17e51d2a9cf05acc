#pragma once
// ParticleSystem: a particle effect (drill dust, suction, sparks, smoke).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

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

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Adds a burst of `count` particles (playing or not); a negative count logs a warning.
    void Emit(int count);
    // Particles emitted through Emit since the component was created or Clear was called.
    long long emittedCount() const { return emitted_; }
    void Clear() { emitted_ = 0; }

private:
    bool playing_ = false;
    long long emitted_ = 0;
};

} // namespace engine
