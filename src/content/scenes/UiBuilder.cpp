// Interface building blocks for the scene builders.
#include "content/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace content::ui {

using namespace engine;

// The object is created without a parent, so each call starts a separate tree that callers fill
// through the canvas's transform.
Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Creates the object under `parent` first and then sets its rectangle. MakePanel, MakePicture and
// MakeText all place themselves through here, so a change to these lines moves them too.
RectTransform* MakeElement(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                           Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // Both anchors meet in one point, so the element has no stretch of its own and sizeDelta below
    // is its plain size in pixels.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

RectTransform* MakeFill(const std::string& name, Transform* parent) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->FillParent();
    return rect;
}

// The pivot is fixed at the middle, so `position` places the centre: a 200 x 100 panel flush in
// the parent's bottom-left corner needs anchor {0, 0} and position {100, 50}.
Image* MakePanel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Color color) {
    RectTransform* rect = MakeElement(name, parent, anchor, {0.5f, 0.5f}, position, size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

namespace {
const Color kTextShadow{0.12f, 0.08f, 0.05f, 0.9f};

// A text on an element's object that lets presses through.
Text* AddText(RectTransform* rect, const std::string& text, int fontSize, Color color) {
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // A label made by MakeLabel covers its whole parent, so on a button it would otherwise lie
    // between the press and the button's image.
    label->raycastTarget = false;
    return label;
}

// A button on a picture tinted `color`, its label and icon left to the caller.
Button* FramedButton(const std::string& name, Transform* parent, const std::string& frame, Vector2 anchor,
                     Vector2 position, Vector2 size, Color color, std::function<void()> action) {
    // Image and Button share one object, so the picture that is drawn is also the area that takes
    // the press.
    Image* image = MakePanel(name, parent, anchor, position, size, color);
    image->sprite = frame;
    auto* button = image->gameObject()->AddComponent<Button>();
    // An empty std::function throws when called, so a null action adds no listener and the button
    // is still built.
    if (action) button->onClick.AddListener(std::move(action));
    return button;
}
} // namespace

// Changes the text in place, so it can wrap a Make call directly, as the button builders do.
Text* Emboss(Text* text) {
    text->bold = true;
    text->outlineWidth = 4.0f;
    text->outlineColor = kTextShadow;
    return text;
}

Image* MakePicture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 position,
                   Vector2 size) {
    // Anchor and pivot are both the middle, so `position` is the offset from the parent's centre
    // and {0, 0} centres the picture.
    auto* image = MakeElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)
                      ->gameObject()
                      ->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                Color color) {
    return AddText(MakeFill(name, parent), text, fontSize, color);
}

Text* MakeText(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
               Vector2 size, const std::string& text, int fontSize, Color color) {
    return AddText(MakeElement(name, parent, anchor, pivot, position, size), text, fontSize, color);
}

// `titleY` is measured from the middle of the screen: on the 1920-high reference canvas, 400 puts
// the title's centre at 1360 from the bottom.
Transform* MakeTitleScreen(Color background, Color titleColor, float titleY) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* fill = MakeFill("background", canvas->transform());
    Image* backdrop = fill->gameObject()->AddComponent<Image>();
    backdrop->color = background;
    MakeText("title", backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, titleY}, {900, 200},
             "Drillville", 120, titleColor);
    return backdrop->transform();
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color, std::function<void()> action) {
    Button* button = FramedButton(name, parent, "ui_button", anchor, position, size, color, std::move(action));
    // An empty label creates no text object. The font size stays 56 whatever the button's size, so
    // a small button needs a short label.
    if (!label.empty()) Emboss(MakeLabel(name + "Label", button->transform(), label, 56));
    return button;
}

Button* MakeIconButton(const std::string& name, Transform* parent, const std::string& icon,
                       const std::string& caption, Vector2 anchor, Vector2 position, Vector2 size, Color color,
                       std::function<void()> action) {
    Button* button = FramedButton(name, parent, "ui_round", anchor, position, size, color, std::move(action));
    // The icon sits a little high when a caption runs along the bottom.
    const float iconSide = std::min(size.x, size.y) * (caption.empty() ? 0.62f : 0.56f);
    // All measures scale with the button. At 200 x 200 with a caption the icon is 112 wide and
    // raised by 16, spanning 60 to 172 from the bottom; without one it is 124 wide and centred.
    Image* glyph = MakeElement(name + "Icon", button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, caption.empty() ? 0.0f : size.y * 0.08f}, {iconSide, iconSide})
                       ->gameObject()
                       ->AddComponent<Image>();
    glyph->sprite = icon;
    glyph->preserveAspect = true;
    glyph->raycastTarget = false;
    // At 200 x 200 the caption's box spans 12 to 64 from the bottom in font size 34. Its width of
    // 260 reaches 30 past the button on each side, leaving room for longer words.
    if (!caption.empty())
        Emboss(MakeText(name + "Label", button->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, size.y * 0.06f},
                        {size.x * 1.3f, size.y * 0.26f}, caption, static_cast<int>(size.y * 0.17f)));
    return button;
}

} // namespace content::ui
