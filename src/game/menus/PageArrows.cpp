// The world map's page arrows.
#include "game/menus/PageArrows.h"

#include "engine/core/GameObject.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SwipeController.h"

namespace game {

// Passes the arrow buttons on to the swipe controller and, late in each frame, shows an arrow only
// while a page lies on its side.
void PageArrows::Previous() {
    if (SwipeController* swiper = swipeController.Get()) swiper->Previous();
}

void PageArrows::Next() {
    if (SwipeController* swiper = swipeController.Get()) swiper->Next();
}

void PageArrows::LateUpdate() {
    const SwipeController* swiper = swipeController.Get();
    // With no MainMenu instance the pages count as on show; with no swiper both arrows hide, and
    // the && below keeps swiper from being read.
    const bool pages = swiper && (!MainMenu::Instance || MainMenu::Instance->isMainMenu);
    if (engine::GameObject* left = previous.Get()) {
        const bool show = pages && swiper->currentPage > 1;
        if (left->activeSelf() != show) left->SetActive(show);
    }
    if (engine::GameObject* right = next.Get()) {
        const bool show = pages && swiper->currentPage < swiper->maxPage;
        if (right->activeSelf() != show) right->SetActive(show);
    }
}

} // namespace game
