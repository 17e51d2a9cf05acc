#pragma once
// Tweens of interface and sprite properties: thin wrappers over the generic tweens, bound to the component
// they animate (they end silently when it is destroyed). Durations in seconds of scaled time unless the
// returned handle is given SetUpdate(true).

#include "engine/tween/Tweens.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

// anchoredPosition, in canvas pixels; the X and Y forms leave the other axis alone.
Tween TweenAnchorPos(RectTransform* rect, const Vector2& end, float duration);
Tween TweenAnchorPosX(RectTransform* rect, float endX, float duration);
Tween TweenAnchorPosY(RectTransform* rect, float endY, float duration);
// sizeDelta, in canvas pixels.
Tween TweenSizeDelta(RectTransform* rect, const Vector2& end, float duration);
// Colour and alpha of an image or a text, or of a sprite.
Tween TweenColor(Graphic* graphic, const Color& end, float duration);
Tween TweenFade(Graphic* graphic, float endAlpha, float duration);
Tween TweenColor(SpriteRenderer* sprite, const Color& end, float duration);
Tween TweenFade(SpriteRenderer* sprite, float endAlpha, float duration);
// An image's fillAmount (0..1).
Tween TweenFillAmount(Image* image, float end, float duration);

} // namespace engine
