#pragma once
// Writing sound to a WAV file (RIFF, 16-bit PCM, mono): what a headless run heard, or a clip, to listen to.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 16-bit `samples` at `sampleRate`. Returns false, with the reason in `error`, when the file cannot
// be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);
// The same for a mix at full scale +-1 (beyond it the samples are clipped).
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

} // namespace engine
