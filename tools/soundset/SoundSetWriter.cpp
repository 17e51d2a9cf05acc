// drillville_soundset: synthesises the game's sounds and writes each as a WAV file (16-bit mono PCM) into
// a folder, so they can be heard and inspected with other tools. A loop is also written three times over
// (<name>-x3.wav), to hear its seam. Prints how long the set took and each sound's length and peak.
#include "content/sound/SoundSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A canonical RIFF/WAVE file: the fmt chunk for 16-bit mono PCM, then the data chunk.
bool WriteWav(const fs::path& file, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);                              // fmt chunk size
    PutLe(bytes, 1, 2);                               // PCM
    PutLe(bytes, 1, 2);                               // mono
    PutLe(bytes, static_cast<uint32_t>(rate), 4);     // frames a second
    PutLe(bytes, static_cast<uint32_t>(rate) * 2, 4); // bytes a second
    PutLe(bytes, 2, 2);                               // bytes a frame
    PutLe(bytes, 16, 2);                              // bits a sample
    bytes += "data";
    PutLe(bytes, dataBytes, 4);
    for (int16_t s : samples)
        PutLe(bytes, static_cast<uint16_t>(s), 2);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: drillville_soundset <folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto set = content::SynthesiseSoundSet();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    double total = 0.0;
    for (const auto& [name, wave] : set) {
        int peak = 0;
        for (int16_t s : wave.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        const double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
        total += seconds;
        std::printf("%-22s %7.3f s  peak %6.1f dBFS%s\n", name.c_str(), seconds,
                    20.0 * std::log10(std::max(peak, 1) / 32767.0), wave.loop ? "  loop" : "");
        if (!WriteWav(folder / (name + ".wav"), wave.samples, wave.sampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".wav")).c_str());
            return 1;
        }
        if (wave.loop) {
            std::vector<int16_t> thrice;
            for (int i = 0; i < 3; ++i)
                thrice.insert(thrice.end(), wave.samples.begin(), wave.samples.end());
            if (!WriteWav(folder / (name + "-x3.wav"), thrice, wave.sampleRate)) return 1;
        }
    }
    std::printf("%zu sounds, %.1f s of audio, synthesised in %.1f ms\n", set.size(), total, ms);
    return 0;
}
