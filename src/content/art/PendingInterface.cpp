// Painted elsewhere until their pictures are done.
#include "content/art/ArtParts.h"
namespace content::art {
void AddUiArt() {}
void AddIconArt() {}
void AddEffectArt() {}
} // namespace content::art
