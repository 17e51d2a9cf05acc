#pragma once
// LevelItemBtn: one level button of an island's level panel, with its completed mark and its lock.

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

struct LevelItemBtn {
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> iconCompleted;
    engine::Ref<engine::GameObject> iconBlock;
};

} // namespace game
