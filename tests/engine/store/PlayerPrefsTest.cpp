// Tests of the persistent key-value store: kinds and defaults, exact values, persistence, a killed
// process, and damaged or unusable save files.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using ::testing::HasSubstr;
using ::testing::Not;

// Exercises the PlayerPrefs store against real files in a temporary folder made for each test.
// Many tests write values, reopen the store and read them back, so that the second reading comes
// from the file and not from memory. Others prepare or damage the file, by raw bytes or through
// the sqlite3 shell, and then check what Open moved aside, what was logged and whether the store
// still works. The store is shared by the whole process, so it is closed before its file is edited
// or its folder deleted, and a log capture must exist before the call whose warnings it should
// hold.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// following Open reads it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Collects the warning lines logged while it lives.
struct Warnings {
    std::vector<std::string> lines;
    // Declared after lines, so it is built later and destroyed earlier: the callback cannot run
    // while lines does not exist. The callback holds this, so a Warnings object must stay where it
    // was created.
    engine::Debug::Capture capture{[this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) lines.push_back(line);
    }};
    // Joins the lines for failure messages and for searches that do not care which warning holds
    // the text.
    std::string All() const {
        std::string all;
        for (const auto& line : lines)
            all += line + "\n";
        return all;
    }
};

// Gives each test its own folder and a closed store at the start, and closes the store before the
// folder goes. The helpers report through ASSERT and SKIP macros, which return from the helper but
// not from the test that called it.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, which is why it gets the
        // string's own buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The store outlives a single test, so anything still open is dropped here before the
        // first step.
        PlayerPrefs::Close();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The name must match the one the store itself picks inside the folder given to Open;
    // ClosingLeavesAnInMemoryStoreThatNeverReachesTheFile compares the two.
    fs::path SaveFile() const { return dir_ / "save.db"; }

    // Closing drops what is held in memory, so values read after this call come from the save
    // file.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    }

    // Save files moved aside: names starting with "save.db.corrupt-", without their -wal/-shm companions
    // unless asked for.
    std::vector<fs::path> AsideFiles(bool withSideFiles = false) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            const bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("save.db.corrupt-") && (withSideFiles || !side)) found.push_back(e.path());
        }
        // Directory order is unspecified. Sorted, a main file comes before its companions, and
        // "-shm" before "-wal", which the journal test relies on when it indexes the result.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Runs SQL on a database with the sqlite3 shell, keeping what it printed in *printed when given;
    // skips the test when the shell is not installed.
    void RunSql(const fs::path& db, const std::string& sql, std::string* printed = nullptr) {
        // The skip ends this helper only, so callers test IsSkipped() right after the call and
        // return themselves.
        if (std::system("sqlite3 -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "sqlite3 shell not installed";
        // The SQL goes through a file rather than the command line, so its own quotes need no
        // escaping for the shell.
        const fs::path script = dir_ / "script.sql";
        const fs::path output = dir_ / "script.out";
        WriteBytes(script, sql);
        const std::string command =
            "sqlite3 '" + db.string() + "' < '" + script.string() + "' > '" + output.string() + "'";
        // A non-zero exit status, as from failed SQL, ends the helper here, with *printed left
        // untouched.
        ASSERT_EQ(std::system(command.c_str()), 0) << sql;
        if (printed) *printed = ReadBytes(output);
        fs::remove(script);
        fs::remove(output);
    }

    // Writes a real save file with enough rows to span many pages, and closes it.
    void WriteLargeSave() {
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        // 3000 values of 200 characters make at least 600,000 bytes, so damage in the middle of
        // the file lands in stored rows and not just in the first pages.
        for (int i = 0; i < 3000; ++i)
            PlayerPrefs::SetString("row" + std::to_string(i),
                                   std::string(200, static_cast<char>('a' + i % 26)));
        // Callers rewrite the file's bytes next, which must not happen under an open store.
        PlayerPrefs::Close();
    }

    // Asserts that Open moved the damaged file aside with its original bytes, named both files in one
    // warning, and left a fresh store that keeps values across a reopen.
    void ExpectSetAsideAndFresh(const std::string& originalBytes) {
        // The capture has to be in place before Open, since that is the call that reports the
        // recovery.
        Warnings warnings;
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << warnings.All();
        EXPECT_TRUE(ReadBytes(aside[0]) == originalBytes)
            << "the aside file does not hold the original bytes";
        bool named = false;
        // The aside path itself begins with the save file's path, so a plain search would find
        // both names in a line that gives just one. The space after the path rules that out:
        // "save.db " does not match "save.db.corrupt-".
        for (const auto& line : warnings.lines)
            named = named || (line.find(SaveFile().string() + " ") != std::string::npos &&
                              line.find(aside[0].string()) != std::string::npos);
        EXPECT_TRUE(named) << warnings.All();

        // WriteLargeSave writes "row1", so finding it here would mean that old rows had leaked
        // into the fresh store.
        EXPECT_EQ(PlayerPrefs::GetString("row1", "absent"), "absent");
        PlayerPrefs::SetInt("afterRecovery", 5);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("afterRecovery"), 5);
        // Still one aside file: the reopened fresh store was accepted and not moved aside in its
        // turn.
        EXPECT_EQ(AsideFiles().size(), 1u);
    }

    // The test's temporary folder. Some tests delete it between cases, and Open then creates it
    // again.
    fs::path dir_;
};

