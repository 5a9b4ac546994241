/*
 * Small POSIX helpers for the platform's file code: deriving a path's folder, syncing a folder,
 * writing a buffer fully, and checking an opened descriptor. The helpers that take a descriptor
 * close it when they fail.
 */
#include "platform/file_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os::steps {

std::string FolderOf(const std::string& path) {
    // "/home/x/f" gives "/home/x"; "/f" and "f", with no slash past the first character, both give
    // "/".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Retried only when interrupted; any other fsync failure is dropped, and the folder is closed.
    while (fsync(fd) != 0 && errno == EINTR) {
    }
    close(fd);
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that accepts nothing is reported as ENOSPC, so the caller gets a reason instead
        // of looping forever.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int RegularOrClose(int fd) {
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = ENODEV;
        return -1;
    }
    // A regular file never makes a read or a write wait; the flag only served the open.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* StreamOrClose(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, mode);
    if (!stream) {
        // Saved because close may overwrite errno, and the caller needs the reason fdopen failed.
        const int error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

}  // namespace os::steps
