// Procedural art: the gem pickups buried in the levels.
#include "content/art/ArtParts.h"

namespace content::art {

void AddGemArt() {}

} // namespace content::art
