#pragma once
// The sound manager object: "AudioManager" with its table of the game's sounds (clip, volume, looping)
// and the two ground-hit lists, from the clip library (MakeSounds first).

namespace engine {
class GameObject;
}

namespace content {

engine::GameObject* CreateSoundManager();

} // namespace content
