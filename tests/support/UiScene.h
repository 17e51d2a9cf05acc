#pragma once
// Helpers for interface tests: a headless engine whose tests build canvases with boxes placed by their
// canvas-pixel corner, and press, drag and release the pointer through the InputSystem.

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace ui_testing {

// A root canvas object.
inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A child element whose rect is `r` inside its parent's rect (offsets from the parent's bottom-left corner),
// with an Image so that it catches presses.
inline engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Rect r) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    o->AddComponent<engine::Image>();
    return o;
}

class UiFixture : public testing_support::EngineFixture {
protected:
    ~UiFixture() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::EventSystem& events() { return engine().GetSystem<engine::EventSystem>(); }
};

} // namespace ui_testing
