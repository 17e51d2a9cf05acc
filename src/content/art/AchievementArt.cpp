// Rewards art: the achievements' button, icons and panel pictures.
#include "content/art/ArtParts.h"

namespace content::art {

void AddAchievementArt() {}

} // namespace content::art
