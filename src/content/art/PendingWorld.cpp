// Painted elsewhere until their pictures are done.
#include "content/art/ArtParts.h"
namespace content::art {
void AddOreArt() {}
void AddVehicleArt() {}
void AddPropArt() {}
void AddSurfaceArt() {}
} // namespace content::art
