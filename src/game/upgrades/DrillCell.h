#pragma once
// DrillCell: one shovel slot of the drill as the drill-cells panel shows it: its picture, its buy button
// and price, the shovel it puts on the drill, and its level (0 = empty, up to 5).

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

namespace game {

struct DrillCell {
    engine::Ref<engine::Image> cellImg;
    engine::Ref<engine::Button> cellBtnBuy;
    engine::Ref<engine::Text> cellPriceText;
    engine::Ref<engine::SpriteRenderer> drillSp; // the shovel on the drill head, with its tag and shape
    int32_t level = 0;
};

} // namespace game
