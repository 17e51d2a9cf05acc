#pragma once
// What the world shows, as state for the rendering layer to draw: sprites and lines, and the effect
// components ParticleSystem (its settings and how many particles it emitted) and Animator (its parameters).
// Nothing here draws or simulates.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A sprite drawn at its Transform; higher sortingOrder draws above lower.
class SpriteRenderer : public Component {
public:
    // Name of the sprite; empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

// A polyline through `positions` (world units when useWorldSpace, else relative to the Transform), its
// colour and width blending from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // World units.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // An index outside 0..positionCount()-1 logs a warning and changes nothing.
    void SetPosition(int index, Vector3 position);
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

// Named parameters that the drawing of an animated object follows (a walking flag, a speed, a one-shot
// trigger). Unset parameters read as false or 0. Disabling the component freezes the animation.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // A trigger stays set until the animation consumes it (ResetTrigger).
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    // Playback speed multiplier.
    float speed = 1.0f;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

} // namespace engine
