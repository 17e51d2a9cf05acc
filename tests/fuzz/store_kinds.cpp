// Fuzzes the store's reading of a save file whose rows hold values of any kind. The input is a list of
// rows, each: a key byte (one of the game's keys, or past them a key of the input's own: a length byte
// and its bytes), a kind byte (int, float, text), a storage byte (integer, real, text, blob, null) and the
// value (8 bytes for numbers, a length byte and its bytes for texts and blobs). The rows go straight into
// the prefs table of a save.db in a temporary folder, as a damaged or foreign save would hold them; the
// store opens it and every key is read with every getter. A key reads as the value of its row when the
// value suits its kind and the game could have written it, and as absent otherwise.
#include "FuzzTarget.h"

#include "engine/store/PlayerPrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameKeys[] = {
    "Balance",
    "BalanceGem",
    "SaveTileItem_0",
    "DepthDrillX_0",
    "DepthDrillY_0",
    "CountOreTruck",
    "SelectedLevel",
    "Level_0",
    "Sound",
    "Music",
    "Achievements",
    "StockOres",
    "BalanceCash",
    "Brenmoor_PendingRevenues",
    "",
};
constexpr size_t kGameKeyCount = sizeof kGameKeys / sizeof kGameKeys[0];

// Reads the input's bytes in order; past the end every read gives zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint64_t Word() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    std::string Chunk() {
        const size_t n = std::min<size_t>(Byte(), size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

enum class Storage { Integer, Real, Text, Blob, Null };
constexpr const char* kKinds[] = {"int", "float", "text"};

struct Row {
    std::string key;
    int kind = 0;
    Storage storage = Storage::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;
};

// What the store should give for a row: nothing, or the value of one kind.
using Expected = std::variant<std::monostate, int32_t, float, std::string>;

Expected ExpectedOf(const Row& row) {
    if (row.kind == 0 && row.storage == Storage::Integer && row.integer >= INT32_MIN &&
        row.integer <= INT32_MAX)
        return static_cast<int32_t>(row.integer);
    // Any float the game writes is finite; a stored infinity or NaN is no value it could have written.
    if (row.kind == 1 && row.storage == Storage::Real && std::isfinite(row.real) &&
        std::fabs(row.real) <= FLT_MAX)
        return static_cast<float>(row.real);
    if (row.kind == 2 && row.storage == Storage::Text) return row.bytes;
    return {};
}

constexpr std::string_view kFolderPrefix = "drillville-fuzz-store-";

// The folders of runs that ended without removing theirs (a finding aborts the process): each is named
// by its process's id, so a folder whose process is gone is removed.
void RemoveAbandonedFolders(const fs::path& base) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const std::string id = name.substr(kFolderPrefix.size());
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9) continue;
        if (kill(static_cast<pid_t>(std::stol(id)), 0) == -1 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

// This process's folder for the save: in memory (/dev/shm) where there is one, else the temporary folder.
// Never destroyed, so that the exit handler that removes it can still name it.
const fs::path& Folder() {
    static const fs::path* const folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        RemoveAbandonedFolders(base);
        auto* own = new fs::path(base / (std::string(kFolderPrefix) + std::to_string(getpid())));
        fs::remove_all(*own, ec);
        if (!fs::create_directory(*own, ec))
            Fail("cannot make the folder " + own->string() + ": " + ec.message());
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return own;
    }();
    return *folder;
}

void WriteSave(const fs::path& file, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open((file).c_str(), &db) != SQLITE_OK) Fail("cannot create " + file.string());
    sqlite3_exec(db,
                 "PRAGMA synchronous=OFF; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
                 "NULL CHECK (kind IN ('int','float','text')), value); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (const Row& row : rows) {
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, kKinds[row.kind], -1, SQLITE_STATIC);
        switch (row.storage) {
        case Storage::Integer:
            sqlite3_bind_int64(insert, 3, row.integer);
            break;
        case Storage::Real:
            sqlite3_bind_double(insert, 3, row.real);
            break;
        case Storage::Text:
            sqlite3_bind_text(insert, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
            break;
        case Storage::Blob:
            sqlite3_bind_blob(insert, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
            break;
        case Storage::Null:
            sqlite3_bind_null(insert, 3);
            break;
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            Fail(std::string("cannot write a row: ") + sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot write the rows");
    sqlite3_close(db);
}

void StoreKindsEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    Bytes in(data, size);
    std::vector<Row> rows;
    while (!in.empty() && rows.size() < 64) {
        Row row;
        const size_t k = in.Byte() % (kGameKeyCount + 1);
        row.key = k < kGameKeyCount ? std::string(kGameKeys[k]) : in.Chunk();
        row.kind = in.Byte() % 3;
        row.storage = static_cast<Storage>(in.Byte() % 5);
        if (row.storage == Storage::Integer) row.integer = static_cast<int64_t>(in.Word());
        if (row.storage == Storage::Real) {
            const uint64_t bits = in.Word();
            std::memcpy(&row.real, &bits, sizeof bits);
            if (std::isnan(row.real)) row.storage = Storage::Null; // SQLite keeps NaN as NULL
        }
        if (row.storage == Storage::Text || row.storage == Storage::Blob) row.bytes = in.Chunk();
        rows.push_back(std::move(row));
    }
    // The last row of a key is the one the table keeps.
    std::map<std::string, Expected> expected;
    for (const char* key : kGameKeys)
        expected[key] = std::monostate{};
    for (const Row& row : rows)
        expected[row.key] = ExpectedOf(row);

    const fs::path& folder = Folder();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
    WriteSave(folder / "save.db", rows);

    Require(engine::PlayerPrefs::Open(folder.string()), "the store opens a save of well-formed rows");
    for (const auto& [key, want] : expected) {
        // Two different defaults tell a stored value from an absent one.
        const bool isInt = engine::PlayerPrefs::GetInt(key, 1) == engine::PlayerPrefs::GetInt(key, 2);
        const bool isFloat =
            engine::PlayerPrefs::GetFloat(key, 1.0f) == engine::PlayerPrefs::GetFloat(key, 2.0f);
        const bool isText =
            engine::PlayerPrefs::GetString(key, "a") == engine::PlayerPrefs::GetString(key, "b");
        const std::string what = "key '" + Printable(key) + "'";
        if (const auto* v = std::get_if<int32_t>(&want)) {
            Require(isInt && !isFloat && !isText && engine::PlayerPrefs::GetInt(key) == *v,
                    what + " reads as its stored integer only");
        } else if (const auto* f = std::get_if<float>(&want)) {
            const float got = engine::PlayerPrefs::GetFloat(key, 1.0f);
            Require(isFloat && !isInt && !isText && std::memcmp(&got, f, sizeof got) == 0,
                    what + " reads as its stored float only, bit for bit");
        } else if (const auto* s = std::get_if<std::string>(&want)) {
            Require(isText && !isInt && !isFloat && engine::PlayerPrefs::GetString(key) == *s,
                    what + " reads as its stored text only");
        } else {
            const float got = engine::PlayerPrefs::GetFloat(key, 1.0f);
            Require(!isInt && !isText && !isFloat,
                    what + " of an unusable value reads as absent (float read: " + std::to_string(got) + ")");
        }
    }
    engine::PlayerPrefs::Close();
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("store_kinds", fuzz::StoreKindsEntry)
