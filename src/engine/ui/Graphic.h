#pragma once
// Graphic and its kinds, Image and Text: what an interface element shows (drawn by the rendering layer
// later) and whether it catches pointer presses. Each needs a RectTransform and adds one in Awake if the
// object has none.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    // When true (and the component is enabled on an active object) presses inside its rect stop here.
    bool raycastTarget = true;

protected:
    void Awake() override;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    // Which way a Filled image empties.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Name of the sprite to show; empty draws a plain rectangle in `color`.
    std::string sprite;
    Type type = Type::Simple;
    // Draw the sprite as large as fits in the rect with its own proportions, centred (icons).
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Part of a Filled image shown, 0 to 1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

// Where text sits inside its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { color = Color::Black(); }
    std::string text;
    // Canvas pixels.
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A border drawn round the letters (canvas pixels; 0 for none), so light text reads over any scene.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // When above 0, a text too wide for its rect on one line is drawn smaller, down to this size, rather
    // than wrapped (counters that grow, like the money's).
    int minFontSize = 0;
};

} // namespace engine
