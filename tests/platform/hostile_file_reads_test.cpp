// Files that would hold the game up or eat its memory: a named pipe, an endless device, a file past its
// limit, and one that says it is empty while it is not. The suite runs under a time limit (its name starts
// with "Hostile"), so a read that waits fails instead of hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_keeping.h"
#include "platform/os.h"
#include "temp_folder.h"

namespace {

void PutBytes(const std::string& path, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

TEST(HostileFileReads, OnlyRegularFilesAreReadAndNoneBeyondItsLimit) {
    TempFolder dir;
    PutBytes(dir / "ten.bin", 10);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_directory(dir / "folder");
    const struct {
        const char* what;
        std::string path;
        size_t limit;
        os::ReadRefusal refusal;
        size_t size;
    } cases[] = {
        {"within its limit", dir / "ten.bin", 11, os::ReadRefusal::kNone, 10},
        {"exactly its limit", dir / "ten.bin", 10, os::ReadRefusal::kNone, 10},
        {"one byte past its limit", dir / "ten.bin", 9, os::ReadRefusal::kTooLarge, 0},
        {"a named pipe with no writer", dir / "pipe", 100, os::ReadRefusal::kNotAFile, 0},
        {"a link to an endless device", dir / "zero", os::kDataFileReadLimit, os::ReadRefusal::kNotAFile, 0},
        {"a folder", dir / "folder", 100, os::ReadRefusal::kNotAFile, 0},
        {"nothing there", dir / "missing", 100, os::ReadRefusal::kCannotOpen, 0},
        // Its size reads as 0, yet it holds some hundred bytes: the limit holds while reading.
        {"a file that says it is empty", "/proc/self/status", 16, os::ReadRefusal::kTooLarge, 0},
    };
    for (const auto& c : cases) {
        const os::FileBytes read = os::ReadFileWithin(c.path, c.limit);
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        EXPECT_EQ(read.bytes.size(), c.size) << c.what;
        EXPECT_EQ(os::ReadFile(c.path, c.limit).has_value(), c.refusal == os::ReadRefusal::kNone) << c.what;
    }
    EXPECT_EQ(os::ReadFileWithin(dir / "missing", 100).error, ENOENT);
    EXPECT_EQ(os::ReadFileWithin("/proc/self/status", 1 << 20).refusal, os::ReadRefusal::kNone);
}

TEST(HostileFileReads, AFileIsKeptUnderANameThatIsFreeAndNeverOverOne) {
    TempFolder dir;
    PutBytes(dir / "damaged", 70000);  // more than one piece of a copy
    PutBytes(dir / "taken", 5);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");

    const os::KeepAttempt kept = os::KeepFileAs(dir / "damaged", dir / "damaged.bak");
    EXPECT_EQ(kept.step, os::KeepStep::kKept);
    EXPECT_EQ(dir.Get("damaged.bak"), dir.Get("damaged"));
    struct stat damaged {}, copy {};
    ASSERT_EQ(stat((dir / "damaged").c_str(), &damaged), 0);
    ASSERT_EQ(stat((dir / "damaged.bak").c_str(), &copy), 0);
    EXPECT_NE(copy.st_ino, damaged.st_ino) << "a file of its own, not a second name of the same file";
    EXPECT_EQ(copy.st_nlink, 1u);
    EXPECT_TRUE(os::IsCopyOf(dir / "damaged.bak", dir / "damaged"));

    EXPECT_EQ(os::KeepFileAs(dir / "damaged", dir / "taken").step, os::KeepStep::kNameTaken);
    EXPECT_EQ(dir.Get("taken"), std::string("\x01\x0e\x1b\x28\x35", 5)) << "left as it was";
    EXPECT_FALSE(os::IsCopyOf(dir / "taken", dir / "damaged"));

    for (const char* hostile : {"pipe", "zero", "missing"}) {
        EXPECT_EQ(os::KeepFileAs(dir / hostile, dir / (std::string(hostile) + ".bak")).step,
                  os::KeepStep::kCannotRead)
            << hostile;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / (std::string(hostile) + ".bak"))))
            << hostile;
        EXPECT_FALSE(os::IsCopyOf(dir / hostile, dir / hostile)) << hostile;
    }
    const os::KeepAttempt noFolder = os::KeepFileAs(dir / "damaged", dir / "none/damaged.bak");
    EXPECT_EQ(noFolder.step, os::KeepStep::kNotWritten);
    EXPECT_EQ(noFolder.error, ENOENT);
}

