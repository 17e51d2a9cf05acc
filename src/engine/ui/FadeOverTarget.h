#pragma once
// FadeOverTarget: lets the world show through an interface element that covers something the player
// watches. While the screen rect of `target` (a box of `targetSize` world units round its position plus
// `worldOffset`, as the main camera shows it) overlaps the element's rect, the element and what it holds
// fade to `fadedAlpha`; when it leaves they come back to full. The change is smooth and quick: the alpha
// moves at a steady rate that crosses the whole way in `fadeSeconds` of unscaled time. The element stays
// tappable while faded; only its drawing changes (the interface pass multiplies by alpha()).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class FadeOverTarget : public Component {
public:
    Ref<GameObject> target;
    Vector2 targetSize{1.0f, 1.0f};
    Vector3 worldOffset{0.0f, 0.0f, 0.0f};
    float fadedAlpha = 0.4f;
    float fadeSeconds = 0.15f;

    // 1 when clear, fadedAlpha when over the target, in between while it changes.
    float alpha() const { return alpha_; }
    // Whether the target is behind the element as of the last frame.
    bool covering() const { return covering_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Covers() const;
    float alpha_ = 1.0f;
    bool covering_ = false;
};

} // namespace engine
