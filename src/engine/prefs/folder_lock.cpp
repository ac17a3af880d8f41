/*
 * Guards a data folder with a kernel flock on a file inside it. Acquire opens the file, tries the
 * lock without waiting and returns an object carrying either the open descriptor or the reason for
 * refusal. The lock lasts as long as that descriptor, so moving the object hands it on and
 * destroying it lets go. HeldElsewhere only probes, with a shared lock it drops at once.
 */
#include "engine/prefs/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string LockPath(const std::string& folder) { return (std::filesystem::path(folder) / kLockFileName).string(); }

// The holder writes its process id into the file; a refused one reads it back for its message.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    // An empty or unreadable file gives an empty id, and BusyMessage then leaves the process part
    // out.
    std::string pid = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

std::string BusyMessage(const std::string& folder, int fd) {
    const std::string pid = HolderOf(fd);
    return "the game" + (pid.empty() ? std::string() : " (process " + pid + ")") +
           " is using the data folder " + folder;
}

}  // namespace

FolderLock FolderLock::Acquire(const std::string& folder) {
    FolderLock lock;
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, both opens below fail and fill
    // the message.
    std::filesystem::create_directories(folder, ec);
    const std::string path = LockPath(folder);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder may still hold a lock file of an earlier run: a read descriptor locks as well.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lock.message_ = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the pread in BusyMessage and the close below may overwrite errno.
        const int err = errno;
        lock.state_ = err == EWOULDBLOCK ? State::Busy : State::Unavailable;
        lock.message_ = err == EWOULDBLOCK ? BusyMessage(folder, fd)
                                           : "cannot lock " + path + ": " + std::strerror(err);
        ::close(fd);
        return lock;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied before writing, or "123" over "45678" would leave a stray 8 on a second line. On a
    // read-only descriptor this fails and the id is skipped; the lock is held all the same.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

bool FolderLock::HeldElsewhere(const std::string& folder) {
    const int fd = ::open(LockPath(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = false;
    // A shared lock clashes with the holder's exclusive one but not with another probe.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) held = errno == EWOULDBLOCK;
    ::close(fd);  // releases the shared lock, if taken
    return held;
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), message_(std::move(other.message_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        message_ = std::move(other.message_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