TEST_F(PlayerPrefsTest, MissingKeysReadAsTheReadersDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", 750), 750);
    EXPECT_EQ(PlayerPrefs::GetFloat("DepthDrillY_0", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("SaveTileItem_0"), "");
    EXPECT_EQ(PlayerPrefs::GetString("SaveTileItem_0", "none"), "none");
}

// Each key holds one kind: reading it as another kind gives that reader's default, and writing
// another kind replaces the kind. Checked from memory and again after a reopen.
TEST_F(PlayerPrefsTest, EachKeyHoldsOneKind) {
    // The three expected readings of key "k" after write has run. The readers are given -1, -1.5
    // and "dflt" as defaults, so one of those in a row means that the kind is not held.
    struct Case {
        const char* name;
        std::function<void()> write;
        int32_t asInt;
        float asFloat;
        std::string asText;
    };
    const std::vector<Case> cases = {
        {"int", [] { PlayerPrefs::SetInt("k", 7); }, 7, -1.5f, "dflt"},
        {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, -1, 2.5f, "dflt"},
        {"text that looks like a number", [] { PlayerPrefs::SetString("k", "7"); }, -1, -1.5f, "7"},
        {"int replaced by text",
         [] {
             PlayerPrefs::SetInt("k", 7);
             PlayerPrefs::SetString("k", "seven");
         },
         -1, -1.5f, "seven"},
        {"text replaced by float",
         [] {
             PlayerPrefs::SetString("k", "seven");
             PlayerPrefs::SetFloat("k", 0.5f);
         },
         -1, 0.5f, "dflt"},
        {"float replaced by int",
         [] {
             PlayerPrefs::SetFloat("k", 0.5f);
             // Zero differs from the reader's default of -1, so a stored 0 cannot be mistaken for
             // a missing key.
             PlayerPrefs::SetInt("k", 0);
         },
         0, -1.5f, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Without a clean folder, a row left by the case before could supply the expected value or
        // hide a failed write.
        fs::remove_all(dir_, ec);
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        c.write();
        // The first pass reads what was just written, then the Reopen at its end makes the second
        // pass read from the file.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "from memory" : "after reopening");
            EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.asInt);
            EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.5f), c.asFloat);
            EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), c.asText);
            Reopen();
        }
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, KeysAreCaseSensitiveAndExact) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    PlayerPrefs::SetInt("Balance", 1);
    PlayerPrefs::SetInt("balance", 2);
    // The trailing space makes this a third key; trimming would overwrite the 1 stored under
    // "Balance".
    PlayerPrefs::SetInt("Balance ", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("balance"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance "), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("BALANCE", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Balanc", -1), -1);
}

TEST_F(PlayerPrefsTest, IntsAndFloatsSurviveAReopenBitForBit) {
    const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                       std::numeric_limits<int32_t>::max()};
    // Values that a lossy trip through text or a narrower range would change: the sign of zero,
    // the smallest denormal, the ends of the range, and fractions with no exact binary form.
    const std::vector<float> floats = {
        0.1f,        -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(), FLT_MIN, FLT_MAX, -FLT_MAX,
        16777215.0f, 1e20f, -1e20f};
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    for (size_t i = 0; i < ints.size(); ++i)
        PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    Reopen();
    // The default 42 is not in either list, so a lost row cannot pass for a kept one.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 42), ints[i]);
    // Bits are compared because -0.0f == 0.0f holds, which would let a lost sign through.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << floats[i];
}

