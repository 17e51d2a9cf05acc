#pragma once
// What the world shows, as state for the rendering layer to draw: sprites, lines and tile grids, and the
// Animator's parameters. ParticleSystem has its own header (included here).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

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
// colour and width blending from start to end. An outline, when it has a width, is drawn under the line in
// one colour: as much wider on each side and reaching as far past the two ends, so the line gets an ink
// edge all round like the painted art.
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
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f; // world units on each side; 0 draws no outline
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // An index outside 0..positionCount()-1 logs a warning and changes nothing.
    void SetPosition(int index, Vector3 position);
};

// Draws the Tilemap on the same object, one picture per cell (the tile's sprite times the cell's tint), only
// the part the camera sees. Cells inside the grid's bounds that hold no tile show `emptySprite` (dug-out
// ground), when set. A cell tinted darker than white also shows one of `damageSprites` over it, from the
// first (slightly darker) to the last (half as bright or darker), so wear reads as cracks.
class TilemapRenderer : public Component {
public:
    int sortingOrder = 0;
    std::string emptySprite;
    std::vector<std::string> damageSprites;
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

// Cycles the SpriteRenderer on its object through `frames`, `framesPerSecond` of scaled time, while
// `animator` (when set) is enabled on an active object, at the animator's speed: a stopped animator
// leaves the picture on the frame it reached.
class SpriteAnimation : public Component {
public:
    std::vector<std::string> frames;
    float framesPerSecond = 12.0f;
    Ref<Animator> animator;

    int frame() const { return frame_; }

protected:
    void Start() override;
    void Update() override;

private:
    float time_ = 0.0f;
    int frame_ = 0;
};

} // namespace engine
