// What a start finds in the program folder: without the files it needs (data.grp missing or damaged and
// nothing beside it), or with one of them there but not reading, it says which and where and ends; with them
// beside the program it starts without data.grp; and the temporary files of writes cut off by an earlier run
// are gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/resource_archive.h"
#include "e2e_fixture.h"
#include "said_to_player.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

enum class ArchiveDamage { kMissing, kCut10, kCut50, kCut99, kDirectoryDamaged };

struct ArchiveCase {
    const char* label;
    ArchiveDamage damage;
    const char* archiveState;  // what the message says of data.grp
};

constexpr ArchiveCase kArchiveCases[] = {
    {"Missing", ArchiveDamage::kMissing, "data.grp is missing"},
    {"CutAt10Percent", ArchiveDamage::kCut10, "data.grp is damaged"},
    {"CutAt50Percent", ArchiveDamage::kCut50, "data.grp is damaged"},
    {"CutAt99Percent", ArchiveDamage::kCut99, "data.grp is damaged"},
    {"DirectoryDamaged", ArchiveDamage::kDirectoryDamaged, "data.grp is damaged"},
};

class StartFilesTest : public e2e::GameE2ETest {
protected:
    fs::path Home() const { return fs::path(home_->Path()); }
    // Rewrites data.grp in place for one damage kind, then calls os::ForgetListings, as every
    // helper here does after changing the folder and before the game looks at it. kMissing removes
    // the file and returns before any read, because fs::file_size throws on a path that does not
    // exist.
    void Damage(ArchiveDamage damage) {
        const fs::path archive = Home() / "data.grp";
        if (damage == ArchiveDamage::kMissing) {
            fs::remove(archive);
            return;
        }
        // The whole archive is read into memory. The ifstream is a temporary, so it is closed at
        // the end of the statement, before the ofstream below reopens the same path with trunc.
        std::vector<char> bytes(static_cast<size_t>(fs::file_size(archive)));
        std::ifstream(archive, std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Nine bytes or more are needed because the directory case reads the header's bytes 4 to
        // 7. As in any gtest helper returning void, a failure here returns from Damage alone and
        // leaves data.grp unchanged.
        ASSERT_GT(bytes.size(), 8u);
        switch (damage) {
            case ArchiveDamage::kCut10:
                // Integer division: a 1000-byte archive keeps 100 bytes.
                bytes.resize(bytes.size() / 10);
                break;
            case ArchiveDamage::kCut50:
                // A 1000-byte archive keeps 500 bytes.
                bytes.resize(bytes.size() / 2);
                break;
            case ArchiveDamage::kCut99:
                // Multiplying before dividing keeps small sizes from collapsing. A 150-byte
                // archive keeps 150*99/100 = 148 bytes, where 150/100*99 would keep only 99.
                bytes.resize(bytes.size() * 99 / 100);
                break;
            case ArchiveDamage::kDirectoryDamaged: {
                // The directory follows the data area, whose size is the header's second word.
                const uint32_t dataSize = static_cast<uint8_t>(bytes[4]) |
                                          static_cast<uint8_t>(bytes[5]) << 8 |
                                          static_cast<uint8_t>(bytes[6]) << 16 |
                                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[7])) << 24;
                // The data area must end inside the file, or the fill range below would be empty
                // or begin past the end.
                ASSERT_LT(8u + dataSize, bytes.size());
                // Every byte from the directory's start to the end of the file becomes 0xFF. The
                // length is unchanged, so only the directory's contents are damaged. For example,
                // header bytes 4 to 7 of 10 00 00 00 give dataSize 16, so bytes 24 onward are
                // overwritten.
                std::fill(bytes.begin() + 8 + dataSize, bytes.end(), static_cast<char>(0xFF));
                break;
            }
            // kMissing has already returned above. It is listed so the switch names every
            // enumerator.
            case ArchiveDamage::kMissing:
                break;
        }
        // trunc makes the file shrink to the cut length rather than keeping the old tail bytes
        // past it.
        std::ofstream(archive, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        os::ForgetListings();
    }
    // Every file of data.grp written beside the program under its own name, then data.grp removed.
    void UnpackArchive() {
        {
            // The archive lives in this inner block, so it is destroyed before data.grp is removed
            // below.
            ResourceArchive archive("data.grp", 0, home_->Path());
            ASSERT_GT(archive.GetCount(), 0);
            for (int i = 0; i < archive.GetCount(); ++i) {
                std::string name = archive.GetEntry(i)->name;
                // Entry names use backslashes as separators. Turning them into '/' makes
                // subfolders real folders, so "a\\b.png" is written to Home()/a/b.png.
                std::replace(name.begin(), name.end(), '\\', '/');
                std::vector<uint8_t> bytes;
                ASSERT_TRUE(archive.ReadEntryAt(i, bytes)) << name;
                // For an entry at the top level the parent is Home() itself, which already exists,
                // so this does nothing.
                fs::create_directories((Home() / name).parent_path());
                std::ofstream(Home() / name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
            }
        }
        fs::remove(Home() / "data.grp");
        os::ForgetListings();
    }
    // The message boxes of a Create.
    std::vector<std::string> CreateAndCollectMessages(HRESULT expected) {
        std::vector<std::string> messages;
        // The handler captures messages by reference and checks every box's title. It is reset to
        // nullptr below, before messages goes out of scope, so no later box can write into a
        // destroyed vector.
        os::SetMessageBoxHandler([&](const std::string& title, const std::string& text) {
            EXPECT_EQ(title, "Quindle");
            messages.push_back(text);
        });
        // EXPECT rather than ASSERT, so a wrong result still reaches the line that clears the
        // handler.
        EXPECT_EQ(app_->Create(), expected);
        os::SetMessageBoxHandler(nullptr);
        return messages;
    }
};

class DamagedArchiveTest : public StartFilesTest, public ::testing::WithParamInterface<ArchiveCase> {};

// However data.grp is broken, the start must show exactly one box. That box names all seven start
// files, the program folder and the archive's state, and the start leaves no window.
TEST_P(DamagedArchiveTest, WithNothingBesideItTheGameSaysWhichFilesAreMissingWhereAndEnds) {
    Damage(GetParam().damage);
    const std::vector<std::string> messages = CreateAndCollectMessages(E_FAIL);
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0];
    for (const char* file : {"text_list.dat", "font05.dat", "font04.dat", "font06.dat", "font08.dat",
                             "font09.dat", "back01.jpg"})
        EXPECT_THAT(text, HasSubstr(file));
    EXPECT_THAT(text, HasSubstr(home_->Path()));
    EXPECT_THAT(text, HasSubstr(GetParam().archiveState));
    EXPECT_EQ(app_->GetWindow(), nullptr);
    EXPECT_FALSE(fs::exists(Home() / "settings.dat")) << "a failed start writes no settings";
}

