#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using State = os::FolderLock::State;
using Obstacle = os::FolderLock::Obstacle;

// Reads one byte from `fd`; -1 at its end or on a failure.
int ReadByte(int fd) {
    unsigned char byte = 0;
    ssize_t n;
    while ((n = read(fd, &byte, 1)) < 0 && errno == EINTR) {
    }
    return n == 1 ? byte : -1;
}

void WriteByte(int fd, int value) {
    const unsigned char byte = static_cast<unsigned char>(value);
    while (write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

// What a lock on `folder` taken by another process (a fork of this one) finds.
State StateInAnotherProcess(const std::string& folder) {
    int ends[2];
    if (pipe(ends) != 0) return State::kUnavailable;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const os::FolderLock lock(folder);
        WriteByte(ends[1], static_cast<int>(lock.GetState()));
        _exit(0);
    }
    close(ends[1]);
    const int state = ReadByte(ends[0]);
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return state < 0 ? State::kUnavailable : static_cast<State>(state);
}

// One game at a time holds a folder: a second lock on it, in another process or in this one, is refused at
// once, without touching the lock file, until the first lets go; another folder is free, and a folder where
// no lock file can be made gives none.
TEST(FolderLock, ASecondLockOnOneFolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    TempFolder other;
    folder.Put(os::kFolderLockFile, "left as it is");
    auto first = std::make_unique<os::FolderLock>(folder.Path());
    ASSERT_EQ(first->GetState(), State::kHeld);
    EXPECT_EQ(StateInAnotherProcess(folder.Path()), State::kHeldElsewhere);
    {
        os::FolderLock second(folder.Path());
        EXPECT_EQ(second.GetState(), State::kHeldElsewhere);
        os::FolderLock elsewhere(other.Path());
        EXPECT_EQ(elsewhere.GetState(), State::kHeld) << "another folder is free";
        EXPECT_TRUE(fs::is_regular_file(other / os::kFolderLockFile)) << "the lock file is made when missing";
    }
    EXPECT_EQ(StateInAnotherProcess(folder.Path()), State::kHeldElsewhere) << "a refused lock lets go of nothing";
    os::FolderLock third(folder.Path());
    EXPECT_EQ(third.GetState(), State::kHeldElsewhere);
    EXPECT_EQ(folder.Get(os::kFolderLockFile), "left as it is");

    first.reset();
    EXPECT_EQ(StateInAnotherProcess(folder.Path()), State::kHeld) << "the first let go";
    os::FolderLock after(folder.Path());
    EXPECT_EQ(after.GetState(), State::kHeld);

    os::FolderLock missing(folder / "missing");
    EXPECT_EQ(missing.GetState(), State::kUnavailable);
    EXPECT_EQ(missing.GetObstacle(), Obstacle::kCannotOpen);
    EXPECT_EQ(missing.Error(), ENOENT);
}

// A record lock goes with the first close of any open of its file in the process: the game's own file opens
// refuse the lock file it holds, so reading or writing it by name lets go of nothing.
TEST(FolderLock, TheGamesOwnFileOpensLeaveTheLockFileAlone) {
    TempFolder folder;
    folder.Put(os::kFolderLockFile, "");
    os::FolderLock lock(folder.Path());
    ASSERT_EQ(lock.GetState(), State::kHeld);
    const std::string file = folder / os::kFolderLockFile;
    const std::string link = folder / "lock-link";
    fs::create_symlink(file, link);

    EXPECT_EQ(os::OpenForReading(file), -1);
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(os::OpenForReading(link), -1) << "nor through a link to it";
    EXPECT_EQ(os::ReadFileWithin(file, 100).refusal, os::ReadRefusal::kCannotOpen);
    EXPECT_EQ(os::OpenStreamForWriting(file, "ab"), nullptr);
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(StateInAnotherProcess(folder.Path()), State::kHeldElsewhere) << "the lock is still held";
    EXPECT_TRUE(os::IsHeldFolderLockFile(link));
    EXPECT_FALSE(os::IsHeldFolderLockFile(folder / "other"));
}

// The game shows its message box from a forked child. A game killed while such a child lives never keeps the
// next start out: the child holds no part of the lock. Here a game (A) takes the lock and forks a child (B)
// that waits on a pipe; A is killed, and while B still waits the lock is free.
TEST(FolderLock, AChildOfAKilledGameDoesNotKeepTheLock) {
    TempFolder folder;
    int toTest[2];   // A -> test: the lock's state, then B's process id
    int toChild[2];  // test -> B: its end lets B go
    ASSERT_EQ(pipe(toTest), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(toTest[0]);
        close(toChild[1]);
        const os::FolderLock lock(folder.Path());
        const pid_t box = fork();
        if (box == 0) {
            close(toTest[1]);
            ReadByte(toChild[0]);
            _exit(0);
        }
        WriteByte(toTest[1], static_cast<int>(lock.GetState()));
        for (int shift = 0; shift < 32; shift += 8) WriteByte(toTest[1], (box >> shift) & 0xFF);
        ReadByte(toChild[0]);  // killed while waiting here
        _exit(0);
    }
    close(toTest[1]);
    close(toChild[0]);
    const int state = ReadByte(toTest[0]);
    pid_t box = 0;
    for (int shift = 0; shift < 32; shift += 8) box |= static_cast<pid_t>(ReadByte(toTest[0]) & 0xFF) << shift;
    close(toTest[0]);
    ASSERT_EQ(state, static_cast<int>(State::kHeld));
    ASSERT_EQ(StateInAnotherProcess(folder.Path()), State::kHeldElsewhere) << "the game holds the folder";

    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_GT(box, 0);
    EXPECT_EQ(kill(box, 0), 0) << "the child still lives";
    {
        os::FolderLock next(folder.Path());
        EXPECT_EQ(next.GetState(), State::kHeld) << "the killed game's child keeps the next start out";
    }
    close(toChild[1]);  // B reads the end of its pipe and ends
}

// Runs `step` with this process's effective user a plain one when it is root (root opens whatever it likes),
// so that a file with no permissions cannot be opened; false when no such user can be taken.
bool AsAPlainUser(const std::function<void()>& step) {
    if (geteuid() != 0) {
        step();
        return true;
    }
    constexpr uid_t kNobody = 65534;
    if (setegid(kNobody) != 0) return false;
    if (seteuid(kNobody) != 0) {
        setegid(0);
        return false;
    }
    step();
    const bool back = seteuid(0) == 0 && setegid(0) == 0;
    if (!back) std::abort();  // the rest of the run must not go on as another user
    return true;
}

// Where no lock can be taken, what stands in the lock file's place is said as what it is, and left as it is:
// a link is never followed (nothing is made where it leads, and the file it leads to is not touched), a
// folder, a named pipe or a socket neither opened nor removed; a file that cannot be opened gives the system's
// reason.
TEST(FolderLock, WhatStandsInTheLockFilesPlaceIsSaidAndLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(TempFolder&, const std::string& lockFile)> put;
        Obstacle obstacle;
        int error;
        fs::file_type leftAs;
    };
    const std::vector<Case> cases = {
        {"a dangling link",
         [](TempFolder& f, const std::string& lock) { fs::create_symlink(f / "nowhere", lock); },
         Obstacle::kLink, 0, fs::file_type::symlink},
        {"a link to a regular file",
         [](TempFolder& f, const std::string& lock) {
             f.Put("elsewhere.lock", "another file");
             fs::create_symlink(f / "elsewhere.lock", lock);
         },
         Obstacle::kLink, 0, fs::file_type::symlink},
        {"a link to a folder",
         [](TempFolder& f, const std::string& lock) {
             fs::create_directory(f / "inside");
             fs::create_directory_symlink(f / "inside", lock);
         },
         Obstacle::kLink, 0, fs::file_type::symlink},
        {"a folder", [](TempFolder&, const std::string& lock) { fs::create_directory(lock); }, Obstacle::kFolder, 0,
         fs::file_type::directory},
        {"a named pipe", [](TempFolder&, const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
         Obstacle::kPipe, 0, fs::file_type::fifo},
        {"a socket",
         [](TempFolder&, const std::string& lock) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(lock.size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, lock.c_str());
             ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(s);
         },
         Obstacle::kSocket, 0, fs::file_type::socket},
        {"a file without permissions",
         [](TempFolder& f, const std::string& lock) {
             f.Put(os::kFolderLockFile, "no one's");
             ASSERT_EQ(chmod(lock.c_str(), 0), 0);
             // The plain user a root run takes still finds the file.
             ASSERT_EQ(chmod(f.Path().c_str(), 0711), 0);
         },
         Obstacle::kCannotOpen, EACCES, fs::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string lockFile = folder / os::kFolderLockFile;
        c.put(folder, lockFile);
        const auto before = fs::symlink_status(lockFile).type();
        const std::string linkTarget = before == fs::file_type::symlink ? fs::read_symlink(lockFile).string() : "";
        std::unique_ptr<os::FolderLock> lock;
        const auto take = [&] { lock = std::make_unique<os::FolderLock>(folder.Path()); };
        if (c.error == EACCES)
            ASSERT_TRUE(AsAPlainUser(take)) << "no plain user to take: " << std::strerror(errno);
        else
            take();
        EXPECT_EQ(lock->GetState(), State::kUnavailable);
        EXPECT_EQ(lock->GetObstacle(), c.obstacle);
        EXPECT_EQ(lock->Error(), c.error) << std::strerror(lock->Error());
        EXPECT_EQ(fs::symlink_status(lockFile).type(), c.leftAs);
        if (!linkTarget.empty()) {
            EXPECT_EQ(fs::read_symlink(lockFile).string(), linkTarget);
        }
        EXPECT_FALSE(fs::exists(folder / "nowhere")) << "nothing is made where a link leads";
        if (fs::exists(folder / "elsewhere.lock")) {
            EXPECT_EQ(folder.Get("elsewhere.lock"), "another file");
            EXPECT_FALSE(os::IsHeldFolderLockFile(folder / "elsewhere.lock"));
        }
        if (fs::is_directory(lockFile)) {
            EXPECT_TRUE(fs::is_empty(lockFile));
        }
        chmod(lockFile.c_str(), 0644);
    }
}

// A file system that takes no lock gives the system's reason; another game's lock (EAGAIN or EACCES, as the
// system may give either) is the folder held elsewhere.
TEST(FolderLock, ALockTheFileSystemRefusesGivesItsReason) {
    struct Case {
        int error;
        State state;
        Obstacle obstacle;
        int said;
    };
    const Case cases[] = {
        {ENOLCK, State::kUnavailable, Obstacle::kCannotLock, ENOLCK},
        {EINVAL, State::kUnavailable, Obstacle::kCannotLock, EINVAL},
        {ENOSYS, State::kUnavailable, Obstacle::kCannotLock, ENOSYS},
        {EAGAIN, State::kHeldElsewhere, Obstacle::kNone, 0},
        {EACCES, State::kHeldElsewhere, Obstacle::kNone, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        os::FailFolderLocksForTest(c.error);
        os::FolderLock lock(folder.Path());
        os::FailFolderLocksForTest(0);
        EXPECT_EQ(lock.GetState(), c.state);
        EXPECT_EQ(lock.GetObstacle(), c.obstacle);
        EXPECT_EQ(lock.Error(), c.said);
        EXPECT_TRUE(fs::is_regular_file(folder / os::kFolderLockFile));
        EXPECT_EQ(StateInAnotherProcess(folder.Path()), State::kHeld) << "nothing is held";
    }
}

}  // namespace
