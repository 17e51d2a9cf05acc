// The WAV writer.
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
} // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);                                    // fmt chunk size
    PutLe(bytes, 1, 2);                                     // PCM
    PutLe(bytes, 1, 2);                                     // mono
    PutLe(bytes, static_cast<uint32_t>(sampleRate), 4);     // frames a second
    PutLe(bytes, static_cast<uint32_t>(sampleRate) * 2, 4); // bytes a second
    PutLe(bytes, 2, 2);                                     // bytes a frame
    PutLe(bytes, 16, 2);                                    // bits a sample
    bytes += "data";
    PutLe(bytes, dataBytes, 4);
    for (int16_t s : samples)
        PutLe(bytes, static_cast<uint16_t>(s), 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return WriteWav(path, pcm, sampleRate, error);
}

} // namespace engine