// The name generator turns each label into the test's suffix, such as
// Archives/DamagedArchiveTest.….
INSTANTIATE_TEST_SUITE_P(Archives, DamagedArchiveTest, ::testing::ValuesIn(kArchiveCases),
                         [](const ::testing::TestParamInfo<ArchiveCase>& c) {
                             return std::string(c.param.label);
                         });

// After unpacking, only font08.dat is removed. The message must name that file alone, which the
// absent font05.dat confirms: the list is built from what is missing, not a fixed list of every
// start file.
TEST_F(StartFilesTest, OneMissingFileIsNamedAlone) {
    UnpackArchive();
    fs::remove(Home() / "font08.dat");
    os::ForgetListings();
    const std::vector<std::string> messages = CreateAndCollectMessages(E_FAIL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("font08.dat is found neither in data.grp nor in the program folder"));
    EXPECT_THAT(messages[0], ::testing::Not(HasSubstr("font05.dat")));
}

// A start file beside the program that is there but does not read.
enum class FileDamage { kEmpty, kCutShort, kFolder, kGarbage, kUnreadable };

// For the font pictures, file and named differ. Damaging FONT09_mm00.PNG must be reported as
// font09.dat together with its picture, written as FONT09.PNG.
struct UnreadableCase {
    const char* label;
    const char* file;
    FileDamage damage;
    const char* named;  // how the message names it
};

