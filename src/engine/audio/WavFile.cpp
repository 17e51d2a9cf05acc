// The WAV writer: a 44-byte header, then the samples as they come, through a small buffer.
#include "engine/audio/WavFile.h"

#include "engine/core/Debug.h"
#include "engine/core/FileWrite.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Streams 16-bit mono sound into a WAV file without holding it all in memory. Open queues a header
// sized for no data, each Write asks Room how many samples still fit and passes them through Put
// into a buffer that Flush empties to the descriptor, and Finish writes the real sizes over the
// header and closes. The first failure stays in error_ and stops further output until Finish
// reports it.
constexpr size_t kHeaderBytes = 44;
// Written out whenever this much is waiting: a few hundred writes a minute of sound.
constexpr size_t kBufferBytes = 64 * 1024;

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The RIFF size counts what follows its own first 8 bytes, so 36 header bytes plus the data: 1000
// data bytes give 1036. A dataBytes up to kMaxDataBytes keeps that sum within 32 bits.
std::string Header(int sampleRate, uint32_t dataBytes) {
    std::string bytes;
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
    return bytes;
}

// Rounds down to whole seconds: 2147483629 samples at 44100 Hz are 48695 s, shown as 13 h 31 min
// 35 s.
std::string Duration(uint64_t samples, int sampleRate) {
    const uint64_t seconds = sampleRate > 0 ? samples / static_cast<uint64_t>(sampleRate) : 0;
    char text[48];
    std::snprintf(
        text, sizeof text, "%llu h %02llu min %02llu s", static_cast<unsigned long long>(seconds / 3600),
        static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    return text;
}

} // namespace

// The limit is held to the format's own and made even, so it ends on a whole 2-byte sample: 101
// becomes 100.
WavWriter::WavWriter(uint64_t maxDataBytes)
    : maxDataBytes_(std::min(maxDataBytes, kMaxDataBytes) & ~uint64_t{1}) {}

WavWriter::~WavWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool WavWriter::Open(const std::string& path, int sampleRate, std::string& error) {
    if (fd_ >= 0) {
        error = "a file is already being written";
        return false;
    }
    if (sampleRate <= 0) {
        error = "no sample rate";
        return false;
    }
    // Not blocking: a FIFO with nobody reading fails here instead of waiting for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == EISDIR ? "it is a folder" : ErrnoReason("cannot open it", errno);
        return false;
    }
    struct stat info {};
    // A FIFO that does have a reader opens without error, so the type is checked on the open
    // descriptor.
    if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        ::close(fd);
        error = "it is not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    path_ = path;
    regular_ = S_ISREG(info.st_mode);
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    peak_ = 0.0f;
    full_ = false;
    error_.clear();
    buffer_ = Header(sampleRate, 0); // the sizes are filled in at the end
    buffer_.reserve(kBufferBytes + kHeaderBytes);
    return true;
}

// Returns how many of the samples may still be written, 0 when closed or failed. With a limit of
// 10 bytes and 6 used, a request for 5 gets 2; full_ keeps the warning to one per file.
size_t WavWriter::Room(size_t count) {
    if (fd_ < 0 || !error_.empty()) return 0;
    const uint64_t room = (maxDataBytes_ - dataBytes_) / 2;
    if (count > room && !full_) {
        full_ = true;
        Debug::LogWarning("the sound recorded to " + path_ + " stops at " +
                          Duration(samplesWritten() + room, sampleRate_) +
                          ": a WAV file holds no more (4 GiB)");
    }
    return static_cast<size_t>(std::min<uint64_t>(count, room));
}

// Callers check the limit with Room first. The low byte goes first, as WAV needs; dataBytes_
// includes samples still in the buffer but not the header.
void WavWriter::Put(int16_t sample) {
    const auto bits = static_cast<uint16_t>(sample);
    buffer_.push_back(static_cast<char>(bits & 0xff));
    buffer_.push_back(static_cast<char>(bits >> 8));
    dataBytes_ += 2;
    if (buffer_.size() >= kBufferBytes) Flush();
}

void WavWriter::Write(const float* samples, size_t count) {
    if (fd_ < 0 || !error_.empty()) return;
    // The peak is taken before clipping and before the size limit, so it can exceed 1 and cover
    // dropped samples; a NaN fails the comparison and is ignored.
    for (size_t i = 0; i < count; ++i)
        if (std::fabs(samples[i]) > peak_) peak_ = std::fabs(samples[i]);
    const size_t n = Room(count);
    for (size_t i = 0; i < n && error_.empty(); ++i) {
        // NaN becomes silence because clamp would let it through to lround. Scaling by 32767 maps
        // -1 to -32767 and 0.5 to 16384.
        const float v = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        Put(static_cast<int16_t>(std::lround(v * 32767.0f)));
    }
}

void WavWriter::Write(const int16_t* samples, size_t count) {
    const size_t n = Room(count);
    for (size_t i = 0; i < n && error_.empty(); ++i)
        Put(samples[i]);
}

void WavWriter::Flush() {
    if (fd_ < 0 || !error_.empty() || buffer_.empty()) return;
    if (const int err = WriteFully(fd_, buffer_); err != 0)
        Fail(err == EAGAIN ? "cannot write it (nothing reads the other end fast enough)"
                           : ErrnoReason("cannot write it", err));
    buffer_.clear();
}

void WavWriter::Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

bool WavWriter::Finish(std::string& error) {
    if (fd_ < 0) {
        error = error_.empty() ? "no file is being written" : error_;
        return false;
    }
    Flush();
    if (error_.empty() && regular_) {
        // The sizes, now that they are known.
        const std::string header = Header(sampleRate_, static_cast<uint32_t>(dataBytes_));
        // pwrite replaces the header at offset 0 whatever the current write position; a device
        // skips this step.
        if (::pwrite(fd_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
            Fail(ErrnoReason("cannot write its header", errno));
    }
    if (::close(fd_) != 0) Fail(ErrnoReason("cannot write it", errno));
    // Reset even after a failure, so the writer can be opened again; error_ stays until then, and
    // another Finish repeats it.
    fd_ = -1;
    if (!error_.empty()) {
        if (regular_) ::unlink(path_.c_str());
        error = error_;
        return false;
    }
    return true;
}

namespace {

template <class Sample>
bool WriteWholeWav(const std::string& path, const std::vector<Sample>& samples, int sampleRate,
                   std::string& error) {
    // Checked before Open, so a sound that is too long neither empties an existing file nor gets
    // cut at the limit.
    if (samples.size() > WavWriter::kMaxDataBytes / 2) {
        error = "the sound is longer than a WAV file holds";
        return false;
    }
    WavWriter out;
    if (!out.Open(path, sampleRate, error)) return false;
    out.Write(samples.data(), samples.size());
    return out.Finish(error);
}

} // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
    return WriteWholeWav(path, samples, sampleRate, error);
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    return WriteWholeWav(path, samples, sampleRate, error);
}

} // namespace engine