// NaN and the infinities follow one rule: kept for the run with a warning naming the key, and after a
// restart the key reads as its default, whether it held a value before or not.
TEST_F(PlayerPrefsTest, NonFiniteFloatsAreKeptForTheRunOnlyWithAWarning) {
    struct Case {
        const char* name;
        float value;
    };
    const Case cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
        {"+inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a value held before, the old 4.5 must not come back after the restart. The reader's
        // default there is 3.0, so a stale row would show up as 4.5.
        for (bool heldBefore : {false, true}) {
            SCOPED_TRACE(heldBefore ? "over a finite value" : "a new key");
            std::error_code ec;
            fs::remove_all(dir_, ec);
            ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
            if (heldBefore) PlayerPrefs::SetFloat("DepthDrillX_2", 4.5f);
            // Created after the finite write, so the count of one below belongs to the non-finite
            // write alone.
            Warnings warnings;
            PlayerPrefs::SetFloat("DepthDrillX_2", c.value);
            const float read = PlayerPrefs::GetFloat("DepthDrillX_2");
            // NaN is unequal to itself, so an ordinary comparison would fail for a correct result.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(c.value)) << "for the run";
            ASSERT_EQ(warnings.lines.size(), 1u) << warnings.All();
            EXPECT_THAT(warnings.lines[0], HasSubstr("'DepthDrillX_2'"));
            // The case's name doubles as the text that the warning must use for the value.
            EXPECT_THAT(warnings.lines[0], HasSubstr(c.name));
            Reopen();
            EXPECT_EQ(PlayerPrefs::GetFloat("DepthDrillX_2", 3.0f), 3.0f);
            PlayerPrefs::Close();
        }
    }
}

TEST_F(PlayerPrefsTest, AnyTextSurvivesAsKeyAndValue) {
    const std::string injection = "'); DROP TABLE prefs;--";
    // Strings with a NUL inside are built with an explicit length, 3 and 12, since a plain literal
    // would stop at the NUL. The empty string appears both as a value and as a key.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {injection, injection},
        {"quotes", "it's \"quoted\" and `ticked`"},
        {"unicode", "Größe – 日本語 – \xF0\x9F\x99\x82"},
        {"empty", ""},
        {"", "value under the empty key"},
        {"nul", std::string("a\0b", 3)},
        {std::string("key\0with nul", 12), "x"},
        {"json", R"({"Items":[{"pos":{"x":3,"y":-12,"z":0}}]})"},
        {"long", std::string(100000, 'z')},
        {"percent", "%s %d %n ?1 :name"},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    // A bystander row: if the quoted SQL in the first pair were executed as a statement, this
    // value would be gone after the reopen.
    PlayerPrefs::SetInt("Balance", 750);
    for (const auto& [key, value] : pairs)
        PlayerPrefs::SetString(key, value);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 750);
    for (const auto& [key, value] : pairs)
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), value) << key;
    // If a key were cut at its NUL, "key\0with nul" would have been stored as "key" and this read
    // would find "x".
    EXPECT_EQ(PlayerPrefs::GetString("key", "absent"), "absent");
}

TEST_F(PlayerPrefsTest, ClosingLeavesAnInMemoryStoreThatNeverReachesTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_EQ(PlayerPrefs::Path(), SaveFile().string());
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::Path(), "");

    Warnings warnings;
    // After Close the store holds neither the file's values nor the old memory, yet it goes on
    // accepting reads and writes without a warning.
    EXPECT_EQ(PlayerPrefs::GetInt("kept", -1), -1);
    PlayerPrefs::SetInt("memoryOnly", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("memoryOnly"), 9);
    EXPECT_TRUE(warnings.lines.empty()) << warnings.All();

    // Opening the file discards the in-memory store, so "memoryOnly" is neither carried over nor
    // written out.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("memoryOnly", -1), -1);

    // Called while the file is still open: it must leave that store by itself and start empty.
    PlayerPrefs::OpenInMemory();
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("kept", -1), -1);
}

