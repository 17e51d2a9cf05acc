#pragma once
// The background tune: sixteen bars in C major at 126 beats a minute, a marimba melody with a soft echo
// over struck chords and a round bass, a quiet tine arpeggio in the second half. Every note is placed
// on a circle, so the tails of the last bar ring on into the first and the loop has no seam.

#include "content/sound/Synth.h"

namespace content::sound {

// The whole loop, peaking at -7 dBFS.
Signal ComposeMusic();

} // namespace content::sound
