#pragma once
// The lock on a data folder's save: one game at a time plays on it. Two games on one save would each keep
// their own idea of the progress and overwrite the other's, the last writer winning, so a second game on a
// folder that is in use does not start, as a desktop program refuses a second instance.
//
// The lock is an exclusive flock on <dataDir>/save.lock, taken without waiting and held until Release or
// the process ends. The kernel drops it when the process dies, however it dies (kill -9 too), so no stale
// lock is ever left behind; the file itself stays and is taken over by the next game. Taking the lock
// doubles as the check that the folder can be written: the file is created, room for the save's first
// writes (64 KB) claimed in it and given back, and this process's id written into it and flushed to the
// disk, which a read-only folder, a full disk and a folder such as /proc/self all refuse. The descriptor is
// not inherited by programs the game starts (a browser for a web address), which would otherwise hold the
// save after the game ended.

#include <string>

namespace app {

class SaveLock {
public:
    static constexpr const char* kFileName = "save.lock";

    enum class Result {
        Held,     // the save is ours until Release
        Busy,     // another process holds it
        Failed,   // the folder cannot be written (the reason is in `error`)
        Unlocked, // written, but the folder's file system takes no locks (the reason is in `error`): the
                  // game runs without the lock
    };

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock on the folder's save (releasing one held before). `error` gets the reason when the
    // result is Failed or Unlocked, and for Busy the holder's process id when the file names one ("" else).
    Result Acquire(const std::string& dataDir, std::string& error);
    void Release();

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace app
