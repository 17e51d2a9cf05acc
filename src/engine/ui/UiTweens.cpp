// Binds the generic vector, colour and float tweens to interface and sprite fields.
#include "engine/ui/UiTweens.h"

#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Connects component properties to the generic tweens. Each function passes the component first,
// as the object the tween is bound to, then a getter and a setter that read and write the live
// property, then the end value and duration. The lambdas hold a plain pointer, so they may run
// only while that component exists.
Tween TweenAnchorPos(RectTransform* rect, const Vector2& end, float duration) {
    return TweenVector2(
        rect, [rect] { return rect->anchoredPosition; }, [rect](Vector2 v) { rect->anchoredPosition = v; },
        end, duration);
}

// Reads and writes x alone, so a separate tween can drive y at the same time without either
// undoing the other.
Tween TweenAnchorPosX(RectTransform* rect, float endX, float duration) {
    return TweenFloat(
        rect, [rect] { return rect->anchoredPosition.x; }, [rect](float x) { rect->anchoredPosition.x = x; },
        endX, duration);
}

Tween TweenAnchorPosY(RectTransform* rect, float endY, float duration) {
    return TweenFloat(
        rect, [rect] { return rect->anchoredPosition.y; }, [rect](float y) { rect->anchoredPosition.y = y; },
        endY, duration);
}

Tween TweenSizeDelta(RectTransform* rect, const Vector2& end, float duration) {
    return TweenVector2(
        rect, [rect] { return rect->sizeDelta; }, [rect](Vector2 v) { rect->sizeDelta = v; }, end, duration);
}

// The call inside has five arguments and so picks the generic overload, not this one.
Tween TweenColor(Graphic* graphic, const Color& end, float duration) {
    return TweenColor(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end,
        duration);
}

// The accessors carry the whole colour although only an end alpha is given.
Tween TweenFade(Graphic* graphic, float endAlpha, float duration) {
    return TweenFade(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, endAlpha,
        duration);
}

Tween TweenColor(SpriteRenderer* sprite, const Color& end, float duration) {
    return TweenColor(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, end, duration);
}

Tween TweenFade(SpriteRenderer* sprite, float endAlpha, float duration) {
    return TweenFade(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, endAlpha,
        duration);
}

// Goes through SetFillAmount, not a plain field, on each write.
Tween TweenFillAmount(Image* image, float end, float duration) {
    return TweenFloat(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end,
        duration);
}

} // namespace engine
