// Every way the game reads (or writes) a file by its path, with a named pipe in the file's place: each is refused at
// once, as if the file could not be opened, and the same read of a regular file there still works. The
// suite runs under a time limit (its name starts with "Hostile"), so a read that waits for the pipe's writer
// fails instead of hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "audio/file_access.h"
#include "audio/sound_test_support.h"
#include "base/log.h"
#include "base/resource_archive.h"
#include "game/data_hooks.h"
#include "platform/image/image.h"
#include "platform/mp3/mp3_encoder.h"
#include "platform/mp3/mp3_player.h"
#include "platform/os.h"
#include "program_folder_override.h"

namespace {

std::vector<uint8_t> Text() {
    const std::string text = "[Options]\nKey=value\n";
    return {text.begin(), text.end()};
}

std::vector<uint8_t> Picture() {
    return EncodeImage(Image::Blank(2, 2), ImageType::Bmp).value_or(std::vector<uint8_t>{});
}

std::vector<uint8_t> Tune() {
    const std::vector<int16_t> pcm = sound_test::Tone(4410, 1, 22050);
    return EncodeMp3(pcm.data(), 4410, 1, 22050, 64);
}

std::vector<uint8_t> Archive() {
    const std::vector<uint8_t> entry = Text();
    const ResourceArchive::PackedFile files[] = {{"entry.txt", entry}};
    return ResourceArchive::Pack(files).value_or(std::vector<uint8_t>{});
}

// What each read path is handed: the application (its archives empty) and the program folder.
struct Reader {
    GameApp& app;
    const AppTestFolder& folder;
};

bool ReadsWhole(Reader& r, const std::string& name) {
    return !r.app.ReadWholeFile(name.c_str()).empty();
}

bool OpensAsStream(Reader& r, const std::string& name, int wholeFile) {
    FILE* stream = r.app.OpenFile(name.c_str(), "rb", wholeFile);
    if (!stream) return false;
    const bool read = std::fgetc(stream) != EOF;
    r.app.CloseFile(stream);
    return read;
}

struct ReadPath {
    const char* what;
    const char* name;  // in the program folder
    std::vector<uint8_t> (*contents)();
    bool (*read)(Reader&, const std::string& name);
};

const ReadPath kReadPaths[] = {
    {"a sound through the plain reader", "click.wav", Text,
     [](Reader&, const std::string& name) {
         std::vector<uint8_t> bytes;
         return ReadSoundFile(name.c_str(), &bytes) && !bytes.empty();
     }},
    {"music found by the plain resolver", "theme.mp3", Tune,
     [](Reader&, const std::string& name) { return !ResolveSoundPath(name.c_str()).empty(); }},
    {"music opened by its player", "theme.mp3", Tune,
     [](Reader& r, const std::string& name) { return Mp3Player(nullptr).Open(r.folder.File(name)); }},
    {"a file the game opens by name", "notes.txt", Text,
     [](Reader& r, const std::string& name) { return OpensAsStream(r, name, 0); }},
    {"a file the game opens whole by name", "notes.txt", Text,
     [](Reader& r, const std::string& name) { return OpensAsStream(r, name, 1); }},
    {"a data file read whole", "table.dat", Text, ReadsWhole},
    {"a data file of the catalogue and players", "table.dat", Text,
     [](Reader&, const std::string& name) { return ReadProgramFile(name).has_value(); }},
    {"a picture", "LOGO.BMP", Picture,
     [](Reader& r, const std::string& name) { return r.app.LoadImage(name.c_str()) != nullptr; }},
    {"an ini value", "options.ini", Text,
     [](Reader& r, const std::string& name) {
         return os::GetPrivateProfileString("Options", "Key", "none", r.folder.File(name)) == "value";
     }},
    {"the resource archive's directory", "data.grp", Archive,
     [](Reader& r, const std::string& name) {
         return ResourceArchive(name.c_str(), 0, r.folder.Path()).GetCount() == 1;
     }},
    {"the resource archive kept open", "data.grp", Archive,
     [](Reader& r, const std::string& name) {
         return ResourceArchive(name.c_str(), 1, r.folder.Path()).GetCount() == 1;
     }},
};

class HostileReadPaths : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Set(dir_.Path());
        app_ = std::make_unique<GameApp>();
        // The sound code's own reader and resolver, not the application's.
        SetSoundFileReader(nullptr);
        SetSoundPathResolver(nullptr);
        SetSoundProgramFolder(dir_.Path());
    }
    void TearDown() override {
        app_.reset();
        SetSoundProgramFolder(".");
    }
    void PutPipe(const std::string& name) {
        std::filesystem::remove(dir_.File(name));
        ASSERT_EQ(mkfifo(dir_.File(name).c_str(), 0644), 0) << name;
        os::ForgetListings();
    }

    AppTestFolder dir_;
    ProgramFolderOverride folder_;
    std::unique_ptr<GameApp> app_;
};

}  // namespace

