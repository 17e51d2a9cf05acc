#pragma once
// Writing sound to a WAV file (RIFF, 16-bit PCM, mono): what a headless run heard, or a clip, to listen to.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes a WAV as its samples come, holding only a small buffer, so a recording of hours takes no more
// memory than one of seconds; Finish fills in the header's sizes. The format's sizes are 32-bit, so a
// file holds at most kMaxDataBytes of samples (just under 4 GiB: 13 h 31 min at 44.1 kHz); what comes
// after that is dropped with one warning, and the file stays a valid WAV of the part that fits.
class WavWriter {
public:
    // The RIFF chunk's size (36 + data bytes) must fit in 32 bits, and the data is whole samples.
    static constexpr uint64_t kMaxDataBytes = (0xFFFFFFFFull - 36) & ~uint64_t{1};

    // `maxDataBytes` below the format's limit is for trying the limit out with a small file.
    explicit WavWriter(uint64_t maxDataBytes = kMaxDataBytes);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or empties) the file. A regular file or a device (/dev/null) is written; a folder or a
    // FIFO is refused at once, without waiting for a reader. False with the reason in `error`.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    // Appends samples: at full scale +-1 (beyond it they are clipped), or 16-bit ones.
    void Write(const float* samples, size_t count);
    void Write(const int16_t* samples, size_t count);
    // Writes what is left and the header's sizes, and closes the file. False, with the reason in `error`,
    // when any write failed; a regular file is then removed rather than left broken.
    bool Finish(std::string& error);

    // Samples in the file so far, and the loudest one offered (a peak of 1 clips).
    uint64_t samplesWritten() const { return dataBytes_ / 2; }
    float peak() const { return peak_; }
    // Whether samples were dropped at the size limit.
    bool full() const { return full_; }

private:
    size_t Room(size_t count);
    void Put(int16_t sample);
    void Flush();
    void Fail(const std::string& why);

    uint64_t maxDataBytes_;
    std::string path_;
    int fd_ = -1;
    bool regular_ = false;
    int sampleRate_ = 0;
    uint64_t dataBytes_ = 0;
    float peak_ = 0.0f;
    bool full_ = false;
    std::string error_;
    std::string buffer_;
};

// Writes 16-bit `samples` at `sampleRate` in one go. Returns false, with the reason in `error`, when the
// file cannot be written or the samples are more than a WAV file holds.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);
// The same for a mix at full scale +-1 (beyond it the samples are clipped).
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

} // namespace engine
