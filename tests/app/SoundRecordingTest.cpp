// What a headless run's sound mixed, recorded with --record-sound: the music from the start, the digging
// over it, never clipping; and a player who switched both off hears nothing.
#include "CommandFixture.h"
#include "engine/store/PlayerPrefs.h"
#include "support/AudioProbe.h"

#include <cmath>
#include <cstring>

#include <sys/stat.h>

namespace {

using namespace app_testing;

// Each test plays a headless run that records its mix to a file, then judges the run by its exit
// code, its log and the recording. ReadWav turns the file into float samples, and Rms measures a
// stretch of them given in seconds, so loudness can be compared between moments of one run. The
// failure cases need only the log.
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<float> samples;
};

// Accepts only the plain layout whose 44-byte header has "data" at offset 36. A file that is
// missing, too short or has another chunk before the data gives nullopt.
std::optional<Wav> ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        bytes.compare(36, 4, "data") != 0)
        return std::nullopt;
    // WAV numbers are little-endian. The uint8_t cast stops a byte above 127 from sign-extending
    // over the other: 0x44, 0xAC gives 0xAC44, 44100.
    auto u16 = [&](size_t at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    Wav wav;
    wav.channels = u16(22);
    wav.rate = int(u32(24));
    wav.bits = u16(34);
    const uint32_t size = u32(40);
    if (44 + size > bytes.size()) return std::nullopt;
    // Samples are taken as 16-bit whatever the header says, so the tests check bits themselves.
    // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
    for (size_t i = 44; i + 1 < 44 + size; i += 2)
        wav.samples.push_back(float(int16_t(u16(i))) / 32768.0f);
    return wav;
}

// The level over the seconds from..to.
float Rms(const Wav& w, double from, double to) {
    // Seconds become indices by the rate alone, which is right only for one channel: 0.5 to 1.0 at
    // 44100 is 22050 to 44100.
    return testing_support::Rms(w.samples, size_t(from * w.rate), size_t(to * w.rate));
}

class SoundRecording : public Command {
protected:
    fs::path Script() const { return fs::path(DRILLVILLE_SOURCE_DIR) / "scripts/input/dig.txt"; }
};

TEST_F(SoundRecording, TheMusicPlaysFromTheStartAndTheDiggingOverItWithoutClipping) {
    const fs::path file = dir() / "dig.wav";
    Exit e = RunHeadless({"--seconds", "8", "--input", Script().string(), "--record-sound", file.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_THAT(ReadText(log()), HasSubstr("sound written to " + file.string() + ": 8.00 s"));
    EXPECT_THAT(ReadText(log()), ::testing::Not(HasSubstr("warning")));
    const std::optional<Wav> wav = ReadWav(file);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->rate, 44100);
    // The 0.02 s of slack is 882 samples at 44100.
    EXPECT_NEAR(double(wav->samples.size()) / wav->rate, 8.0, 0.02);
    // The mine is up within the first second; the digging starts at 1 s.
    const float music = Rms(*wav, 0.5, 1.0);
    // Starts a second after the digging does and stops a second before the recording ends.
    const float digging = Rms(*wav, 2.0, 7.0);
    EXPECT_GT(music, 0.003f) << "the music plays";
    EXPECT_GT(digging, 1.5f * music) << "the drill's hits sound over it";
    float peak = 0;
    for (float v : wav->samples)
        peak = std::max(peak, std::fabs(v));
    // A clipped sample would sit at about 1, so this leaves headroom.
    EXPECT_LT(peak, 0.95f) << "the mix never clips";
}

TEST_F(SoundRecording, WithSoundAndMusicSwitchedOffTheRunIsSilent) {
    // A first run makes the save; the player switched both off in it.
    ASSERT_EQ(RunHeadless({"--frames", "2"}).code, 0);
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetInt("Sound", 0);
    engine::PlayerPrefs::SetInt("Music", 0);
    engine::PlayerPrefs::Close();
    const fs::path file = dir() / "quiet.wav";
    Exit e = RunHeadless({"--seconds", "5", "--input", Script().string(), "--record-sound", file.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::optional<Wav> wav = ReadWav(file);
    ASSERT_TRUE(wav);
    // Checked before the level, so that an empty or cut-off recording can't pass for silence.
    EXPECT_NEAR(double(wav->samples.size()) / wav->rate, 5.0, 0.02);
    // Exact zero needs no tolerance: a single non-zero sample would raise the level.
    EXPECT_EQ(Rms(*wav, 0.0, 5.0), 0.0f);
}

TEST_F(SoundRecording, AFileThatCannotBeWrittenIsAWarningNotAFailure) {
    const fs::path fifo = dir() / "fifo";
    // Opening a FIFO for writing normally blocks until a reader comes; a non-blocking open fails
    // at once with ENXIO, the message expected below.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {(dir() / "no-such-folder" / "x.wav").string(), "cannot open it (No such file or directory)"},
        {"/dev/full", "cannot write it (No space left on device)"}, // a full disk
        {dir().string(), "it is a folder"},
        {fifo.string(), "cannot open it (No such device or address)"}, // nobody reading: not waited for
    };
    for (const auto& [file, reason] : cases) {
        // Each case must be judged on its own run's log, not on one left by the case before.
        fs::remove(log());
        Exit e = RunHeadless({"--frames", "30", "--record-sound", file});
        EXPECT_EQ(e.code, 0) << file;
        const std::string text = ReadText(log());
        EXPECT_THAT(text, HasSubstr("warning: the sound could not be written to " + file + ": " + reason + "\n"));
        EXPECT_THAT(text, ::testing::Not(HasSubstr("sound written"))) << file;
        EXPECT_EQ(EndedAfterFrames(text), 30) << "the run goes on: " << file;
    }
}

} // namespace
