// Procedural art: the level map's ground, path and level buttons.
#include "content/art/ArtParts.h"

namespace content::art {

void AddLevelMapArt() {}

} // namespace content::art
