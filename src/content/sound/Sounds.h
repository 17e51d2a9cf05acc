#pragma once
// The game's sounds, synthesised at start-up and added to engine::AudioClipLibrary under their names
// ("click", "music", "engine", "hit-ground-1", ...).

namespace content {

// Synthesises every sound and adds it to the clip library. A second call returns at once while the clips
// it made are still there (after AudioClipLibrary::Clear it makes them again).
void MakeSounds();

} // namespace content
