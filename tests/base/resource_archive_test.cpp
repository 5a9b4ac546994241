/*
 * Checks ResourceArchive, one file laid out as Image writes it. It holds a count and data size,
 * the data area, then a directory of records, each a name length, zero-ended name, offset and
 * size. ArchiveFixture builds data.grp through the writer from four small files; tests then reopen
 * it and look names up in any case, stream, read and extract entries, remove entries, and pack
 * archives in memory. Damaged and oversized images check that loading keeps the records before the
 * first bad one, never rewrites the file, and stays within a memory bound.
 */
#include "base/resource_archive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "platform/byte_io.h"
#include "platform/os.h"

namespace {

// Declared here because the tests use Image and Z before their definitions further down.
std::vector<uint8_t> Image(uint32_t count, uint32_t dataSize, const std::string& data,
                           const std::vector<std::tuple<uint32_t, std::string, uint32_t, uint32_t>>& records);
std::string Z(const char* s);

// getrusage reports the peak resident size in KiB on Linux. The peak never falls, so a difference
// shows only growth.
long PeakMemoryKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Shrinks to what fread returned, so a short stream compares as a shorter string.
std::string ReadStream(FILE* f, size_t n) {
    std::string s(n, '\0');
    size_t got = fread(s.data(), 1, n, f);
    s.resize(got);
    return s;
}

// An archive written by the writer from the given files.
class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        Build({{"font05.dat", "FONT"}, {"Back01.jpg", "jpeg bytes"}, {"bar.txt", "bar"}, {"fab.txt", "f"}});
    }
    void Build(const std::vector<std::pair<std::string, std::string>>& files) {
        // The writer starts with no archive; Open names the file that AddFile then creates and
        // fills.
        ResourceArchive writer(nullptr, 0, dir_.Path());
        writer.Open("data.grp");
        // The sources sit in src/ and are removed afterwards, so the folder keeps only the
        // archive.
        std::filesystem::create_directory(dir_.File("src"));
        for (auto& [name, bytes] : files) {
            dir_.Write("src/" + name, bytes);
            ASSERT_GE(writer.AddFile(dir_.File("src/" + name).c_str()), 0) << name;
        }
        std::filesystem::remove_all(dir_.File("src"));
    }
    AppTestFolder dir_;
};

// Records keep AddFile order, so font05.dat is index 0 and fab.txt index 3. A prefix, a null name
// or a name with a folder part finds nothing.
TEST_F(ArchiveFixture, LooksUpNamesInAnyCase) {
    ResourceArchive archive("data.grp", 0, dir_.Path());
    ASSERT_EQ(archive.GetCount(), 4);
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"FONT05.DAT", 0}, {"font05.dat", 0},   {"back01.JPG", 1}, {"BAR.TXT", 2},
                 {"fab.txt", 3},    {"font05", -1},      {"zeta.txt", -1},  {"", -1},
                 {nullptr, -1},     {"sub\\bar.txt", -1}};
    for (const Case& c : cases) EXPECT_EQ(archive.IndexOf(c.name), c.index) << (c.name ? c.name : "null");
}

// OpenEntry returns a stream at the entry's first byte together with its size. The stream is not
// cut at the entry's end.
TEST_F(ArchiveFixture, StreamsStartAtTheEntryAndRunOnIntoTheDirectory) {
    ResourceArchive archive("data.grp", 0, dir_.Path());
    uint32_t size = 0;
    FILE* f = archive.OpenEntry("BACK01.JPG", &size);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(ReadStream(f, 10), "jpeg bytes");
    fclose(f);
    // The last entry's stream reaches the directory: its first record is the length of "font05.dat" + 1.
    f = archive.OpenEntry("fab.txt", &size);
    ASSERT_NE(f, nullptr);
    std::string s = ReadStream(f, 5);
    fclose(f);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], 'f');
    // The byte after fab.txt's 'f' is the low byte of the first record's name length, 10
    // characters plus the zero, 11. This shows the directory follows the data.
    EXPECT_EQ(static_cast<uint8_t>(s[1]), 11);
    EXPECT_EQ(archive.OpenEntry("missing", &size), nullptr);
}

