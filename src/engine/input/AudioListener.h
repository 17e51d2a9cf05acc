#pragma once
// AudioListener: the game-wide sound switches. Only the pause flag for now; the sound layer reads it.

namespace engine {

class AudioListener {
public:
    // While true every sound is paused (the game pauses it with the pause menu). Process-wide; false at
    // start.
    static bool pause();
    static void SetPause(bool paused);
};

} // namespace engine
