/*
 * Tests how GameApp finds files. A data archive in the program folder is searched before loose
 * files, and names match regardless of case and slash style. Names leading outside the folder
 * reach nothing, and writes land in the folder. Archived files wanted as paths come from temporary
 * copies that are removed on release. The fixture packs three files into data.grp, deletes the
 * packing folder and writes loose files, one of which shares a name with an archived file. Further
 * checks cover ini reading, the text table, and the sound and data hooks.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "audio/file_access.h"
#include "game/data_hooks.h"
#include "program_folder_override.h"

namespace {

std::string AsString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string ReadAll(FILE* f) {
    std::string s;
    int c;
    while ((c = fgetc(f)) != EOF) s += static_cast<char>(c);
    return s;
}

// A program folder holding data.grp (built by the archive's writer) and some loose files.
class GameAppFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The pack subfolder holds the files only while the archive is built. Once it is removed,
        // their contents exist only inside data.grp.
        std::filesystem::create_directory(dir_.File("pack"));
        dir_.Write("pack/shared.txt", "from archive");
        dir_.Write("pack/only_archived.txt", "archived");
        dir_.Write("pack/archived.ini", "[Options]\nText type index = 2\n");
        {
            // The writer is scoped to this block so it is destroyed before the pack folder is
            // removed and the archive is opened below.
            ResourceArchive writer(nullptr, 0, dir_.Path());
            writer.Open("data.grp");
            for (const char* name : {"shared.txt", "only_archived.txt", "archived.ini"})
                ASSERT_GE(writer.AddFile(dir_.File(std::string("pack/") + name).c_str()), 0);
        }
        std::filesystem::remove_all(dir_.File("pack"));
        dir_.Write("shared.txt", "from folder");
        dir_.Write("loose.txt", "loose");
        dir_.Write("empty.txt", "");
        // The wanted key sits under a section spelled with spaces and different case, with padding
        // around key and value. The lookup must trim and ignore case, and the Key in [Other] must
        // not count under Options.
        dir_.Write(
            "options.ini",
            "; comment\n[Other]\nKey=wrong\n[ options ]\n  Sound pan factor(0-100) =  40 \nQuoted=\"a b\"\n");
        // The folder override is set before the application opens data.grp by name.
        folder_.Set(dir_.Path());
        app_ = std::make_unique<GameApp>();
        ASSERT_EQ(app_->OpenDataArchive("data.grp"), S_OK);
        ASSERT_EQ(app_->GetDataArchive().GetCount(), 3);
    }

    AppTestFolder dir_;
    ProgramFolderOverride folder_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(GameAppFiles, ArchiveComesBeforeTheFolder) {
    struct Case {
        const char* name;
        const char* contents;  // null when missing
    } cases[] = {{"SHARED.TXT", "from archive"}, {"only_archived.txt", "archived"}, {"loose.txt", "loose"},
                 {"empty.txt", nullptr},         {"missing.txt", nullptr},          {nullptr, nullptr}};
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "null";
        // size starts at 99 so the check proves ReadWholeFile overwrites it, with 0 for a miss.
        uint32_t size = 99;
        std::vector<uint8_t> bytes = app_->ReadWholeFile(c.name, &size);
        EXPECT_EQ(AsString(bytes), c.contents ? c.contents : "") << label;
        EXPECT_EQ(size, bytes.size()) << label;
        // A null name goes only to ReadWholeFile, never to OpenFile.
        if (!c.name) continue;
        FILE* f = app_->OpenFile(c.name, "rb", 0);
        if (c.contents) {
            ASSERT_NE(f, nullptr) << label;
            // Only the first strlen bytes are compared. With a last argument of 0, the stream is
            // not checked for ending at the entry.
            EXPECT_EQ(ReadAll(f).substr(0, std::strlen(c.contents)), c.contents) << label;
        }
        if (f) app_->CloseFile(f);
    }
}

TEST_F(GameAppFiles, ReadFileIfPresentAnswersLikeExistsThenRead) {
    struct Case {
        const char* name;
        bool present;
        const char* contents;
    } cases[] = {{"Only_Archived.txt", true, "archived"},
                 {"shared.txt", true, "from archive"},
                 {"LOOSE.TXT", true, "loose"},
                 {"empty.txt", true, ""},
                 {"missing.txt", false, ""},
                 {"..\\shared.txt", false, ""},
                 {"../loose.txt", false, ""},
                 {"", false, ""},
                 {nullptr, false, ""}};
    // Names that step up with .., in either slash style, and the empty or null name all count as
    // absent, even where a file of that name exists.
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "null";
        // The vector starts non-empty so the check shows a miss clears it.
        std::vector<uint8_t> bytes = {'s', 't', 'a', 'l', 'e'};
        EXPECT_EQ(app_->ReadFileIfPresent(c.name, &bytes), c.present) << label;
        EXPECT_EQ(AsString(bytes), c.contents) << label;
        EXPECT_EQ(app_->FileExists(c.name) != 0, c.present) << label;
        EXPECT_EQ(bytes, app_->ReadWholeFile(c.name)) << label;
        // A null output vector still reports whether the file is present.
        EXPECT_EQ(app_->ReadFileIfPresent(c.name, nullptr), c.present) << label;
    }
    // An archived file read this way leaves no temporary copy behind.
    for (const std::string& name : dir_.List()) EXPECT_NE(name.rfind("ru", 0), 0u) << name;
}

TEST_F(GameAppFiles, WritesLandInTheFolderWhileReadsKeepTheArchive) {
    // Writing shared.txt replaces the loose copy, while reads still take the archive's entry.
    FILE* f = app_->OpenFile("shared.txt", "wb", 0);
    ASSERT_NE(f, nullptr);
    fputs("written", f);
    app_->CloseFile(f);
    EXPECT_EQ(AsString(dir_.Read("shared.txt")), "written");
    EXPECT_EQ(AsString(app_->ReadWholeFile("shared.txt")), "from archive");
}

TEST_F(GameAppFiles, WholeFileStreamsEndWithTheEntry) {
    // A last argument of 1 gives a stream that ends where the archived entry ends.
    FILE* f = app_->OpenFile("only_archived.txt", "rb", 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), "archived");
    app_->CloseFile(f);
    // The temporary copy is gone once the stream is closed.
    for (const std::string& name : dir_.List()) EXPECT_NE(name.rfind("ru", 0), 0u) << name;
}

TEST_F(GameAppFiles, ResolvePathGivesATemporaryCopyUntilRelease) {
    // The copy lives in the program folder under an "ru" prefix until ReleaseArchiveTemps. A loose
    // file resolves to its own path, with no copy made.
    std::string copy = app_->ResolvePath("only_archived.txt");
    EXPECT_EQ(copy.rfind(dir_.Path() + "/ru", 0), 0u) << copy;
    EXPECT_TRUE(std::filesystem::exists(copy));
    app_->ReleaseArchiveTemps();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(app_->ResolvePath("loose.txt"), dir_.File("loose.txt"));
}

// Counts the files (not folders) opened in the watched folders while it lives.
class FileOpenWatch {
public:
    // Watches each folder for IN_OPEN through inotify, which does not reach into subfolders, so
    // Sub is passed separately. A failed init leaves fd_ negative and Works false.
    explicit FileOpenWatch(const std::vector<std::string>& folders) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        for (const std::string& folder : folders) inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
    }
    ~FileOpenWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool Works() const { return fd_ >= 0; }
    // The names of the files opened since the last call.
    std::vector<std::string> TakeOpenedFiles() {
        std::vector<std::string> names;
        // Events are read in place through a cast, so the buffer is aligned for inotify_event.
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        // The descriptor is nonblocking, so read returns -1 once the queue is empty, and the loop
        // ends.
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Opens of folders, such as listing reads, carry IN_ISDIR or no name, and are
                // skipped.
                if (!(event->mask & IN_ISDIR) && event->len > 0) names.emplace_back(event->name);
                // Each record is the fixed header plus len bytes of padded name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_ = -1;
};

TEST_F(GameAppFiles, FileExistsLooksEverywhereWithoutOpeningAFile) {
    std::filesystem::create_directory(dir_.File("Sub"));
    dir_.Write("Sub/Inner.BMP", "x");
    FileOpenWatch watch({dir_.Path(), dir_.File("Sub")});
    ASSERT_TRUE(watch.Works());
    struct Case {
        const char* name;
        int exists;
    } cases[] = {{"ONLY_ARCHIVED.TXT", 1},
                 {"loose.txt", 1},
                 {"LOOSE.TXT", 1},
                 {"empty.txt", 1},
                 {"sub\\inner.bmp", 1},
                 {"SUB/INNER.BMP", 1},
                 {"sub/missing.bmp", 0},
                 {"missing.txt", 0},
                 {"missing/loose.txt", 0},
                 {"", 0},
                 {nullptr, 0}};
    // Asked twice: the first time reads the folders' listings, the second answers from them.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(app_->FileExists(c.name), c.exists) << (c.name ? c.name : "null") << " round " << round;
        }
    }
    // No file was opened in either round, not even data.grp. Existence therefore comes from folder
    // listings and the archive already open.
    EXPECT_EQ(watch.TakeOpenedFiles(), std::vector<std::string>{});
}

// The program folder is a subfolder, so secret.txt one level up is reachable only by escaping it.
// Absolute paths and a drive-letter path must fail as well.
TEST(GameAppFileNames, NamesLeadingOutOfTheProgramFolderReachNothing) {
    AppTestFolder dir;
    std::filesystem::create_directory(dir.File("game"));
    dir.Write("secret.txt", "outside");
    ProgramFolderOverride folder;
    folder.Set(dir.File("game"));
    GameApp app;
    const std::string names[] = {"..\\secret.txt", "../SECRET.TXT", "./../secret.txt", dir.File("secret.txt"),
                                 "c:\\secret.txt"};
    for (const std::string& name : names) {
        EXPECT_TRUE(app.ReadWholeFile(name.c_str()).empty()) << name;
        EXPECT_EQ(app.FileExists(name.c_str()), 0) << name;
        FILE* read = app.OpenFile(name.c_str(), "rb", 0);
        EXPECT_EQ(read, nullptr) << name;
        if (read) app.CloseFile(read);
    }
    FILE* written = app.OpenFile("..\\made.txt", "wb", 0);
    EXPECT_EQ(written, nullptr);
    if (written) app.CloseFile(written);
    // Neither the write attempt nor any read changed anything outside the program folder.
    EXPECT_FALSE(std::filesystem::exists(dir.File("made.txt")));
    EXPECT_EQ(AsString(dir.Read("secret.txt")), "outside");
}

TEST_F(GameAppFiles, IniValuesAreTrimmedAndSharedBetweenCalls) {
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"options.ini", "Options", "sound pan factor(0-100)", "40"},
        {"OPTIONS.INI", "OPTIONS", "Quoted", "a b"},
        {"options.ini", "Options", "Key", ""},
        {"options.ini", "Missing", "Key", ""},
        {"missing.ini", "Options", "Key", ""},
        {nullptr, "Options", "Key", ""},
        {"archived.ini", "Options", "Text type index", "2"},
    };
    for (const Case& c : cases) {
        // Every miss, including a missing file or a null file name, answers an empty string, never
        // null.
        const char* value = app_->ReadIniString(c.file, c.section, c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, c.value) << (c.file ? c.file : "null") << " " << c.key;
    }
    const char* first = app_->ReadIniString("options.ini", "Options", "Quoted");
    app_->ReadIniString("options.ini", "Options", "Sound pan factor(0-100)");
    // The returned pointer refers to storage the next lookup overwrites, so first now reads 40.
    EXPECT_STREQ(first, "40");
}

TEST_F(GameAppFiles, OtherPartsReadThroughTheApplication) {
    std::vector<uint8_t> bytes;
    // ReadSoundFile finds an archived file regardless of case, but answers false for an empty
    // file.
    ASSERT_TRUE(ReadSoundFile("ONLY_ARCHIVED.TXT", &bytes));
    EXPECT_EQ(AsString(bytes), "archived");
    EXPECT_FALSE(ReadSoundFile("empty.txt", &bytes));
    // The data hooks read through the application too, giving nullopt for a missing file.
    std::optional<std::vector<uint8_t>> data = GetDataHooks().readFile("shared.txt");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(AsString(*data), "from archive");
    EXPECT_FALSE(GetDataHooks().readFile("missing.txt").has_value());
    // A local file streams from its own path; an archived one from a copy that is gone after release.
    EXPECT_EQ(ResolveSoundPath("loose.txt"), dir_.File("loose.txt"));
    std::string copy = ResolveSoundPath("only_archived.txt");
    EXPECT_EQ(copy.rfind(dir_.Path() + "/ru", 0), 0u) << copy;
    app_->ReleaseArchiveTemps();
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(GameAppFiles, TextTableLoadsFromTheArchiveOrStaysEmpty) {
    TextListEntry entry;
    entry.id = 7;
    entry.text = "LOADING";
    const TextListEntry* entries[] = {&entry};
    // The table is written as a loose file in the program folder.
    dir_.Write("text_list.dat", TextTable::Write(entries));
    EXPECT_EQ(app_->LoadTextTable("text_list.dat"), S_OK);
    EXPECT_STREQ(app_->GetText(7), "LOADING");
    // Loading a missing table still returns S_OK but empties the table, so id 7 is gone.
    EXPECT_EQ(app_->LoadTextTable("no_such_file.dat"), S_OK);
    EXPECT_EQ(app_->GetText(7), nullptr);
}

}  // namespace
