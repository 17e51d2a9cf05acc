#pragma once
// OreItemFactory: the refinery output's record of one refined ore not yet sold (on the output shelf, in a
// bag or at the sale dock), with the raw ore's tag it was made from ("Diamond"). The object is held
// weakly: a record whose ore is gone matches no ore.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

struct OreItemFactory {
    engine::Ref<engine::GameObject> obj;
    std::string typeOre; // the INPUT tag
};

} // namespace game
