#pragma once
// Writing a mix to a WAV file (RIFF, 16-bit PCM, mono): what a headless run heard, to listen to.

#include <string>
#include <vector>

namespace engine {

// Writes `samples` (full scale at +-1; beyond it they are clipped) at `sampleRate`. Returns false, with
// the reason in `error`, when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

} // namespace engine
