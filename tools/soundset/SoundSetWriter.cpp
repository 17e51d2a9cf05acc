// drillville_soundset: synthesises the game's sounds and writes each as a WAV file (16-bit mono PCM) into
// a folder, so they can be heard and inspected with other tools. A loop is also written three times over
// (<name>-x3.wav), to hear its seam. Prints how long the set took and each sound's length and peak.
#include "content/sound/SoundSet.h"
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes one file; says so on stderr when it cannot.
bool Write(const fs::path& file, const std::vector<int16_t>& samples, int rate) {
    std::string error;
    if (engine::WriteWav(file.string(), samples, rate, error)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error.c_str());
    return false;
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
        if (!Write(folder / (name + ".wav"), wave.samples, wave.sampleRate)) return 1;
        if (wave.loop) {
            std::vector<int16_t> thrice;
            for (int i = 0; i < 3; ++i)
                thrice.insert(thrice.end(), wave.samples.begin(), wave.samples.end());
            if (!Write(folder / (name + "-x3.wav"), thrice, wave.sampleRate)) return 1;
        }
    }
    std::printf("%zu sounds, %.1f s of audio, synthesised in %.1f ms\n", set.size(), total, ms);
    return 0;
}