// A child process writes keys and acknowledges each returned write through a pipe; it is killed with
// SIGKILL mid-stream, and every acknowledged write must be in the file.
TEST_F(PlayerPrefsTest, EveryReturnedWriteSurvivesKill9) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    // A SQLite connection must not be carried across a fork, so the store is closed first and
    // parent and child each open their own.
    PlayerPrefs::Close();
    const std::string dir = dir_.string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        // The child leaves through _exit, which skips the test framework's and the parent's exit
        // handlers. The differing codes tell a failed open (3) from a failed pipe write (4) in the
        // wait status.
        if (!PlayerPrefs::Open(dir)) _exit(3);
        // The bound is far more than the parent waits for, so the kill should arrive while the
        // loop runs. The largest value, about 70 million, still fits an int32_t.
        for (int32_t i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (i % 3 == 0) PlayerPrefs::SetInt(key, i * 7 - 100000);
            if (i % 3 == 1) PlayerPrefs::SetFloat(key, static_cast<float>(i) + 0.25f);
            if (i % 3 == 2) PlayerPrefs::SetString(key, "text " + std::to_string(i));
            // Sent after the setter has returned, so an acknowledgement stands for a finished
            // write. Four bytes are written to a pipe as one unit, so the parent does not see half
            // a number.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    // The parent must give up its copy of the write end. Otherwise the pipe would still have a
    // writer after the child's death and the draining loop would wait for ever.
    close(acks[1]);
    int32_t last = -1;
    // Takes one acknowledgement and returns false at the end of the pipe. The numbers must arrive
    // without gaps, so last alone describes the whole set of finished writes.
    auto readAck = [&] {
        int32_t i;
        if (read(acks[0], &i, sizeof i) != sizeof i) return false;
        EXPECT_EQ(i, last + 1);
        last = i;
        return true;
    };
    // Stops once number 500 has arrived, which is 501 writes and covers all three kinds.
    while (last < 500 && readAck()) {
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Acknowledgements still in the pipe belong to writes that had returned before the kill, so
    // they count too. With the child gone, the loop ends when the pipe is empty.
    while (readAck()) {
    }
    close(acks[0]);
    // A child that exited by itself would have closed its work in an orderly way or failed early,
    // and the test would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before the kill";
    ASSERT_GE(last, 500);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Checks up to last and no further: one more write may have reached the file without its
    // acknowledgement, and either outcome is allowed.
    for (int32_t i = 0; i <= last; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (i % 3 == 0) {
            ASSERT_EQ(PlayerPrefs::GetInt(key, -1), i * 7 - 100000) << key;
        } else if (i % 3 == 1) {
            ASSERT_EQ(PlayerPrefs::GetFloat(key, -1.0f), static_cast<float>(i) + 0.25f) << key;
        } else {
            ASSERT_EQ(PlayerPrefs::GetString(key), "text " + std::to_string(i)) << key;
        }
    }
}

TEST_F(PlayerPrefsTest, DamagedSaveFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"not a database", [this] { WriteBytes(SaveFile(), "this is not a database, just some text\n"); }},
        {"middle pages overwritten",
         [this] {
             WriteLargeSave();
             std::string bytes = ReadBytes(SaveFile());
             ASSERT_GT(bytes.size(), 100000u);
             // Overwrites the middle third, leaving the header and the end of the file as they
             // were, so the damage does not show in the first bytes.
             for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i)
                 bytes[i] = static_cast<char>(i * 31);
             WriteBytes(SaveFile(), bytes);
         }},
        {"truncated",
         [this] {
             WriteLargeSave();
             // The extra 100 bytes make the cut fall inside a page rather than at a page boundary.
             fs::resize_file(SaveFile(), fs::file_size(SaveFile()) / 2 + 100);
         }},
        {"header overwritten",
         [this] {
             WriteLargeSave();
             std::string bytes = ReadBytes(SaveFile());
             // Fifteen characters change just the digit of SQLite's "SQLite format 3" signature;
             // the NUL after it stays.
             bytes.replace(0, 15, "SQLite format 2");
             WriteBytes(SaveFile(), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        // The first case writes the file directly, without an Open that would have created the
        // folder.
        fs::create_directories(dir_);
        c.damage();
        // The damaged bytes are read before the helper runs, so they are the reference that the
        // aside file is compared with.
        ExpectSetAsideAndFresh(ReadBytes(SaveFile()));
        PlayerPrefs::Close();
    }
}

// Reading every value scans only the table; damage confined to the key index is found by the check.
TEST_F(PlayerPrefsTest, DamageConfinedToTheKeyIndexIsFound) {
    WriteLargeSave();
    std::string pages;
    // SQLite gives this name to the index it makes by itself for a table's key, and dbstat lists
    // the pages the index occupies.
    RunSql(SaveFile(),
           "SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_prefs_1' AND pagetype = 'leaf';",
           &pages);
    if (IsSkipped()) return;
    std::string bytes = ReadBytes(SaveFile());
    std::istringstream list(pages);
    int damaged = 0;
    // Pages count from 1 and are taken as 4096 bytes, so page 5 is overwritten from byte 16400 up
    // to 20480. The first 16 bytes stay, which keeps the page's header intact and confines the
    // damage to its contents.
    for (long page; list >> page; ++damaged)
        for (size_t i = (page - 1) * 4096 + 16; i < static_cast<size_t>(page) * 4096; ++i)
            bytes[i] = static_cast<char>(i * 7);
    // An empty page list would leave the file undamaged, and the recovery checks would then fail
    // for the wrong reason.
    ASSERT_GT(damaged, 0);
    WriteBytes(SaveFile(), bytes);
    ExpectSetAsideAndFresh(bytes);
}

TEST_F(PlayerPrefsTest, JournalFilesMoveAsideWithTheDamagedFile) {
    WriteBytes(SaveFile(), "garbage main file");
    // SQLite pairs these files with the database by name, so left in place they would be taken for
    // companions of the fresh save.db.
    WriteBytes(dir_ / "save.db-wal", "garbage journal");
    WriteBytes(dir_ / "save.db-shm", "garbage shared memory");
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    PlayerPrefs::SetInt("fresh", 1);
    const std::vector<fs::path> aside = AsideFiles(true);
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(ReadBytes(aside[0]), "garbage main file");
    // The companions must carry the main file's new name plus their suffix, so that the three
    // still belong together.
    EXPECT_EQ(aside[1], fs::path(aside[0].string() + "-shm"));
    EXPECT_EQ(ReadBytes(aside[1]), "garbage shared memory");
    EXPECT_EQ(aside[2], fs::path(aside[0].string() + "-wal"));
    EXPECT_EQ(ReadBytes(aside[2]), "garbage journal");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, AnEarlierAsideFileIsNeverReplaced) {
    // Occupy the aside names of the next few seconds, as an earlier recovery would have.
    const auto now = static_cast<long long>(std::time(nullptr));
    std::vector<fs::path> earlier;
    // Five names, from now to now + 4, so the recovery meets a taken name even if the clock ticks
    // on before Open runs.
    for (long long t = now; t < now + 5; ++t) {
        earlier.push_back(dir_ / ("save.db.corrupt-" + std::to_string(t)));
        WriteBytes(earlier.back(), "earlier damage");
    }
    WriteBytes(SaveFile(), "new damage");
    Warnings warnings;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    for (const auto& file : earlier)
        EXPECT_EQ(ReadBytes(file), "earlier damage") << file;
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    int holdingNewDamage = 0;
    // Adds 1 for each file holding the new bytes. A total of one shows that they were kept under a
    // name of their own.
    for (const auto& file : aside)
        holdingNewDamage += ReadBytes(file) == "new damage";
    EXPECT_EQ(holdingNewDamage, 1);
}

TEST_F(PlayerPrefsTest, ASaveFileThatIsAFolderIsMovedAside) {
    // The inner folder makes save.db non-empty, and finding it again below shows that the folder
    // was moved whole.
    fs::create_directories(SaveFile() / "inside");
    Warnings warnings;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
    EXPECT_THAT(warnings.All(), HasSubstr(aside[0].string()));
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, UnusableFolderFallsBackToMemory) {
    WriteBytes(dir_ / "plain-file", "not a folder");
    // A path below a plain file cannot be created as a folder, whatever rights the test runs with.
    const fs::path inside = dir_ / "plain-file" / "data";
    Warnings warnings;
    EXPECT_FALSE(PlayerPrefs::Open(inside.string()));
    EXPECT_THAT(warnings.All(), HasSubstr(inside.string()));
    EXPECT_EQ(PlayerPrefs::Path(), "");
    // Open returned false, but the store must still work for the run, so the game can go on
    // without saving.
    PlayerPrefs::SetInt("Balance", 800);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 800);
    EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "not a folder");
}

