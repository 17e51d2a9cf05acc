#pragma once
// The game's pictures, painted in code at start-up into the engine's sprite library.

namespace content {

// Adds every sprite the scenes name; a second call does nothing.
void MakeArt();

} // namespace content
