#pragma once
// SwipeController: the world map's pages, one island each, side by side on a strip that slides one page
// at a time. Next and Previous turn a page (nothing past either end); a drag on the page area turns the
// page it points away from when it is longer than a fifteenth of the screen's width, and otherwise
// snaps the strip back onto the page it was on. Every move, the snap back included, raises
// eventChangePage.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class PointerEvents;
class RectTransform;
} // namespace engine

namespace game {

class SwipeController : public engine::Component {
public:
    int maxPage = 4;                   // set in the scene
    int currentPage = 1;               // 1-based
    engine::Vector3 targetPos{0.0f};   // where the strip goes, its local position
    engine::Vector3 pageStep{0.0f};    // one page's offset; set in the scene
    engine::Ref<engine::RectTransform> levelPagesRect;
    engine::Ease tweenType = engine::Ease::OutCubic;
    // In screen pixels: the screen's width / 15, whole pixels.
    float dragThreshould = 0.0f;
    engine::Event<> eventChangePage;

    // The element whose presses are the page drags (set in the scene; may be absent).
    engine::Ref<engine::PointerEvents> swipeArea;

    void Next();
    void Previous();
    void MovePage();
    // The end of a drag on the page area, with the press and release positions in canvas pixels.
    void OnEndDrag(engine::Vector2 pressPosition, engine::Vector2 releasePosition);

    static constexpr float kPageSeconds = 0.5f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Vector2 pressedAt_{0.0f};
};

} // namespace game
