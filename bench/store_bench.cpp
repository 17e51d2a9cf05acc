// Measures a store write against a bare SQLite prepared upsert on the same kind of file (the store's
// overhead must stay within 1.2x), and the cost of writing and reading a large saved list.
#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/JsonHelper.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with the object.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a mutable
        // string. When it fails it returns null and path stays empty, which the benchmarks test
        // before opening anything.
        std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// The same key pattern for both writers: 64 keys written in turn.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i)
        keys.push_back("Key_" + std::to_string(i));
    return keys;
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    TempDir dir;
    if (dir.path.empty() || !engine::PlayerPrefs::Open(dir.path.string())) {
        state.SkipWithError("cannot open a store in a temp folder");
        return;
    }
    const std::vector<std::string> keys = Keys();
    int32_t n = 0;
    for (auto _ : state) {
        // The mask wraps the counter over the 64 keys: n = 63 picks Key_63 and n = 64 picks Key_0
        // again. It works only while the key count is a power of two and matches Keys().
        engine::PlayerPrefs::SetInt(keys[n & 63], n);
        ++n;
    }
    // Closed by hand because dir is destroyed on return and deletes the folder.
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_PlayerPrefsSetInt);

void BM_RawSqliteUpsert(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    if (dir.path.empty() || sqlite3_open((dir.path / "save.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open a database in a temp folder");
        // sqlite3_open usually hands back a handle even when it fails, and that handle still has
        // to be released; closing a null one does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                 "(kind IN ('int','float','text')), value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so the loop pays for binding and stepping but not for parsing SQL. The first
    // 64 steps insert rows; later ones hit the conflict clause and update them, so the table stays
    // at 64 rows.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key,kind,value) VALUES(?,?,?) ON CONFLICT(key) DO UPDATE SET "
                       "kind=excluded.kind, value=excluded.value",
                       -1, &upsert, nullptr);
    const std::vector<std::string> keys = Keys();
    int32_t n = 0;
    for (auto _ : state) {
        const std::string& key = keys[n & 63];
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because keys
        // outlives every step.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, n);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("step failed");
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(upsert);
        ++n;
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

struct Cell {
    engine::Vector3Int pos;
};
ENGINE_JSON_RECORD(Cell, pos)

// A dug-out level: 5,000 cells of a 100-column field.
std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    // Fills row by row downwards: i = 250 gives (50, -2, 0) and the last, i = 4999, gives (99,
    // -49, 0).
    for (int i = 0; i < 5000; ++i)
        cells.push_back({{i % 100, -(i / 100), 0}});
    return cells;
}

void BM_JsonHelperToJson5000Cells(benchmark::State& state) {
    const std::vector<Cell> cells = Cells();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = game::JsonHelper::ToJson(cells);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonHelperToJson5000Cells)->Unit(benchmark::kMicrosecond);

void BM_JsonHelperFromJson5000Cells(benchmark::State& state) {
    // Serialised once outside the loop, so only reading is timed.
    const std::string text = game::JsonHelper::ToJson(Cells());
    for (auto _ : state) {
        std::vector<Cell> cells = game::JsonHelper::FromJson<Cell>(text);
        if (cells.size() != 5000) state.SkipWithError("list did not read back");
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_JsonHelperFromJson5000Cells)->Unit(benchmark::kMicrosecond);

} // namespace
