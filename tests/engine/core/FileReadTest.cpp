// Whole-file reads of outside files: bounded, and refusing at once what is not a regular file.
#include "engine/core/FileRead.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using engine::FileReadStatus;
using engine::ReadWholeFile;

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, so the files it makes cannot meet those of another
// test.
class FileRead : public testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and the
    // file closed before the path is returned. Binary mode keeps the size in bytes equal to the
    // length of the text.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    testing_support::TempFolder temp_{"drillville-fileread"};
    // Initialised from temp_, so it has to stay declared after it.
    fs::path dir_ = temp_.path();
};

TEST_F(FileRead, ReadsRegularFilesUpToTheLimitAndRefusesTheRestWithAReason) {
    const std::string small = Write("small.txt", "at 1 quit\n");
    // These two straddle the limit of 100 bytes used below: 100 still fits, 101 does not.
    const std::string exact = Write("exact.txt", std::string(100, 'x'));
    const std::string over = Write("over.txt", std::string(101, 'x'));
    const std::string empty = Write("empty.txt", "");
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string path;
        FileReadStatus status;
        std::string text;
    };
    // /proc/self/mem counts as a regular file, but reading it from offset 0 fails because nothing
    // is mapped there. It therefore passes the type check and fails only at the read.
    const Case cases[] = {
        {small, FileReadStatus::Ok, "at 1 quit\n"},
        {exact, FileReadStatus::Ok, std::string(100, 'x')},
        {empty, FileReadStatus::Ok, ""},
        {over, FileReadStatus::TooLarge, ""},
        {(dir_ / "missing.txt").string(), FileReadStatus::Missing, ""},
        {dir_.string(), FileReadStatus::NotRegular, ""},
        {fifo, FileReadStatus::NotRegular, ""}, // no writer: must not wait for one
        {"/dev/zero", FileReadStatus::NotRegular, ""},
        {"/dev/null", FileReadStatus::NotRegular, ""},
        {"/proc/self/mem", FileReadStatus::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        const engine::FileReadResult result = ReadWholeFile(c.path, 100);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(result.status, c.status) << result.reason;
        EXPECT_EQ(result.text, c.text);
        // A reason is given exactly when the read did not succeed.
        EXPECT_EQ(result.ok(), result.reason.empty());
    }
}

TEST_F(FileRead, ReadsFilesThatReportNoSizeToTheirEndButNotPastTheLimit) {
    // /proc files say they are empty and still hold text.
    const engine::FileReadResult status = ReadWholeFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.ok()) << status.reason;
    EXPECT_NE(status.text.find("Name:"), std::string::npos);
    // The reported size of 0 is under 16, so the limit has to be held against the bytes actually
    // read.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", 16).status, FileReadStatus::TooLarge);
}

TEST(FileReadLimits, DescribesLimitsAsAPlayerReadsThem) {
    // Units are powers of 1024: 16u << 20 is 16 * 1024 * 1024 bytes.
    EXPECT_EQ(engine::DescribeByteCount(16u << 20), "16 MB");
    EXPECT_EQ(engine::DescribeByteCount(64u << 10), "64 KB");
    EXPECT_EQ(engine::DescribeByteCount(100), "100 bytes");
    EXPECT_EQ(engine::DescribeByteCount(1), "1 byte");
}

} // namespace