// Where no link can be made (here: another file system), the file is copied in pieces into a file that
// must be new.
TEST(HostileFileReads, AFileOnAnotherFileSystemIsCopiedIntoANewFile) {
    TempFolder dir;
    struct stat here {}, there {};
    if (stat("/dev/shm", &there) != 0 || stat(dir.Path().c_str(), &here) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    char pattern[] = "/dev/shm/quindle-keep-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string source = pattern;
    PutBytes(source, 200000);
    PutBytes(dir / "taken.bak", 3);

    const os::KeepAttempt kept = os::KeepFileAs(source, dir / "copy.bak");
    EXPECT_EQ(kept.step, os::KeepStep::kKept);
    EXPECT_TRUE(os::IsCopyOf(dir / "copy.bak", source));
    struct stat copy {};
    ASSERT_EQ(stat((dir / "copy.bak").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_nlink, 1u) << "a copy, not a link";
    EXPECT_EQ(copy.st_size, 200000);

    EXPECT_EQ(os::KeepFileAs(source, dir / "taken.bak").step, os::KeepStep::kNameTaken);
    EXPECT_EQ(dir.Get("taken.bak").size(), 3u) << "left as it was";
    unlink(source.c_str());
}

// A copy is a regular file of its own holding the same bytes: no link to the file (or to a copy of it), and
// no second name of the file itself.
TEST(HostileFileReads, OnlyAFileOfItsOwnWithTheSameBytesIsACopy) {
    TempFolder dir;
    PutBytes(dir / "damaged", 70000);
    PutBytes(dir / "copy", 70000);
    PutBytes(dir / "other", 70001);
    std::filesystem::create_symlink(dir / "damaged", dir / "link");
    std::filesystem::create_symlink("damaged", dir / "relative link");
    std::filesystem::create_symlink(dir / "copy", dir / "link to a copy");
    std::filesystem::create_hard_link(dir / "damaged", dir / "second name");
    const struct {
        const char* name;
        bool copy;
    } cases[] = {
        {"copy", true},           {"other", false},          {"link", false},
        {"relative link", false}, {"link to a copy", false}, {"second name", false},
        {"damaged", false},       {"missing", false},
    };
    for (const auto& c : cases) EXPECT_EQ(os::IsCopyOf(dir / c.name, dir / "damaged"), c.copy) << c.name;
}

// A copy lands under its name whole or not at all, and one whose name is taken leaves nothing behind; a
// file with a hole is copied with the hole, not as a file of zeros taking room on the disk.
TEST(HostileFileReads, AKeptCopyAppearsWholeAndKeepsTheFilesHoles) {
    TempFolder dir;
    constexpr off_t kHole = off_t{64} << 20;
    PutBytes(dir / "damaged", 1000);
    std::filesystem::resize_file(dir / "damaged", 1000 + kHole);
    {
        FILE* f = std::fopen((dir / "damaged").c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("end", f);
        std::fclose(f);
    }
    PutBytes(dir / "taken.bak", 3);
    const auto names = [&dir] {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> before = names();
    EXPECT_EQ(os::KeepFileAs(dir / "damaged", dir / "taken.bak").step, os::KeepStep::kNameTaken);
    EXPECT_EQ(names(), before) << "nothing left of a copy that got no name";

    ASSERT_EQ(os::KeepFileAs(dir / "damaged", dir / "damaged.bak").step, os::KeepStep::kKept);
    EXPECT_TRUE(os::IsCopyOf(dir / "damaged.bak", dir / "damaged"));
    struct stat damaged {}, copy {};
    ASSERT_EQ(stat((dir / "damaged").c_str(), &damaged), 0);
    ASSERT_EQ(stat((dir / "damaged.bak").c_str(), &copy), 0);
    EXPECT_EQ(damaged.st_size, 1000 + kHole + 3);
    EXPECT_EQ(copy.st_size, damaged.st_size);
    EXPECT_LE(copy.st_blocks, damaged.st_blocks + 16) << "blocks of 512 bytes";
}
