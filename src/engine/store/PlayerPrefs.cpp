// Keeps the game's key-value store: an in-memory cache of every value, written through to a SQLite file
// with one prepared upsert per write. A damaged save file is moved aside, never overwritten.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <sqlite3.h>

#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
    "NULL CHECK (kind IN ('int','float','text')), value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key,kind,value) VALUES(?,?,?) ON CONFLICT(key) DO UPDATE SET "
    "kind=excluded.kind, value=excluded.value";

#ifdef __EMSCRIPTEN__
// In the browser the file lives in memory and is copied whole to IndexedDB between frames, never in the
// middle of a write: WAL would need shared memory that file system does not have, and a rollback journal
// still leaves a recoverable pair should the page die inside a write and the copy run after it.
constexpr std::string_view kJournalMode = "delete";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

enum class Kind : uint8_t { Int, Float, Text };

// The kind column's texts; string literals, so they can be bound without a copy.
constexpr std::string_view KindName(Kind kind) {
    switch (kind) {
    case Kind::Int:
        return "int";
    case Kind::Float:
        return "float";
    default:
        return "text";
    }
}

struct Entry {
    Kind kind = Kind::Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

// Lets the cache be searched with a string_view, so a read or an update of a known key allocates nothing.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct Store {
    bool open = false;
    sqlite3* db = nullptr;          // null when the store lives in memory only
    sqlite3_stmt* upsert = nullptr; // prepared once per file, reused by every write
    std::string path;
    Cache cache;
    KeySet warnedReads; // keys read as another kind than they hold, warned about once per run

    void CloseFile() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }
    ~Store() { CloseFile(); }
};

PlayerPrefs::WriteListener writeListener = nullptr;

Store& TheStore() {
    static Store store;
    return store;
}

// How one attempt to use a save file ended: Damaged files are moved aside; Unavailable ones (locked,
// read-only, no space, no directory) are left alone, since the save in them may well be good.
enum class Outcome { Ok, Damaged, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

Attempt Failed(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {damaged ? Outcome::Damaged : Outcome::Unavailable, std::move(reason)};
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK; }
    int Code() const { return rc_; }
    // SQLITE_ROW, SQLITE_DONE or an error code (kept in Code()).
    int Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) rc_ = rc;
        return rc;
    }
    sqlite3_stmt* operator*() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// The first problem of an integrity report (one message may span lines, under a "*** in database" title),
// so that the warning stays one line.
std::string FirstProblem(const std::string& report) {
    size_t start = 0;
    while (report.compare(start, 3, "***") == 0 && report.find('\n', start) != std::string::npos)
        start = report.find('\n', start) + 1;
    const size_t end = report.find('\n', start);
    std::string first = report.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end != std::string::npos) first += " (and more)";
    return first;
}

// Runs the integrity check; Ok only when SQLite answers a single "ok".
Attempt QuickCheck(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.Prepared()) return Failed(db, check.Code());
    const int rc = check.Step();
    if (rc == SQLITE_ROW) {
        const std::string report = ColumnText(*check, 0);
        if (report == "ok") return {};
        return {Outcome::Damaged, "integrity check: " + FirstProblem(report)};
    }
    if (rc == SQLITE_DONE) return {Outcome::Damaged, "integrity check gave no answer"};
    return Failed(db, rc);
}

// Damaged when an existing prefs table cannot hold our rows; sets exists when there is one.
Attempt CheckLayout(sqlite3* db, bool& exists) {
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.Prepared()) return Failed(db, info.Code());
    std::vector<std::string> names;
    int keyPk = 0;
    int rc;
    while ((rc = info.Step()) == SQLITE_ROW) {
        names.push_back(ColumnText(*info, 1));
        if (names.back() == "key") keyPk = sqlite3_column_int(*info, 5);
    }
    if (rc != SQLITE_DONE) return Failed(db, rc);
    exists = !names.empty();
    if (exists && (names != std::vector<std::string>{"key", "kind", "value"} || keyPk != 1))
        return {Outcome::Damaged, "its prefs table has an unexpected layout"};
    return {};
}

Attempt Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Attempt{} : Failed(db, rc);
}

// Loads every readable row. Skipped (their keys kept in `skipped` for the warning): rows of an unknown kind,
// with a value of the wrong type, an int past 32 bits, a float that is not finite (SQLite keeps NaN as
// NULL) or past the float range, a key that is not a text.
Attempt LoadRows(sqlite3* db, Cache& cache, std::vector<std::string>& skipped) {
    Statement rows(db, "SELECT key, kind, value FROM prefs");
    if (!rows.Prepared()) return Failed(db, rows.Code());
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = *rows;
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        Entry entry;
        bool readable = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            readable = readable && v >= INT32_MIN && v <= INT32_MAX;
            entry.kind = Kind::Int;
            entry.intValue = static_cast<int32_t>(v);
        } else if (kind == "float" && type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(row, 2);
            readable = readable && std::isfinite(v) && std::fabs(v) <= FLT_MAX;
            entry.kind = Kind::Float;
            entry.floatValue = static_cast<float>(v);
        } else if (kind == "text" && type == SQLITE_TEXT) {
            entry.kind = Kind::Text;
            entry.text = ColumnText(row, 2);
        } else {
            readable = false;
        }
        if (readable)
            cache.insert_or_assign(ColumnText(row, 0), std::move(entry));
        else
            skipped.push_back(ColumnText(row, 0));
    }
    return rc == SQLITE_DONE ? Attempt{} : Failed(db, rc);
}