// Extracting with 1 gives a file in the folder whose name starts with ru. The same name in any
// case returns that file again instead of a second copy.
TEST_F(ArchiveFixture, ExtractsOnceIntoTheFolderAndDeletesOnRelease) {
    ResourceArchive archive("data.grp", 0, dir_.Path());
    std::string first = archive.Extract("bar.txt", 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind(dir_.Path() + "/ru", 0), 0u) << first;
    EXPECT_EQ(archive.Extract("BAR.TXT", 1), first);
    FILE* f = fopen(first.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadStream(f, 10), "bar");
    fclose(f);
    archive.DeleteAllExtracted();
    // DeleteAllExtracted removes the file, and a later Extract makes a new one; CloseAll removes
    // that one too.
    EXPECT_EQ(fopen(first.c_str(), "rb"), nullptr);
    std::string second = archive.Extract("bar.txt", 1);
    EXPECT_FALSE(second.empty());
    archive.CloseAll();
    EXPECT_EQ(fopen(second.c_str(), "rb"), nullptr);
}

TEST(ResourceArchive, ExtractsUnderItsOwnNameOnlyInsideTheFolder) {
    AppTestFolder dir;
    // Entries named by hand: a plain name, and names that would lead out of the folder.
    dir.Write("data.grp",
              Image(3, 3, "abc", {{6, Z("a.txt"), 8, 1}, {9, Z("..\\b.txt"), 9, 1}, {6, Z("../up"), 10, 1}}));
    // Offsets 8, 9 and 10 point just past the 8-byte header into "abc"; each length counts the
    // name's zero.
    ResourceArchive archive("data.grp", 1, dir.Path());
    ASSERT_EQ(archive.GetCount(), 3);
    EXPECT_EQ(archive.Extract("a.txt", 0), dir.File("a.txt"));
    EXPECT_EQ(dir.Read("a.txt"), std::vector<uint8_t>{'a'});
    // Names that step up a folder, with either separator, extract to nothing.
    EXPECT_EQ(archive.Extract("..\\b.txt", 0), "");
    EXPECT_EQ(archive.Extract("../up", 0), "");
    EXPECT_EQ(archive.DeleteExtracted("missing"), E_FAIL);
    // DeleteExtracted matches names in any case and returns E_FAIL for a name with nothing
    // extracted.
    EXPECT_EQ(archive.DeleteExtracted("A.TXT"), S_OK);
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.txt")));
}

