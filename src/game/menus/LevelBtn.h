#pragma once
// LevelBtn: one level's button on the level map, with the two marks it can carry: done, or locked.

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

struct LevelBtn {
    engine::Ref<engine::Button> btn;               // tappable while the level is open
    engine::Ref<engine::GameObject> iconCompleted; // shown once the level is done
    engine::Ref<engine::GameObject> iconBlock;     // shown while the level is locked
};

} // namespace game
