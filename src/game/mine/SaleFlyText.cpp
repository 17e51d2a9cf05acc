// The "+$N" that flies from the cart to the money counter after a sale.
#include "game/mine/SaleFlyText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/CarController.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// The text's box, canvas pixels: wide enough for "+$99999" at its size.
const engine::Vector2 kBox{420.0f, 110.0f};
// How far under the counter the text starts when the cart is out of sight, canvas pixels.
constexpr float kRiseFromBelow = 260.0f;
// The part of the flight after which the text fades out.
constexpr float kFadeFrom = 0.55f;
} // namespace

void SaleFlyText::Start() {
    if (!car) return;
    engine::Ref<SaleFlyText> self = this;
    listener_ = CarController::OnSold.AddListener([self](const std::string&, int money) {
        if (self && money > 0) self->pending_ += money;
    });
}

void SaleFlyText::OnDestroy() {
    if (listener_ != 0) CarController::OnSold.RemoveListener(listener_);
    listener_ = 0;
}

bool SaleFlyText::CartOnCanvas(engine::Vector2* at) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !car) return false;
    const engine::Vector3 p = camera->WorldToScreenPoint(car->transform()->position() + startOffset);
    const engine::Rect screen = engine::Screen::canvasRect();
    const engine::Vector2 point = engine::Screen::ScreenToCanvas({p.x, p.y});
    const engine::Vector2 half = kBox * 0.5f;
    if (point.x < screen.xMin() + half.x || point.x > screen.xMax() - half.x || point.y < screen.yMin() + half.y ||
        point.y > screen.yMax() - half.y)
        return false;
    *at = point - screen.min();
    return true;
}

void SaleFlyText::Launch(int64_t money) {
    if (!canvas) return;
    engine::GameObject* go = engine::GameObject::Create("saleText", canvas->transform());
    auto& rect = engine::RectTransform::Ensure(*go);
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = kBox;
    auto* text = go->AddComponent<engine::Text>();
    text->text = "+$" + std::to_string(money);
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    text->outlineWidth = outlineWidth;
    text->outlineColor = outlineColor;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    Flight flight;
    flight.rect = &rect;
    // Just under the counter, so the text meets it without covering the amount it points at.
    const engine::Rect screen = engine::Screen::canvasRect();
    flight.to = counter ? engine::Vector2(counter->GetWorldRect().center()) - screen.min() -
                              engine::Vector2(0.0f, counter->GetWorldRect().height * 0.5f)
                        : engine::Vector2(screen.width * 0.2f, screen.height * 0.9f);
    // With the cart out of sight (the camera deep in the mine) it rises into the counter from below.
    if (!CartOnCanvas(&flight.from)) flight.from = flight.to - engine::Vector2(0.0f, kRiseFromBelow);
    rect.anchoredPosition = flight.from;
    flights_.push_back(flight);
}

void SaleFlyText::LateUpdate() {
    if (pending_ > 0) {
        Launch(pending_);
        pending_ = 0;
    }
    const float dt = engine::Time::deltaTime();
    const float span = std::max(0.05f, flightSeconds);
    for (auto it = flights_.begin(); it != flights_.end();) {
        it->age += dt;
        engine::RectTransform* rect = it->rect.Get();
        const float t = std::min(1.0f, it->age / span);
        if (!rect || t >= 1.0f) {
            if (rect) engine::Destroy(rect->gameObject());
            it = flights_.erase(it);
            continue;
        }
        // Quick off the mark, easing into the counter.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        rect->anchoredPosition = it->from + (it->to - it->from) * eased;
        if (auto* text = rect->GetComponent<engine::Text>()) {
            const float fade = t <= kFadeFrom ? 1.0f : 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom);
            text->color.a = color.a * fade;
            text->outlineColor.a = outlineColor.a * fade;
        }
        ++it;
    }
}

} // namespace game
