// The program folder held for one game at a time: a record lock (fcntl) on the whole of the file
// kFolderLockFile in it, taken without waiting. The system lets it go when the process ends, however it ends,
// and no other process has it: a child the game forks (the message box's) holds none of it, so a game killed
// while its box is up never keeps the next one out. The lock file is made when missing and never written; it
// is only ever a regular file of its own, opened without following a link.
//
// A record lock belongs to the process and goes with the first close of any open of its file there, so the
// process opens the lock file nowhere else: a second lock on the same file in this process is refused without
// an open, and os::OpenForReading and os::OpenStreamForWriting refuse the file a lock here holds.
#pragma once

#include <string>

namespace os {

inline constexpr const char* kFolderLockFile = "game.lock";

class FolderLock {
public:
    enum class State {
        kHeld,           // this one holds the folder
        kHeldElsewhere,  // another game (another process, or another lock in this one) holds it
        kUnavailable,    // no lock can be taken there: GetObstacle says why
    };
    // What keeps a lock from being taken. The things that stand in the lock file's place are left as they are.
    enum class Obstacle {
        kNone,
        kLink,        // a symbolic link, leading anywhere or nowhere: never followed
        kFolder,
        kPipe,        // a named pipe
        kDevice,
        kSocket,
        kCannotOpen,  // the file cannot be made or opened (Error() holds the system's reason)
        kCannotLock,  // the file system takes no lock (Error())
    };
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State GetState() const { return state_; }
    Obstacle GetObstacle() const { return obstacle_; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::kUnavailable;
    Obstacle obstacle_ = Obstacle::kNone;
    int error_ = 0;
};

// True when `realPath` (followed as an open follows it) is the lock file a FolderLock of this process holds.
bool IsHeldFolderLockFile(const std::string& realPath);

// Makes every lock taken from now on fail at the locking step with `error` (as fcntl would fail), to try what
// a file system without locks gives; 0 restores the real step.
void FailFolderLocksForTest(int error);

}  // namespace os
