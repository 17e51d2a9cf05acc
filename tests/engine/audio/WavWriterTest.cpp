// The WAV writer: samples on disk as they come (a long recording is not held in memory), the header's
// sizes filled in at the end, the format's 4 GiB limit kept with one warning, and every failed write (a full
// disk, a device that takes nothing, a folder, a FIFO) reported, with no broken file left behind.
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include "engine/audio/WavFile.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::WavWriter;
using testing::HasSubstr;

class WavWriting : public testing_support::EngineFixture {
protected:
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static uint32_t U32(const std::string& bytes, size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | uint8_t(bytes[at + size_t(i)]);
        return v;
    }
    static int16_t Sample(const std::string& bytes, size_t i) {
        return int16_t(uint16_t(uint8_t(bytes[44 + 2 * i]) | uint8_t(bytes[45 + 2 * i]) << 8));
    }
    testing_support::TempFolder temp{"dv-wav"};
    fs::path folder = temp.path();
};

TEST_F(WavWriting, SamplesReachTheDiskAsTheyComeAndTheHeaderGetsTheirSizeAtTheEnd) {
    const fs::path file = folder / "long.wav";
    WavWriter wav;
    std::string error;
    ASSERT_TRUE(wav.Open(file.string(), 44100, error)) << error;
    const std::vector<float> second(44100, 0.25f);
    for (int s = 0; s < 20; ++s)
        wav.Write(second.data(), second.size());
    // Twenty seconds are 1.7 MB: all but a small buffer of them is in the file already.
    EXPECT_GT(fs::file_size(file), 20u * 44100u * 2u - 128u * 1024u);
    ASSERT_TRUE(wav.Finish(error)) << error;
    const std::string bytes = Read(file);
    ASSERT_EQ(bytes.size(), 44u + 20u * 44100u * 2u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), 36u + 20u * 44100u * 2u);
    EXPECT_EQ(U32(bytes, 24), 44100u);
    EXPECT_EQ(U32(bytes, 40), 20u * 44100u * 2u);
    EXPECT_EQ(Sample(bytes, 0), 8192);
    EXPECT_EQ(wav.samplesWritten(), 20u * 44100u);
    EXPECT_FLOAT_EQ(wav.peak(), 0.25f);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(WavWriting, SamplesPastFullScaleAreClippedAndOnesThatAreNoNumberAreSilence) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> mix = {2.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), inf,
                                    -inf, 0.5f,  std::numeric_limits<float>::max()};
    const fs::path file = folder / "loud.wav";
    std::string error;
    ASSERT_TRUE(engine::WriteWav(file.string(), mix, 8000, error)) << error;
    const std::string bytes = Read(file);
    ASSERT_EQ(bytes.size(), 44u + 2u * mix.size());
    const int16_t expected[] = {32767, -32767, 0, 32767, -32767, 16384, 32767};
    for (size_t i = 0; i < mix.size(); ++i)
        EXPECT_EQ(Sample(bytes, i), expected[i]) << i;
}

// The format's sizes are 32-bit; the limit is tried with a small one, as the real one is 4 GiB.
TEST_F(WavWriting, AtTheSizeLimitTheRestIsDroppedWithOneWarningAndTheFileStaysWhole) {
    EXPECT_EQ(WavWriter::kMaxDataBytes, 0xFFFFFFDAull) << "36 + the data fit in 32 bits, whole samples";
    EXPECT_EQ(WavWriter::kMaxDataBytes / 2 / 44100 / 3600, 13u) << "13 hours and a half at 44.1 kHz";
    const fs::path file = folder / "capped.wav";
    WavWriter wav(1000);
    std::string error;
    ASSERT_TRUE(wav.Open(file.string(), 100, error)) << error;
    const std::vector<float> chunk(300, 0.5f);
    for (int i = 0; i < 3; ++i)
        wav.Write(chunk.data(), chunk.size());
    EXPECT_TRUE(wav.full());
    EXPECT_EQ(wav.samplesWritten(), 500u);
    EXPECT_EQ(CountLogged("the sound recorded to " + file.string() + " stops at 0 h 00 min 05 s"), 1);
    ASSERT_TRUE(wav.Finish(error)) << error;
    const std::string bytes = Read(file);
    EXPECT_EQ(bytes.size(), 1044u);
    EXPECT_EQ(U32(bytes, 4), 1036u);
    EXPECT_EQ(U32(bytes, 40), 1000u);
}

TEST_F(WavWriting, AFailedWriteIsReportedAndLeavesNoBrokenFile) {
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool opens;         // the file can be made; the failure comes with the writing
        std::string reason; // in the error
        bool fullDisk;
    };
    const Case cases[] = {
        {"/dev/full", true, "cannot write it (No space left on device)", false},
        {folder.string(), false, "it is a folder", false},
        {fifo.string(), false, "cannot open it (No such device or address)", false},
        {(folder / "no such folder" / "x.wav").string(), false, "cannot open it (No such file or directory)",
         false},
        {(folder / "full.wav").string(), true, "cannot write it (File too large)", true},
    };
    const std::vector<float> second(44100, 0.1f);
    for (const Case& c : cases) {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (c.fullDisk) {
            rlimit small = saved;
            small.rlim_cur = 100 * 1024; // the first second fits, the rest does not
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        WavWriter wav;
        std::string error;
        const bool opened = wav.Open(c.path, 44100, error);
        bool finished = false;
        if (opened) {
            for (int s = 0; s < 3; ++s)
                wav.Write(second.data(), second.size());
            finished = wav.Finish(error);
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(opened, c.opens) << c.path;
        EXPECT_FALSE(finished) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_FALSE(fs::exists(folder / "full.wav")) << "no half-written file";
    EXPECT_TRUE(fs::is_fifo(fifo));
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

} // namespace
