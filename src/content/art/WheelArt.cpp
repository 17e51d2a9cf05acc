// Rewards art: the fortune wheel, its pointer, prizes and the fortune box.
#include "content/art/ArtParts.h"

namespace content::art {

void AddWheelArt() {}

} // namespace content::art