TEST_F(HostileReadPaths, ANamedPipeInAFilesPlaceIsRefusedAsAFileThatCannotBeOpened) {
    Reader reader{*app_, dir_};
    for (const ReadPath& path : kReadPaths) {
        const std::vector<uint8_t> contents = path.contents();
        ASSERT_FALSE(contents.empty()) << path.what;
        dir_.Write(path.name, contents);
        os::ForgetListings();
        EXPECT_TRUE(path.read(reader, path.name)) << path.what << ": a regular file";

        std::filesystem::remove(dir_.File(path.name));
        os::ForgetListings();
        EXPECT_FALSE(path.read(reader, path.name)) << path.what << ": nothing there";

        PutPipe(path.name);
        EXPECT_FALSE(path.read(reader, path.name)) << path.what << ": a named pipe";
        std::filesystem::remove(dir_.File(path.name));
    }
}

// An archive read while the game runs, whose file is then replaced by a named pipe: its entries are refused,
// not waited for.
TEST_F(HostileReadPaths, AnArchiveReplacedByANamedPipeGivesNoEntry) {
    dir_.Write("data.grp", Archive());
    os::ForgetListings();
    ResourceArchive archive("data.grp", 0, dir_.Path());
    ASSERT_EQ(archive.GetCount(), 1);
    FILE* before = archive.OpenEntry("entry.txt");
    ASSERT_NE(before, nullptr);
    std::fclose(before);

    PutPipe("data.grp");
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(archive.ReadEntryAt(0, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(archive.OpenEntry("entry.txt"), nullptr);
    EXPECT_EQ(archive.Extract("entry.txt", 1), "");
}

// The files the game writes by name: the log it appends to and a file opened for writing. A named pipe with
// no reader in such a file's place is refused at once (an open for writing would wait for a reader), and a
// regular file there is still written.
TEST_F(HostileReadPaths, ANamedPipeInTheLogsOrAWrittenFilesPlaceIsRefusedWithoutWaiting) {
    const struct {
        const char* what;
        const char* name;
        bool (*write)(Reader&, const std::string& name);
    } kWritePaths[] = {
        {"the log", "log.txt",
         [](Reader& r, const std::string& name) {
             Log log;
             const bool opened = log.Open(r.folder.File(name).c_str()) == 1;
             log.Close();
             return opened;
         }},
        {"a file the game writes by name", "notes.txt",
         [](Reader& r, const std::string& name) {
             FILE* stream = r.app.OpenFile(name.c_str(), "wb", 0);
             if (!stream) return false;
             const bool wrote = std::fputs("written", stream) >= 0;
             return r.app.CloseFile(stream) == S_OK && wrote;
         }},
        {"a file the game appends to by name", "notes.txt",
         [](Reader& r, const std::string& name) {
             FILE* stream = r.app.OpenFile(name.c_str(), "a", 0);
             if (!stream) return false;
             const bool wrote = std::fputs("written", stream) >= 0;
             return r.app.CloseFile(stream) == S_OK && wrote;
         }},
    };
    Reader reader{*app_, dir_};
    for (const auto& path : kWritePaths) {
        std::filesystem::remove(dir_.File(path.name));
        os::ForgetListings();
        EXPECT_TRUE(path.write(reader, path.name)) << path.what << ": a new file";
        EXPECT_GT(std::filesystem::file_size(dir_.File(path.name)), 0u) << path.what;

        PutPipe(path.name);
        EXPECT_FALSE(path.write(reader, path.name)) << path.what << ": a named pipe";
        EXPECT_TRUE(std::filesystem::is_fifo(dir_.File(path.name))) << path.what;
        std::filesystem::remove(dir_.File(path.name));
    }
}
