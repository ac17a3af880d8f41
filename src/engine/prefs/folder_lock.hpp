#pragma once
// One game per data folder: a lock file ("vexaroo.lock") that the running game holds for as long as it
// runs, so a second copy of the game, or a tool that writes, refuses the folder instead of overwriting
// the first one's values. The lock is the kernel's (flock): it goes when the process goes, however it
// ends, and a lock file left behind by a killed game holds nothing.
#include <string>

namespace engine {

inline constexpr const char* kLockFileName = "vexaroo.lock";

class FolderLock {
public:
    enum class State {
        Held,         // this process holds the folder
        Busy,         // another process holds it: refuse the folder
        Unavailable,  // no lock file can be made (a read-only folder): nothing can be written there either
    };

    // Takes the folder's lock, creating the folder and the lock file when missing.
    static FolderLock Acquire(const std::string& folder);
    // Whether another process holds the folder now, creating and changing nothing (listing tools).
    static bool HeldElsewhere(const std::string& folder);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    // For messages: "the game (process 123) is using the data folder FOLDER", or why no lock could be had.
    const std::string& message() const { return message_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string message_;
};

}  // namespace engine
