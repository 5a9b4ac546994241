#include "platform/file_keeping.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file_steps.h"
#include "platform/os.h"

namespace {

constexpr size_t kPieceBytes = 65536;
constexpr mode_t kCopyMode = 0644;

// Up to `size` bytes, as many as the file still holds; -1 when the system fails.
ssize_t ReadPiece(int fd, uint8_t* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, into + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Copies the open file into a new file `to` in bounded pieces; EEXIST when `to` exists.
os::KeepAttempt CopyInto(int from, const std::string& to) {
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCopyMode);
    if (out < 0) return {errno == EEXIST ? os::KeepStep::kNameTaken : os::KeepStep::kNotWritten, errno};
    int error = 0;
    uint8_t piece[kPieceBytes];
    for (;;) {
        const ssize_t n = ReadPiece(from, piece, sizeof piece);
        if (n < 0 || (n > 0 && !os::steps::WriteAll(out, piece, static_cast<size_t>(n)))) {
            error = errno != 0 ? errno : EIO;
            break;
        }
        if (n == 0) break;
    }
    if (error == 0 && fsync(out) != 0) error = errno;
    if (close(out) != 0 && error == 0) error = errno;
    if (error == 0) return {os::KeepStep::kKept, 0};
    unlink(to.c_str());
    return {os::KeepStep::kNotWritten, error};
}

}  // namespace

namespace os {

KeepAttempt KeepFileAs(const std::string& from, const std::string& to) {
    const int fd = OpenForReading(from);
    if (fd < 0) return {KeepStep::kCannotRead, errno};
    // The very file checked above gets the second name; link never replaces what stands under it.
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    KeepAttempt attempt;
    if (linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        attempt = {KeepStep::kKept, 0};
    else if (errno == EEXIST)
        attempt = {KeepStep::kNameTaken, EEXIST};
    else
        attempt = CopyInto(fd, to);  // no links here (another file system, FAT, no /proc): a copy
    close(fd);
    if (attempt.step == KeepStep::kKept) steps::SyncFolder(steps::FolderOf(to));
    ForgetListings();
    return attempt;
}

bool SameFileBytes(const std::string& a, const std::string& b) {
    const int fa = OpenForReading(a);
    if (fa < 0) return false;
    const int fb = OpenForReading(b);
    if (fb < 0) {
        close(fa);
        return false;
    }
    bool same = true;
    uint8_t pieceA[kPieceBytes / 2], pieceB[kPieceBytes / 2];
    for (;;) {
        const ssize_t na = ReadPiece(fa, pieceA, sizeof pieceA);
        const ssize_t nb = ReadPiece(fb, pieceB, sizeof pieceB);
        if (na < 0 || na != nb || std::memcmp(pieceA, pieceB, static_cast<size_t>(na)) != 0) {
            same = false;
            break;
        }
        if (na == 0) break;
    }
    close(fa);
    close(fb);
    return same;
}

}  // namespace os
