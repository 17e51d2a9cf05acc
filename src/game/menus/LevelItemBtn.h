#pragma once
// LevelItemBtn: one level button of an island's level panel, with its completed mark and its lock: the
// same record as the level map's buttons.

#include "game/menus/LevelBtn.h"

namespace game {

using LevelItemBtn = LevelBtn;

} // namespace game