TEST_F(PlayerPrefsTest, PrefsTableOfAnotherLayoutIsMovedAside) {
    // A valid database whose prefs table has other column names: the file passes as SQLite, and
    // the mismatch is in the layout alone.
    RunSql(SaveFile(), "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('Balance', 5);");
    if (IsSkipped()) return;
    ExpectSetAsideAndFresh(ReadBytes(SaveFile()));
}

TEST_F(PlayerPrefsTest, UnreadableRowsReadAsAbsentAndCanBeOverwritten) {
    // A table without the kind check, so that rows of an unknown kind can exist. Each bad row is put next
    // to the good row it is nearest to.
    RunSql(SaveFile(), "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                       "INSERT INTO prefs VALUES"
                       " ('good', 'int', 7), ('goodText', 'text', 'hi'), ('goodFloat', 'float', 0.5),"
                       " ('intMin', 'int', -2147483648), ('intMax', 'int', 2147483647),"
                       " ('floatMax', 'float', 3.4028234663852886e38), ('floatBig', 'float', 1e20),"
                       " ('unknownKind', 'blob', 1), ('intAsText', 'int', '12'), ('intAsReal', 'int', 1.5),"
                       " ('intTooBig', 'int', 3000000000), ('intTooSmall', 'int', -2147483649),"
                       " ('intAsBlob', 'int', x'07'), ('intNull', 'int', NULL),"
                       " ('floatAsText', 'float', 'x'), ('floatNull', 'float', NULL),"
                       " ('floatTooBig', 'float', 1e300), ('floatPlusInf', 'float', 9e999),"
                       " ('floatMinusInf', 'float', -9e999), ('floatAsInt', 'float', 3),"
                       " ('textAsInt', 'text', 5), ('textAsBlob', 'text', x'4142'), (x'6b6579', 'int', 7);");
    if (IsSkipped()) return;
    Warnings warnings;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    ASSERT_EQ(warnings.lines.size(), 1u) << warnings.All();
    // Sixteen of the inserted rows are bad, the same keys as in the loop below. The warning names
    // five of them and counts the rest: 16 - 5 = 11.
    EXPECT_THAT(warnings.lines[0], HasSubstr("16 unreadable rows"));
    EXPECT_THAT(warnings.lines[0], HasSubstr("'unknownKind'")) << "the first keys are named";
    EXPECT_THAT(warnings.lines[0], HasSubstr("and 11 more"));
    // Bad rows in a sound file are skipped one by one; they are no ground for moving the file
    // aside.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("goodText"), "hi");
    EXPECT_EQ(PlayerPrefs::GetFloat("goodFloat"), 0.5f);
    // The limits themselves must be read, while -2147483649, one below the minimum, is among the
    // skipped rows.
    EXPECT_EQ(PlayerPrefs::GetInt("intMin"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("intMax"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("floatMax"), FLT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("floatBig"), 1e20f);
    // The last name, "key", is for the row whose key was inserted as a blob: it must not be found
    // under the same text. An integer in a float row counts as unreadable too.
    for (const char* key : {"unknownKind", "intAsText", "intAsReal", "intTooBig", "intTooSmall", "intAsBlob",
                            "intNull", "floatAsText", "floatNull", "floatTooBig", "floatPlusInf",
                            "floatMinusInf", "floatAsInt", "textAsInt", "textAsBlob", "key"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), -1) << key;
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.0f), -1.0f) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), "absent") << key;
    }
    EXPECT_EQ(warnings.lines.size(), 1u) << "skipped rows read as absent, without a warning of their own";
    // The skipped row is still in the table, so this write has to replace it and not collide with
    // its primary key.
    PlayerPrefs::SetInt("intAsText", 12);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("intAsText"), 12);
}