constexpr UnreadableCase kUnreadableCases[] = {
    {"EmptyTexts", "text_list.dat", FileDamage::kEmpty, "text_list.dat"},
    {"TextsCutShort", "text_list.dat", FileDamage::kCutShort, "text_list.dat"},
    {"TextsAFolder", "text_list.dat", FileDamage::kFolder, "text_list.dat"},
    {"UnreadableTexts", "text_list.dat", FileDamage::kUnreadable, "text_list.dat"},
    {"EmptyFont", "font08.dat", FileDamage::kEmpty, "font08.dat"},
    {"FontAFolder", "font06.dat", FileDamage::kFolder, "font06.dat"},
    {"FontPictureGarbage", "FONT09_mm00.PNG", FileDamage::kGarbage, "font09.dat (its picture FONT09.PNG)"},
    {"UnreadableFontPicture", "FONT04_mm00.PNG", FileDamage::kUnreadable,
     "font04.dat (its picture FONT04.PNG)"},
    {"BackgroundCutShort", "back01.jpg", FileDamage::kCutShort, "back01.jpg"},
    {"BackgroundGarbage", "back01.jpg", FileDamage::kGarbage, "back01.jpg"},
};

class UnreadableStartFileTest : public StartFilesTest,
                                public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStartFileTest, TheGameSaysWhichFileDoesNotReadAndEnds) {
    const UnreadableCase& c = GetParam();
    UnpackArchive();
    const fs::path file = Home() / c.file;
    // The file must exist after unpacking, or damaging it tests nothing; fs::resize_file would
    // also throw on a missing path.
    ASSERT_TRUE(fs::exists(file));
    switch (c.damage) {
        case FileDamage::kEmpty:
            fs::resize_file(file, 0);
            break;
        case FileDamage::kCutShort:
            // Seven bytes are kept, so the file is still there but ends early. A 5000-byte picture
            // becomes 7 bytes.
            fs::resize_file(file, 7);
            break;
        case FileDamage::kFolder:
            // Removing the file and creating a folder of the same name leaves the path existing
            // but not as a regular file.
            fs::remove(file);
            fs::create_directory(file);
            break;
        case FileDamage::kGarbage: {
            std::string bytes(static_cast<size_t>(fs::file_size(file)), '\0');
            // The new bytes are i*7+3 truncated to a byte: 3, 10, 17, … with i=37 giving
            // 262-256=6. The length is unchanged, so only the contents fail to parse.
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
            // Inserting a std::string writes all of its size() bytes, including the zero bytes the
            // pattern produces.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            break;
        }
        case FileDamage::kUnreadable:
            // A link that leads through a regular file: there, but no user (root included) can open it.
            PutLinkThroughARegularFile(Home(), file);
            break;
    }
    os::ForgetListings();

    const std::vector<std::string> messages = CreateAndCollectMessages(E_FAIL);
    ASSERT_EQ(messages.size(), 1u);
    // Each case's named text sits between the fixed prefix and " does not read", so the whole
    // phrase is matched in one substring.
    EXPECT_THAT(messages[0], HasSubstr(std::string("The game cannot start: ") + c.named + " does not read"));
    EXPECT_THAT(messages[0], HasSubstr(home_->Path()));
    EXPECT_EQ(app_->GetWindow(), nullptr);
    EXPECT_FALSE(fs::exists(Home() / "settings.dat")) << "a failed start writes no settings";
}

INSTANTIATE_TEST_SUITE_P(StartFiles, UnreadableStartFileTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& c) {
                             return std::string(c.param.label);
                         });

TEST_F(StartFilesTest, WithoutDataGrpButTheFilesBesideTheProgramTheGameStarts) {
    UnpackArchive();
    EXPECT_TRUE(CreateAndCollectMessages(S_OK).empty());
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    // With data.grp removed and no box shown, reaching the loop's end state with the data loaded
    // shows that every start file was read from the folder.
    EXPECT_EQ(game_->IsDataLoaded(), 1);
}

