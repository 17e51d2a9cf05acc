#pragma once
// One achievement: what it counts, its target and prize (data set in the scene), its count and claim,
// and the row of the achievements panel that shows it. Every widget may be absent; its step is skipped.

#include "engine/core/Ref.h"
#include "game/menus/TypeAchiev.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

struct AchievItem {
    // The row.
    engine::Ref<engine::Image> imageIcon;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Slider> progress; // value / target
    engine::Ref<engine::Text> valueText;  // "{value} / {target}"
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> moneyObj;
    engine::Ref<engine::Text> dynamiteText;
    engine::Ref<engine::GameObject> dynamiteObj;
    engine::Ref<engine::GameObject> iconCompleted; // the tick shown once claimed

    // The data.
    int maxValue = 1;
    int money = 0;         // the money prize; 0 for none
    int dynamiteCount = 0; // the dynamite prize, used when money is 0
    TypeAchiev typeAchiev = TypeAchiev::Dirt;

    // The state (saved).
    int value = 0;   // 0 .. maxValue
    int isClaim = 0; // 1 once claimed
};

} // namespace game
