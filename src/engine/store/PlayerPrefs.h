#pragma once
// The game's persistent key-value store: texts as keys, a 32-bit integer, a float or a text as the value.
// Backed by one SQLite file (<dataDir>/save.db, WAL mode; a rollback journal in the browser); every value is also cached in memory so reads
// never touch the file. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Opens (or creates) <dataDir>/save.db, creating dataDir when missing, and loads every value.
    // A damaged save file is moved aside to save.db.corrupt-<unix time> (its -wal/-shm with it) with a
    // warning, and a fresh file takes its place. Returns false, with a warning, when no file can be used;
    // the store then keeps values in memory only for this run. Closes whatever store was open before.
    static bool Open(const std::string& dataDir);

    // Opens an empty store that lives in memory only (tests, tools). Closes whatever was open before.
    static void OpenInMemory();

    // Closes the store. Every returned write is already on disk, so closing is optional before exit.
    // A later Get/Set opens an in-memory store.
    static void Close();

    // Called after every write that reached the file (not for in-memory stores): the browser build copies
    // the file to lasting storage soon after. Null for none.
    using WriteListener = void (*)();
    static void SetWriteListener(WriteListener listener);

    // The save file's path; empty when the store is in memory or closed.
    static std::string Path();

    // Readers return the stored value when the key holds a value of that kind, else the default.
    // Keys are compared exactly (case-sensitive). With no store open, an in-memory one is opened first.
    // A key that holds another kind reads as the default with a warning, once per key in a run. Rows of
    // the file that no reader could use are skipped when it opens, with one warning naming their keys:
    // an unknown kind, a value of another type than its kind (text or a blob in an int row, a real in an
    // int row, ...), an int past 32 bits, a float past the float range or not finite.
    // A float read is therefore always finite, except a NaN or an infinity set in this run (below).
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Writers store the value under the key, replacing whatever value (of any kind) it held, and return
    // once it is written to the file (it survives the process being killed). A write that the file
    // refuses is logged as a warning and the value is kept in memory for this run.
    // Finite floats are kept bit for bit. A float that is not finite (NaN, +inf, -inf) is kept for this
    // run only, with a warning: the file keeps no value for it, so after a restart it reads as the default.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

} // namespace engine
