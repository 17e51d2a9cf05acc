// Procedural art: the world map's four islands and their cards.
#include "content/art/ArtParts.h"

namespace content::art {

void AddIslandArt() {}

} // namespace content::art
