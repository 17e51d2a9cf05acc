// The fortune wheel's panel.
#include "content/scenes/MineRewards.h"

namespace content {

void BuildFortuneWheel(const RewardScene&) {}

} // namespace content
