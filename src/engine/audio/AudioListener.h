#pragma once
// AudioListener: the game-wide sound switches, read by every AudioSource.

namespace engine {

class AudioListener {
public:
    // While true every sound is paused (the game pauses it with the pause menu), except on sources that
    // ignore the listener's pause; they resume where they were when it is lifted. A sound started while
    // the pause holds waits, paused, for it to be lifted. Process-wide; false at start.
    static bool pause();
    static void SetPause(bool paused);
    // The master volume, 0 to 1, that scales every source that does not ignore it. 1 at start.
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine
