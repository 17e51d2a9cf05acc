#pragma once
// IslandItem: one island card of the world map's page strip: its progress gauge and percentage, the gem
// price on its badge (the badge is the label's parent, a button that buys the island), the island's
// picture and the lock shown while it is closed. Any of them may be missing; the map skips what is.

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

struct IslandItem {
    engine::Ref<engine::Slider> progress;           // 0 to 1
    engine::Ref<engine::Text> percentProgressText;  // "{0} %"
    engine::Ref<engine::Text> priceGems;            // "{have} / {price}" on the price badge
    engine::Ref<engine::Image> img;                 // the island's picture; white once open
    engine::Ref<engine::GameObject> blockedIcon;    // the lock
};

} // namespace game
