// Rewards art: the level box's rays and arrow, and the reward cards.
#include "content/art/ArtParts.h"

namespace content::art {

void AddRewardArt() {}

} // namespace content::art
