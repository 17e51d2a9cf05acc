#pragma once
// One dug cell of a level's saved list: {"pos":{"x":3,"y":-12,"z":0}} for column 3, row -12, layer 0.

#include "engine/core/Math.h"
#include "engine/store/Json.h"

namespace game {

struct SaveItem {
    engine::Vector3Int pos;
    friend bool operator==(const SaveItem&, const SaveItem&) = default;
};
ENGINE_JSON_RECORD(SaveItem, pos)

} // namespace game
