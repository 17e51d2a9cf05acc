#pragma once
// PageArrows: the two arrow buttons at the sides of the world map's pages, for players who do not know
// the pages swipe (and for a mouse). Each turns one page; each shows only while there is a page that way
// and the island pages are on show (not while a level panel is).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SwipeController;

class PageArrows : public engine::Component {
public:
    engine::Ref<SwipeController> swipeController;
    engine::Ref<engine::GameObject> previous;
    engine::Ref<engine::GameObject> next;

    void Previous();
    void Next();

protected:
    void LateUpdate() override;
};

} // namespace game
