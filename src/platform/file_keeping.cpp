#include "platform/file_keeping.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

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

// Writes every byte of the open file `from` into the empty file `out` in bounded pieces, at the same places;
// a run the file system keeps no blocks for (a hole) is passed over and stays a run of zeros. 0, or the
// system's reason.
int CopyBytes(int from, int out) {
    struct stat st {};
    if (fstat(from, &st) != 0) return errno;
    const off_t size = st.st_size;
    uint8_t piece[kPieceBytes];
    off_t at = 0;
    while (at < size) {
        off_t data = lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
        if (data < 0) data = at;                // no holes known on this file system
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > size) hole = size;
        if (lseek(from, data, SEEK_SET) < 0 || lseek(out, data, SEEK_SET) < 0) return errno;
        for (off_t pos = data; pos < hole;) {
            const size_t want =
                static_cast<size_t>(std::min<off_t>(static_cast<off_t>(sizeof piece), hole - pos));
            const ssize_t n = ReadPiece(from, piece, want);
            if (n < 0) return errno != 0 ? errno : EIO;
            if (n == 0) return ftruncate(out, pos) == 0 ? 0 : errno;  // the file got shorter meanwhile
            if (!os::steps::WriteAll(out, piece, static_cast<size_t>(n))) return errno != 0 ? errno : EIO;
            pos += n;
        }
        at = hole;
    }
    return ftruncate(out, size) == 0 ? 0 : errno;
}

// Flushes and closes the copy `out`: 0, or the system's reason.
int FlushAndClose(int out, int error) {
    if (error == 0 && fsync(out) != 0) error = errno;
    if (close(out) != 0 && error == 0) error = errno;
    return error;
}

// Copies the open file into a new file `to`, created only when no file of that name exists.
os::KeepAttempt CopyInto(int from, const std::string& to) {
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCopyMode);
    if (out < 0) return {errno == EEXIST ? os::KeepStep::kNameTaken : os::KeepStep::kNotWritten, errno};
    const int error = FlushAndClose(out, CopyBytes(from, out));
    if (error == 0) return {os::KeepStep::kKept, 0};
    unlink(to.c_str());
    return {os::KeepStep::kNotWritten, error};
}

// Copies the open file into a file without a name in the folder of `to`, then gives it the name `to` once
// it is whole and on disk: a kill at any moment leaves no part of a copy under the name, and the name is
// never taken from what stands there. Nothing when the file system has no nameless files.
std::optional<os::KeepAttempt> CopyUnseen(int from, const std::string& to) {
    const int out = open(os::steps::FolderOf(to).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kCopyMode);
    if (out < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) return std::nullopt;
    if (out < 0) return os::KeepAttempt{os::KeepStep::kNotWritten, errno};
    int error = CopyBytes(from, out);
    if (error == 0 && fsync(out) != 0) error = errno;
    std::optional<os::KeepAttempt> attempt;
    if (error != 0) {
        attempt = os::KeepAttempt{os::KeepStep::kNotWritten, error};
    } else {
        const std::string opened = "/proc/self/fd/" + std::to_string(out);
        if (linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
            attempt = os::KeepAttempt{os::KeepStep::kKept, 0};
        else if (errno == EEXIST)
            attempt = os::KeepAttempt{os::KeepStep::kNameTaken, EEXIST};
        // else no way to name it here (no /proc): nothing
    }
    close(out);  // a copy that got no name is gone with it
    return attempt;
}

}  // namespace

namespace os {

KeepAttempt KeepFileAs(const std::string& from, const std::string& to) {
    const int fd = OpenForReading(from);
    if (fd < 0) return {KeepStep::kCannotRead, errno};
    struct stat there {};
    KeepAttempt attempt;
    if (lstat(to.c_str(), &there) == 0)
        attempt = {KeepStep::kNameTaken, EEXIST};  // no copy made in vain
    else if (const std::optional<KeepAttempt> unseen = CopyUnseen(fd, to))
        attempt = *unseen;
    else
        attempt =
            CopyInto(fd, to);  // no nameless files here (FAT, older kernels): a new file written in place
    close(fd);
    if (attempt.step == KeepStep::kKept) steps::SyncFolder(steps::FolderOf(to));
    ForgetListings();
    return attempt;
}

bool IsCopyOf(const std::string& copy, const std::string& file) {
    const int ff = OpenForReading(file);
    if (ff < 0) return false;
    // The copy's own name only: a symbolic link there is no copy, whatever it leads to.
    const int fc =
        steps::RegularOrClose(open(copy.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    if (fc < 0) {
        close(ff);
        return false;
    }
    struct stat sf {}, sc {};
    // The same file under a second name (a hard link) holds no bytes of its own either.
    bool same =
        fstat(ff, &sf) == 0 && fstat(fc, &sc) == 0 && (sf.st_dev != sc.st_dev || sf.st_ino != sc.st_ino);
    uint8_t pieceF[kPieceBytes / 2], pieceC[kPieceBytes / 2];
    while (same) {
        const ssize_t nf = ReadPiece(ff, pieceF, sizeof pieceF);
        const ssize_t nc = ReadPiece(fc, pieceC, sizeof pieceC);
        if (nf < 0 || nf != nc || std::memcmp(pieceF, pieceC, static_cast<size_t>(nf)) != 0) same = false;
        if (nf <= 0) break;
    }
    close(ff);
    close(fc);
    return same;
}

}  // namespace os
