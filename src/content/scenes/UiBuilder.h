#pragma once
// Small helpers for scene builders that lay out interface elements in reference-canvas pixels
// (1080 x 1920, origin bottom-left).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content::ui {

// The interface's shared colours: panels, gold titles, the go-ahead, ordinary and cancelling buttons, badges.
inline constexpr engine::Color kPanel{0.16f, 0.12f, 0.1f, 0.92f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color kGreen{0.36f, 0.78f, 0.3f, 1.0f};
inline constexpr engine::Color kBlue{0.25f, 0.55f, 0.9f, 1.0f};
inline constexpr engine::Color kCancel{0.55f, 0.52f, 0.5f, 1.0f};
// The red of the badges that mark something waiting for the player.
inline constexpr engine::Color kBadge{0.85f, 0.12f, 0.1f, 1.0f};
// The dark band of a row in a panel's list, and the soft cream of the texts that explain.
inline constexpr engine::Color kRow{0.1f, 0.07f, 0.06f, 0.75f};
inline constexpr engine::Color kMuted{0.85f, 0.8f, 0.74f, 1.0f};

// A root canvas on its own object.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);

// An element anchored at `anchor` of its parent (0..1 per axis), pivot `pivot`, placed at `position`
// from the anchor, of `size` pixels.
engine::RectTransform* MakeElement(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                   engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);

// An element that fills its parent.
engine::RectTransform* MakeFill(const std::string& name, engine::Transform* parent);

// A coloured rectangle (an Image with no sprite).
engine::Image* MakePanel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color);

// A picture (the sprite kept in proportion) placed like MakeElement about its middle; it lets presses through.
engine::Image* MakePicture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                           engine::Vector2 position, engine::Vector2 size);

// A text label that fills its parent; it lets presses through.
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                        int fontSize, engine::Color color = engine::Color::White());

// A text element placed like MakeElement; it lets presses through.
engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                       const std::string& text, int fontSize, engine::Color color = engine::Color::White());

// Bold with a dark outline, as button labels and the HUD's figures are, so they read on any colour;
// returns `text`.
engine::Text* Emboss(engine::Text* text);

// A full-screen backdrop of one colour with the game's title on it (the boot and menu screens); returns
// the backdrop, to put the screen's own elements on.
engine::Transform* MakeTitleScreen(engine::Color background, engine::Color titleColor, float titleY);

// A call of a component's method that does nothing once the component is gone (for button actions).
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    engine::Ref<T> ref = component;
    return [ref, method] {
        if (ref) (ref.Get()->*method)();
    };
}

// A round button showing the sprite `icon`, with a caption along its bottom when one is given.
engine::Button* MakeIconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                               const std::string& caption, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color, std::function<void()> action);

// A rounded push button with a centred label; onClick gets `action`.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, std::function<void()> action);

} // namespace content::ui