TEST_F(ArchiveFixture, RemovingKeepsTheOthersReadable) {
    {
        ResourceArchive archive("data.grp", 0, dir_.Path());
        // A second removal of the same name fails, as the entry is gone.
        ASSERT_EQ(archive.Remove("BACK01.JPG"), S_OK);
        EXPECT_EQ(archive.Remove("BACK01.JPG"), E_FAIL);
    }
    ResourceArchive archive("data.grp", 0, dir_.Path());
    ASSERT_EQ(archive.GetCount(), 3);
    // The 10 bytes of Back01.jpg are gone from the data area, leaving 4 + 3 + 1. Later entries
    // move down, so fab.txt becomes index 2.
    EXPECT_EQ(archive.GetDataSize(), 4u + 3u + 1u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(archive.ReadEntryAt(archive.IndexOf("bar.txt"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bar");
    EXPECT_EQ(archive.IndexOf("FAB.TXT"), 2);
}

// A directory written elsewhere may name one file twice (in different cases): the first record wins, and
// once it is removed the other is found in its place.
TEST(ResourceArchive, RepeatedNamesFindTheFirstRecordUntilItIsRemoved) {
    AppTestFolder dir;
    dir.Write("data.grp",
              Image(3, 3, "abc", {{6, Z("a.txt"), 8, 1}, {6, Z("b.txt"), 9, 1}, {6, Z("A.TXT"), 10, 1}}));
    ResourceArchive archive("data.grp", 0, dir.Path());
    ASSERT_EQ(archive.GetCount(), 3);
    EXPECT_EQ(archive.IndexOf("a.TXT"), 0);
    EXPECT_EQ(archive.IndexOf("B.txt"), 1);
    // Removing record 0 moves every later record down one, so b.txt becomes 0 and the repeated
    // name now finds the old record 2, holding 'c'.
    ASSERT_EQ(archive.RemoveAt(0), S_OK);
    EXPECT_EQ(archive.IndexOf("a.txt"), 1);
    EXPECT_EQ(archive.IndexOf("b.txt"), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(archive.ReadEntryAt(archive.IndexOf("A.txt"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "c");
}

// Reads keep the archive file open between them; a file put in the archive's place must be read once the
// archive has been opened again or has written it.
TEST_F(ArchiveFixture, ReadsFollowAnArchiveFileMadeAnew) {
    // Each row rebuilds the archive and reads once, so the file is open before the row's change;
    // it then reads again.
    struct Case {
        const char* name;
        void (*change)(ResourceArchive& archive, AppTestFolder& dir);
        const char* entry;
        const char* bytes;
    };
    const Case cases[] = {
        {"replaced by another archive, then opened again",
         [](ResourceArchive& archive, AppTestFolder& dir) {
             const std::string other = "other bar";
             const std::vector<ResourceArchive::PackedFile> files = {
                 {"bar.txt", std::span(reinterpret_cast<const uint8_t*>(other.data()), other.size())}};
             // Pack makes a whole archive in memory; renaming it over data.grp is followed by
             // Open, which reads the new file.
             dir.Write("next.grp", *ResourceArchive::Pack(files));
             std::filesystem::rename(dir.File("next.grp"), dir.File("data.grp"));
             archive.Open("data.grp");
         },
         "bar.txt", "other bar"},
        {"deleted, then made again by adding a file",
         [](ResourceArchive& archive, AppTestFolder& dir) {
             // With data.grp deleted, AddFile writes a new archive that holds only late.txt.
             std::filesystem::remove(dir.File("data.grp"));
             dir.Write("late.txt", "late bytes");
             ASSERT_GE(archive.AddFile(dir.File("late.txt").c_str()), 0);
         },
         "late.txt", "late bytes"},
        {"an entry removed in place",
         [](ResourceArchive& archive, AppTestFolder&) { ASSERT_EQ(archive.Remove("font05.dat"), S_OK); },
         "fab.txt", "f"},
    };
    // Each row builds and removes its own archive, so the fixture's copy is removed first.
    std::filesystem::remove(dir_.File("data.grp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"font05.dat", "FONT"}, {"Back01.jpg", "jpeg bytes"}, {"bar.txt", "bar"}, {"fab.txt", "f"}});
        ResourceArchive archive("data.grp", 0, dir_.Path());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(archive.ReadEntryAt(archive.IndexOf("back01.jpg"), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "jpeg bytes");
        c.change(archive, dir_);
        ASSERT_TRUE(archive.ReadEntryAt(archive.IndexOf(c.entry), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        std::filesystem::remove(dir_.File("data.grp"));
    }
}

TEST_F(ArchiveFixture, PackingInMemoryGivesTheSameBytesAsAddingFiles) {
    std::string contents[] = {"FONT", "jpeg bytes", "bar", "f"};
    std::vector<ResourceArchive::PackedFile> files;
    // The folder part of a name is dropped, so the packed bytes match the writer's file made from
    // plain names.
    const char* names[] = {"font05.dat", "some/dir/Back01.jpg", "bar.txt", "fab.txt"};
    for (int i = 0; i < 4; ++i)
        files.push_back(
            {names[i], std::span(reinterpret_cast<const uint8_t*>(contents[i].data()), contents[i].size())});
    std::optional<std::vector<uint8_t>> packed = ResourceArchive::Pack(files);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(*packed, dir_.Read("data.grp"));

    // BAR.TXT repeats bar.txt in another case, and "dir/" leaves an empty file name; either makes
    // Pack return nothing.
    files.push_back({"BAR.TXT", {}});
    EXPECT_FALSE(ResourceArchive::Pack(files).has_value()) << "a repeated name";
    files.back().name = "dir/";
    EXPECT_FALSE(ResourceArchive::Pack(files).has_value()) << "an empty file name";
}

TEST_F(ArchiveFixture, AddFileRefusesDuplicatesAndStoresTheFileNamePart) {
    ResourceArchive archive("data.grp", 0, dir_.Path());
    dir_.Write("Bar.TXT", "other");
    // Bar.TXT repeats bar.txt in another case, so AddFile refuses it with -1.
    EXPECT_EQ(archive.AddFile(dir_.File("Bar.TXT").c_str()), -1);
    dir_.Write("new.txt", "n");
    int index = archive.AddFile(dir_.File("new.txt").c_str());
    // The new entry is appended after the four built ones, and only the file name part is stored.
    ASSERT_EQ(index, 4);
    EXPECT_EQ(archive.GetEntry(index)->name, "new.txt");
    EXPECT_EQ(archive.AddFile(nullptr), -1);
    EXPECT_EQ(archive.AddFile(""), -1);
}

// A missing archive loads with no entries and no file is created; Open with a null name fails and
// leaves no path.
TEST(ResourceArchive, MissingArchiveStaysEmptyAndIsNotCreated) {
    AppTestFolder dir;
    ResourceArchive archive("data.grp", 0, dir.Path());
    EXPECT_EQ(archive.GetCount(), 0);
    EXPECT_TRUE(dir.List().empty());
    EXPECT_EQ(archive.Open(nullptr), E_FAIL);
    EXPECT_EQ(archive.GetPath(), nullptr);
}

// Damaged archives: the records before the first bad one are kept, the file is never changed.
struct DamageCase {
    // Case name, image bytes and the number of entries expected to load.
    const char* name;
    std::vector<uint8_t> bytes;
    int entries;
};

// Writes the fields as given, with nothing checked. Counts, lengths, offsets and sizes can
// therefore disagree with the bytes that follow, which the damaged cases use.
std::vector<uint8_t> Image(
    uint32_t count, uint32_t dataSize, const std::string& data,
    const std::vector<std::tuple<uint32_t, std::string, uint32_t, uint32_t>>& records) {
    ByteWriter w;
    w.U32(count);
    w.U32(dataSize);
    w.Write(data.data(), data.size());
    for (auto& [length, name, offset, size] : records) {
        w.U32(length);
        w.Write(name.data(), name.size());
        w.U32(offset);
        w.U32(size);
    }
    return w.Bytes();
}

// Appends the zero that a record's name length counts.
std::string Z(const char* s) {
    return std::string(s) + '\0';
}

// An archive with bytes after its directory's records that belong to no record.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes) {
    // 1000 bytes of 0xEE after the records, which no record describes.
    bytes.resize(bytes.size() + 1000, 0xEE);
    return bytes;
}

class DamagedArchive : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArchive, KeepsRecordsBeforeTheFirstBadOne) {
    AppTestFolder dir;
    dir.Write("data.grp", GetParam().bytes);
    ResourceArchive archive("data.grp", 0, dir.Path());
    // The count is the records kept before the first bad one, and each kept entry must read.
    EXPECT_EQ(archive.GetCount(), GetParam().entries);
    EXPECT_EQ(dir.Read("data.grp"), GetParam().bytes) << "the archive file must not change";
    for (int i = 0; i < archive.GetCount(); ++i) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(archive.ReadEntryAt(i, bytes));
    }
}

// Rows: a 5-byte header and an empty file load nothing, and so does a data size of 1000 over 3
// bytes. A count of 0xFFFFFFFF keeps its one real record. A second record that is cut short, lacks
// its zero or has a size running past the data loses only that record. A name length of 0x7FFFFFFF
// or an offset inside the 8-byte header loses all. Padding after the records is ignored.
INSTANTIATE_TEST_SUITE_P(
    Archive, DamagedArchive,
    ::testing::Values(
        DamageCase{"count_three_no_data", Image(3, 0, "", {{2, Z("a"), 8, 0}}), 0},
        DamageCase{"short_header", {1, 0, 0, 0, 5}, 0}, DamageCase{"empty_file", {}, 0},
        DamageCase{"data_size_past_end", Image(1, 1000, "abc", {}), 0},
        DamageCase{"huge_count", Image(0xFFFFFFFF, 2, "ab", {{2, Z("a"), 8, 2}}), 1},
        DamageCase{"truncated_second_record", Image(2, 2, "ab", {{2, Z("a"), 8, 1}, {9, "b", 9, 1}}), 1},
        DamageCase{"name_without_zero", Image(2, 2, "ab", {{2, Z("a"), 8, 1}, {1, "b", 9, 1}}), 1},
        DamageCase{"huge_name_length", Image(1, 2, "ab", {{0x7FFFFFFF, Z("a"), 8, 1}}), 0},
        DamageCase{"offset_inside_header", Image(1, 2, "ab", {{2, Z("a"), 4, 1}}), 0},
        DamageCase{"size_past_data", Image(2, 2, "ab", {{2, Z("a"), 8, 2}, {2, Z("b"), 9, 0xFFFFFFF0}}), 1},
        DamageCase{"bytes_after_the_records", Padded(Image(2, 3, "abc", {{2, Z("a"), 8, 1}, {2, Z("b"), 9, 2}})), 2},
        DamageCase{"good", Image(2, 3, "abc", {{2, Z("a"), 8, 1}, {2, Z("b"), 9, 2}}), 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Archives far larger than any data file, their size in holes that take no disk: the directory is read no
// further than its records, and nothing larger than the data files' limit is read into memory. Alone in its
// suite, so its process's peak memory is its own.
TEST(HostileArchive, NoReadGoesPastTheRecordsOrTheDataFilesLimit) {
    // 44 MiB past the data files' read limit.
    constexpr uint64_t kPast = os::kDataFileReadLimit + (uint64_t{44} << 20);  // 300 MiB
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;  // before the hole
        // File size after resize_file extends it with zeros; zero picks the third case, which is
        // built by hand.
        uint64_t size;               // with the hole
        int entries;
        bool entryRead;
    } cases[] = {
        // The game's own data set padded after its directory: the padding is no record.
        {"300 MiB after the directory", Image(2, 3, "abc", {{2, Z("a"), 8, 1}, {2, Z("b"), 9, 2}}), kPast, 2,
         true},
        // A record whose name runs on through the whole hole, its offset and size after it.
        {"a name past the limit", Image(1, 3, "abc", {{static_cast<uint32_t>(kPast), "", 8, 1}}), 8 + 3 + 4 + kPast + 8,
         0, false},
        // An entry of 300 MiB, its data area all hole, its record after it.
        {"an entry past the limit", {}, 0, 1, false},
    };
    // Each case must add less than 64 MiB to the peak, far below kPast, so no case loads the
    // padded region.
    const long peakBefore = PeakMemoryKib();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppTestFolder dir;
        if (c.size != 0) {
            dir.Write("data.grp", c.bytes);
            std::filesystem::resize_file(dir.File("data.grp"), c.size);
        } else {
            // Header with count 1 and a data size of kPast. The file is extended by that much,
            // then one record is appended after the data: "a" at offset 8, kPast bytes long.
            ByteWriter head;
            head.U32(1);
            head.U32(static_cast<uint32_t>(kPast));
            dir.Write("data.grp", head.Bytes());
            std::filesystem::resize_file(dir.File("data.grp"), 8 + kPast);
            ByteWriter record;
            record.U32(2);
            record.Write("a", 2);
            record.U32(8);
            record.U32(static_cast<uint32_t>(kPast));
            FILE* f = fopen(dir.File("data.grp").c_str(), "ab");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(fwrite(record.Bytes().data(), 1, record.Size(), f), record.Size());
            fclose(f);
        }
        // The second case's size is the 8-byte header, 3 data bytes, the 4-byte length, kPast name
        // bytes, then offset and size. Its record is dropped.
        ResourceArchive archive("data.grp", 0, dir.Path());
        ASSERT_EQ(archive.GetCount(), c.entries);
        std::vector<uint8_t> bytes;
        // The oversized entry in the third case is listed but refused when read; the first case's
        // entry reads.
        if (c.entries > 0) EXPECT_EQ(archive.ReadEntryAt(0, bytes), c.entryRead);
        EXPECT_LT(PeakMemoryKib() - peakBefore, 64L * 1024) << "KiB more at the peak";
    }
}

}  // namespace