// The first few keys of a list, quoted, for a one-line warning.
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr size_t kShown = 5;
    std::string list;
    for (size_t i = 0; i < keys.size() && i < kShown; ++i)
        list += (i ? ", '" : "'") + keys[i] + "'";
    if (keys.size() > kShown) list += " and " + std::to_string(keys.size() - kShown) + " more";
    return list;
}

// Opens one save file, checks it, and on success hands it (with its values) to the store.
// Until every check has passed nothing is written to the file, and closing it does not checkpoint
// its journal into it, so a damaged file keeps its bytes.
Attempt TryOpen(const std::string& file, Store& store) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed = Failed(db, rc);
        sqlite3_close_v2(db);
        return failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 1000);

    sqlite3_stmt* upsert = nullptr;
    Cache cache;
    std::vector<std::string> skipped;
    bool tableExists = false;
    auto run = [&]() -> Attempt {
        if (Attempt a = QuickCheck(db); a.outcome != Outcome::Ok) return a;
        if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Unavailable, "the file is read-only"};
        if (Attempt a = CheckLayout(db, tableExists); a.outcome != Outcome::Ok) return a;
        {
            const std::string pragma = "PRAGMA journal_mode=" + std::string(kJournalMode);
            Statement mode(db, pragma.c_str());
            if (!mode.Prepared()) return Failed(db, mode.Code());
            if (mode.Step() != SQLITE_ROW) return Failed(db, mode.Code());
            if (ColumnText(*mode, 0) != kJournalMode)
                Debug::LogWarning("PlayerPrefs: " + file + " could not switch to " + std::string(kJournalMode) +
                                  " mode; writes will be slower");
        }
        if (Attempt a = Exec(db, "PRAGMA synchronous=NORMAL"); a.outcome != Outcome::Ok) return a;
        if (Attempt a = Exec(db, kSchema); a.outcome != Outcome::Ok) return a;
        rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK) {
            Attempt a = Failed(db, rc);
            if (tableExists) a.outcome = Outcome::Damaged;
            return a;
        }
        return LoadRows(db, cache, skipped);
    };
    Attempt result = run();
    if (result.outcome != Outcome::Ok) {
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        return result;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!skipped.empty())
        Debug::LogWarning("PlayerPrefs: " + std::to_string(skipped.size()) +
                          (skipped.size() == 1 ? " unreadable row" : " unreadable rows") + " in " + file +
                          " ignored (" + KeyList(skipped) + "); those keys read as their defaults");
    store.open = true;
    store.db = db;
    store.upsert = upsert;
    store.path = file;
    store.cache = std::move(cache);
    return result;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// True when a non-empty file does not start with SQLite's header. Checked before SQLite sees the file:
// SQLite opens a -wal beside any file and rebuilds its -shm, which would alter the side files.
bool LacksDatabaseHeader(const std::string& file) {
    static constexpr char kHeader[16] = "SQLite format 3"; // with its terminating NUL: 16 bytes
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false; // unreadable or absent: SQLite reports why
    char head[sizeof kHeader] = {};
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got > 0 && (got < sizeof head || std::memcmp(head, kHeader, sizeof head) != 0);
}