// A key read as another kind than it holds gives the reader's default and one warning for that key in
// the run, from memory and from the file alike.
TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherKindWarnsOncePerKey) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    PlayerPrefs::SetString("SelectedLevel", "5");
    PlayerPrefs::SetFloat("Balance", 750.0f);
    PlayerPrefs::SetInt("DepthDrillX_0", 3);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from memory" : "after reopening");
        // A new capture for each pass: the three warnings are expected again after the reopen, so
        // the record of keys already warned about lasts until the store is closed.
        Warnings warnings;
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", 0), 0);
            EXPECT_EQ(PlayerPrefs::GetFloat("SelectedLevel", 1.0f), 1.0f);
            EXPECT_EQ(PlayerPrefs::GetInt("Balance", 750), 750);
            EXPECT_EQ(PlayerPrefs::GetFloat("DepthDrillX_0", 0.0f), 0.0f);
            EXPECT_EQ(PlayerPrefs::GetString("DepthDrillX_0", "x"), "x");
        }
        // Fifteen mismatched reads give three warnings, one for each key. The wording follows the
        // first mismatch, so "SelectedLevel" is reported as read as an int, and its later read as
        // a float adds nothing.
        ASSERT_EQ(warnings.lines.size(), 3u) << warnings.All();
        EXPECT_THAT(warnings.lines[0], HasSubstr("'SelectedLevel' holds a text but is read as an int"));
        EXPECT_THAT(warnings.lines[1], HasSubstr("'Balance' holds a float but is read as an int"));
        EXPECT_THAT(warnings.lines[2], HasSubstr("'DepthDrillX_0' holds an int but is read as a float"));
        EXPECT_EQ(PlayerPrefs::GetString("SelectedLevel"), "5") << "the value itself is kept";
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, RefusedWriteWarnsWithTheKeyAndKeepsTheValueForTheRun) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    // The row must exist beforehand, because the trigger added below acts on updates and not on a
    // first insert.
    PlayerPrefs::SetString("locked", "old");
    PlayerPrefs::Close();
    RunSql(SaveFile(), "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'locked'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    if (IsSkipped()) return;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    Warnings warnings;
    PlayerPrefs::SetString("locked", "secret-value");
    // A write to another key right after the refused one shows that the failure did not leave the
    // store stuck.
    PlayerPrefs::SetInt("open", 3);
    ASSERT_EQ(warnings.lines.size(), 1u) << warnings.All();
    EXPECT_THAT(warnings.lines[0], HasSubstr("'locked'"));
    // The log names the key but must not contain the player's value.
    EXPECT_THAT(warnings.lines[0], Not(HasSubstr("secret-value")));
    EXPECT_EQ(PlayerPrefs::GetString("locked"), "secret-value");
    // Memory held the new text and the file the old one; reopening shows which of them was stored.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("locked"), "old");
    EXPECT_EQ(PlayerPrefs::GetInt("open"), 3);
}

} // namespace

namespace {
// Kept at namespace level because the listener takes no arguments and has no other place to count.
int writesHeard = 0;
void HearWrite() {
    ++writesHeard;
}
} // namespace

// The browser build copies the save after each write it hears of: every write that changed the file is
// told, and nothing else (an in-memory store, a write after the listener is gone).
TEST_F(PlayerPrefsTest, TheWriteListenerHearsEveryWriteThatReachedTheFile) {
    // The counter outlives the test, so a repeated run in the same process would start from the
    // old total.
    writesHeard = 0;
    PlayerPrefs::SetWriteListener(HearWrite);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("memory", 1);
    EXPECT_EQ(writesHeard, 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.5f);
    PlayerPrefs::SetString("c", "three");
    // Exactly three: opening the file is not reported as a write.
    EXPECT_EQ(writesHeard, 3);
    // Not finite: the value stays in memory, but the file's row for the key is emptied, a change too.
    PlayerPrefs::SetFloat("d", std::numeric_limits<float>::infinity());
    EXPECT_EQ(writesHeard, 4);
    // The listener is removed inside the test, both to check the silence that follows and so that
    // later tests do not call it.
    PlayerPrefs::SetWriteListener(nullptr);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(writesHeard, 4);
}
