#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/os.h"

namespace os {

namespace {

// The lock files this process holds. A fork's child finds its parent's here too but holds none of them: an
// entry counts only in the process that took it.
struct HeldLock {
    dev_t device = 0;
    ino_t inode = 0;
    pid_t process = 0;
    int fd = -1;
    // Opens of the same file made while it was held (a file put back under the name between the look and the
    // open): closing one would let the lock go, so they are closed with it.
    std::vector<int> kept;
};

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<HeldLock>& HeldLocks() {
    static std::vector<HeldLock> held;
    return held;
}

// Called with HeldMutex held.
HeldLock* HeldHere(dev_t device, ino_t inode) {
    const pid_t self = getpid();
    for (HeldLock& held : HeldLocks())
        if (held.process == self && held.device == device && held.inode == inode) return &held;
    return nullptr;
}

int g_failLocksWith = 0;

FolderLock::Obstacle ObstacleOf(mode_t mode) {
    using Obstacle = FolderLock::Obstacle;
    if (S_ISLNK(mode)) return Obstacle::kLink;
    if (S_ISDIR(mode)) return Obstacle::kFolder;
    if (S_ISFIFO(mode)) return Obstacle::kPipe;
    if (S_ISSOCK(mode)) return Obstacle::kSocket;
    return Obstacle::kDevice;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += kFolderLockFile;
    const auto unavailable = [this](Obstacle why, int error) {
        state_ = State::kUnavailable;
        obstacle_ = why;
        error_ = error;
    };
    std::lock_guard<std::mutex> guard(HeldMutex());
    // What stands there is looked at before it is opened: only a regular file or none is opened.
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            unavailable(ObstacleOf(st.st_mode), 0);
            return;
        }
        if (HeldHere(st.st_dev, st.st_ino)) {
            state_ = State::kHeldElsewhere;
            return;
        }
    }
    // Opened for writing, as a write lock needs; never written. Without waiting, so that a named pipe put there
    // meanwhile is opened at once and then refused.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    const int openError = errno;
    ForgetListings();
    if (fd < 0) {
        if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            unavailable(ObstacleOf(st.st_mode), 0);
        else
            unavailable(Obstacle::kCannotOpen, openError);
        return;
    }
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        unavailable(Obstacle::kCannotOpen, error);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        unavailable(ObstacleOf(st.st_mode), 0);
        return;
    }
    if (HeldLock* held = HeldHere(st.st_dev, st.st_ino)) {
        held->kept.push_back(fd);
        state_ = State::kHeldElsewhere;
        return;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    int result;
    if (g_failLocksWith != 0) {
        result = -1;
        errno = g_failLocksWith;
    } else {
        while ((result = fcntl(fd, F_SETLK, &whole)) != 0 && errno == EINTR) {
        }
    }
    if (result != 0) {
        const int error = errno;
        // This process holds no lock on the file, so this close lets go of nothing.
        close(fd);
        // Another process's lock on it gives either of these.
        if (error == EAGAIN || error == EACCES) {
            state_ = State::kHeldElsewhere;
            return;
        }
        unavailable(Obstacle::kCannotLock, error);
        return;
    }
    fd_ = fd;
    state_ = State::kHeld;
    HeldLocks().push_back(HeldLock{st.st_dev, st.st_ino, getpid(), fd, {}});
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    std::lock_guard<std::mutex> guard(HeldMutex());
    auto& locks = HeldLocks();
    const pid_t self = getpid();
    const auto it = std::find_if(locks.begin(), locks.end(),
                                 [&](const HeldLock& held) { return held.process == self && held.fd == fd_; });
    if (it != locks.end()) {
        for (int kept : it->kept) close(kept);
        locks.erase(it);
    }
    // The first close of the file lets the lock go.
    close(fd_);
}

bool IsHeldFolderLockFile(const std::string& realPath) {
    std::lock_guard<std::mutex> guard(HeldMutex());
    const pid_t self = getpid();
    const auto& locks = HeldLocks();
    if (std::none_of(locks.begin(), locks.end(), [&](const HeldLock& held) { return held.process == self; }))
        return false;
    struct stat st {};
    return stat(realPath.c_str(), &st) == 0 && HeldHere(st.st_dev, st.st_ino) != nullptr;
}

void FailFolderLocksForTest(int error) {
    g_failLocksWith = error;
}

}  // namespace os