// Moves a damaged save file and its -wal/-shm side files aside. The aside names pair the way SQLite
// pairs them (save.db.corrupt-T, save.db.corrupt-T-wal), so the sqlite3 shell opens the aside file with
// its journal. An existing aside file is never replaced: a counter is appended instead.
std::optional<std::string> SetAside(const std::string& file, std::string& error) {
    const std::string base = file + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : {"-wal", "-shm"}) {
        if (!Exists(file + side)) continue;
        fs::rename(file + side, aside + side, ec);
        if (ec) {
            // A journal left beside a fresh file would be replayed into it: do not go on with this file.
            error = "moved it to " + aside + " but not its " + side + " file: " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

void StayInMemory(Store& store) {
    store.CloseFile();
    store.cache.clear();
    store.warnedReads.clear();
    store.open = true;
}

Store& Ready() {
    Store& store = TheStore();
    if (!store.open) store.open = true; // nothing was opened: an in-memory store, as for tools and tests
    return store;
}

std::pair<const std::string, Entry>& Slot(Store& store, std::string_view key) {
    auto it = store.cache.find(key);
    if (it == store.cache.end()) it = store.cache.emplace(std::string(key), Entry{}).first;
    return *it;
}

// Runs the bound upsert. The key text is bound from the cache, which outlives the statement's use of it.
void Commit(Store& store, const std::string& key, Kind kind) {
    const std::string_view kindName = KindName(kind);
    sqlite3_bind_text(store.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(store.upsert, 2, kindName.data(), static_cast<int>(kindName.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(store.upsert);
    sqlite3_reset(store.upsert);
    if (rc != SQLITE_DONE) {
        Debug::LogWarning("PlayerPrefs: could not save key '" + key + "' (" + sqlite3_errmsg(store.db) +
                          "); the value is kept in memory for this run");
        return;
    }
    if (writeListener) writeListener();
}

void SetKind(Entry& entry, Kind kind) {
    if (entry.kind == Kind::Text && kind != Kind::Text) std::string().swap(entry.text);
    entry.kind = kind;
}

std::string NonFiniteName(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0.0f ? "+inf" : "-inf";
}

constexpr const char* KindPhrase(Kind kind) {
    switch (kind) {
    case Kind::Int:
        return "an int";
    case Kind::Float:
        return "a float";
    default:
        return "a text";
    }
}

// The entry of the key when it holds a value of this kind. A key holding another kind reads as absent,
// with a warning the first time in the run.
const Entry* Find(std::string_view key, Kind kind) {
    Store& store = Ready();
    auto it = store.cache.find(key);
    if (it == store.cache.end()) return nullptr;
    if (it->second.kind == kind) return &it->second;
    if (store.warnedReads.insert(std::string(key)).second)
        Debug::LogWarning("PlayerPrefs: key '" + it->first + "' holds " + KindPhrase(it->second.kind) +
                          " but is read as " + KindPhrase(kind) + "; it reads as the reader's default");
    return nullptr;
}

} // namespace

bool PlayerPrefs::Open(const std::string& dataDir) {
    Store& store = TheStore();
    Close();
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    const std::string file = (fs::path(dataDir) / "save.db").string();
    if (ec) {
        Debug::LogWarning("PlayerPrefs: cannot create the data folder " + dataDir + " (" + ec.message() +
                          "); progress is kept in memory only for this run");
        StayInMemory(store);
        return false;
    }

    Attempt attempt;
    if (Exists(file) && !fs::is_regular_file(file, ec))
        attempt = {Outcome::Damaged, "it is not a regular file"};
    else if (LacksDatabaseHeader(file))
        attempt = {Outcome::Damaged, "it is not a database file"};
    else
        attempt = TryOpen(file, store);

    if (attempt.outcome == Outcome::Damaged) {
        std::string error;
        const std::optional<std::string> aside = SetAside(file, error);
        if (!aside) {
            Debug::LogWarning("PlayerPrefs: save file " + file + " is damaged (" + attempt.reason +
                              ") and could not be moved aside (" + error +
                              "); progress is kept in memory only for this run");
            StayInMemory(store);
            return false;
        }
        Debug::LogWarning("PlayerPrefs: save file " + file + " is damaged (" + attempt.reason +
                          "); moved it to " + *aside + " and started a fresh store");
        attempt = TryOpen(file, store);
    }
    if (attempt.outcome != Outcome::Ok) {
        Debug::LogWarning("PlayerPrefs: cannot use save file " + file + " (" + attempt.reason +
                          "); progress is kept in memory only for this run");
        StayInMemory(store);
        return false;
    }
    return true;
}

void PlayerPrefs::OpenInMemory() {
    Close();
    TheStore().open = true;
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    store.CloseFile();
    store.cache.clear();
    store.warnedReads.clear();
    store.open = false;
}

void PlayerPrefs::SetWriteListener(WriteListener listener) {
    writeListener = listener;
}

std::string PlayerPrefs::Path() {
    return TheStore().path;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const Entry* entry = Find(key, Kind::Int);
    return entry ? entry->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Entry* entry = Find(key, Kind::Float);
    return entry ? entry->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* entry = Find(key, Kind::Text);
    return entry ? entry->text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store& store = Ready();
    auto& [name, entry] = Slot(store, key);
    SetKind(entry, Kind::Int);
    entry.intValue = value;
    if (!store.upsert) return;
    sqlite3_bind_int(store.upsert, 3, value);
    Commit(store, name, Kind::Int);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store& store = Ready();
    auto& [name, entry] = Slot(store, key);
    SetKind(entry, Kind::Float);
    entry.floatValue = value;
    // A value that is not finite is never written: the row is left holding NULL, which a later start
    // skips, so the key reads as its default then.
    if (!std::isfinite(value))
        Debug::LogWarning("PlayerPrefs: key '" + name + "' set to " + NonFiniteName(value) +
                          "; kept for this run only, it reads as its default after a restart");
    if (!store.upsert) return;
    if (std::isfinite(value))
        sqlite3_bind_double(store.upsert, 3, static_cast<double>(value)); // exact: every float is a double
    else
        sqlite3_bind_null(store.upsert, 3);
    Commit(store, name, Kind::Float);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    assert(value.size() <= static_cast<size_t>(INT_MAX) && "text too long for the save file");
    Store& store = Ready();
    auto& [name, entry] = Slot(store, key);
    SetKind(entry, Kind::Text);
    entry.text.assign(value.data(), value.size());
    if (!store.upsert) return;
    sqlite3_bind_text(store.upsert, 3, entry.text.data(), static_cast<int>(entry.text.size()), SQLITE_STATIC);
    Commit(store, name, Kind::Text);
}

} // namespace engine
