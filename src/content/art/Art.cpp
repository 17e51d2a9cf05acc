// Placeholder until the painted art lands.
#include "content/art/Art.h"

namespace content {
void MakeArt() {}
} // namespace content
