#pragma once
// The game's scenes by build index, registered with the engine before the first frame.

namespace content {

// Registers every scene builder; the engine loads build index 0 first.
void RegisterGameScenes();

} // namespace content