// The players' file as the game finds it at the start, and what the player is told then, once, all the run
// through: a folder in its place is said as one and left as it is; a damaged file with every name for its
// copy taken is said as damaged, and the save at closing fails for the same reason without a second box.
TEST_F(StartFilesTest, APlayersFileThatCannotBeReadOrKeptIsSaidOnceAtTheStartAndLeftAsItIs) {
    const std::string damaged = e2e::SettingsWithPlayerAt(100);  // a level the game's lists never reach
    // what labels the trace, folder picks which setup is built, and said is the text expected
    // after the path in the single box.
    const struct {
        const char* what;
        bool folder;
        const char* said;  // after "The players' file PATH"
    } cases[] = {
        {"a folder", true,
         " is a folder, not a file. It is left as it is, and this run's progress is not saved over it."},
        {"damaged, every copy name taken", false,
         " was damaged. Every name for a copy beside it is taken: settings.dat.bak, settings.dat.2.bak, "
         "settings.dat.3.bak, settings.dat.4.bak and settings.dat.5.bak. Moving one of those files out of the "
         "folder frees its name for the copy. Until then it is left as it is and not saved over. No player could "
         "be read back from it."},
    };
    // TearDown and SetUp run again before every case, so each case starts from what the fixture
    // sets up rather than from what the previous case left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string settings = (Home() / "settings.dat").string();
        if (c.folder) {
            // A folder holding one file takes the name settings.dat, so the check at the end can
            // show its contents were not touched.
            fs::create_directory(settings);
            home_->Put("settings.dat/inside", "a file of the player's");
        } else {
            home_->Put("settings.dat", damaged);
            // Every copy name is filled with other content. The game therefore has nowhere to put
            // a copy, and each of those files must keep "an older copy".
            for (const std::string& name : KeptCopyNames("settings.dat")) home_->Put(name, "an older copy");
        }
        os::ForgetListings();

        // said gathers the boxes shown and the standard error written from here until the end of
        // the case.
        SaidToPlayer said;
        // Create still returns 0: a bad players' file does not stop the start.
        ASSERT_EQ(app_->Create(), 0);
        ASSERT_EQ(said.Boxes().size(), 1u) << "said as the game starts";
        EXPECT_EQ(said.Boxes()[0], "The players' file " + settings + c.said);
        while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
        Settle();
        PushWindowClose();
        // Run must return 0 once the close queued just before it is handled, even though the save
        // at closing fails.
        EXPECT_EQ(app_->Run(), 0);
        EXPECT_EQ(said.Boxes().size(), 1u) << "the save at closing says it again only on standard error";
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(settings));
            EXPECT_EQ(home_->Get("settings.dat/inside"), "a file of the player's");
            // No copy is made beside a folder.
            EXPECT_FALSE(fs::exists(Home() / "settings.dat.bak"));
        } else {
            EXPECT_EQ(home_->Get("settings.dat"), damaged);
            for (const std::string& name : KeptCopyNames("settings.dat"))
                EXPECT_EQ(home_->Get(name), "an older copy");
        }
        const std::string& err = said.StandardError();
        // The failed closing save is reported only on standard error, and it must not promise a
        // later save.
        EXPECT_THAT(err, HasSubstr("; the game closes without this save."));
        EXPECT_THAT(err, ::testing::Not(HasSubstr("next save")));
    }
}

// Removed are names made of ".tmp_write_" and exactly six letters or digits, whether in the folder
// or in saves. Each kept name breaks that form in one way: three or seven characters, no leading
// dot, a hyphen, an extension, or an unrelated name.
TEST_F(StartFilesTest, TheTemporaryFilesOfCutOffWritesAreGoneAfterAStartAndNothingElse) {
    fs::create_directories(Home() / "saves");
    const std::vector<std::string> stale = {".tmp_write_Ab12Z9", "saves/.tmp_write_000000",
                                            "saves/.tmp_write_zzzzzz"};
    const std::vector<std::string> kept = {
        ".tmp_write_abc",       ".tmp_write_abcdefg",          "tmp_write_abcdef", ".tmp_write_ab-def",
        "saves/ann_free_0.qvn", "saves/.tmp_write_abcdef.qvn", "notes.txt"};
    // Both lists are created the same way, as small files, so only the name decides what Create
    // removes.
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) std::ofstream(Home() / name) << "bytes";
    // This folder's name fits the removed form, so it checks that only files are removed.
    fs::create_directories(Home() / ".tmp_write_dir123");
    os::ForgetListings();

    // Only Create runs, with no frames, so the cleanup must happen during Create itself.
    ASSERT_EQ(app_->Create(), 0);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(Home() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(Home() / name)) << name;
    EXPECT_TRUE(fs::is_directory(Home() / ".tmp_write_dir123")) << "a folder is never removed";
}

}  // namespace
