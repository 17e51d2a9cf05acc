// The level-complete box and its reward panel.
#include "content/scenes/MineRewards.h"

namespace content {

engine::Prefab BuildLevelBox(const RewardScene&) {
    return {};
}

} // namespace content
