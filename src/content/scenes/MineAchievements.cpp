// The achievements: HUD button, panel, toast and controller.
#include "content/scenes/MineRewards.h"

namespace content {

void BuildAchievements(const RewardScene&) {}

} // namespace content
