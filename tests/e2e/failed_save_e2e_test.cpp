// Saves that fail while the game runs, for root as for anyone: a disk with no room left (a file-size limit)
// or a regular file standing where the saves folder should be. Leaving a free-play shop through the in-game
// menu and closing the window in the street each say whose shop could not be saved where and why, in a message
// box whose line also reaches standard error; the game goes on (or closes, as asked), and the files already on
// disk stay whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "game/save_names.h"
#include "said_to_player.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameE2ETest;
using ::testing::HasSubstr;

// Writes past a few bytes fail while one of these lives, as on a full disk.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

enum class Failure { kDiskFull, kFileForSavesFolder };

struct FailureCase {
    const char* label;
    Failure failure;
    const char* why;     // the system's words the message gives
    const char* became;  // what became of the file, as the message says it
};

constexpr const char* kLeftAsItWas = "The file already there is left as it was";
constexpr FailureCase kFailures[] = {
    {"DiskFull", Failure::kDiskFull, "File too large", kLeftAsItWas},
    {"FileWhereTheSavesFolderShouldBe", Failure::kFileForSavesFolder, "Not a directory", "Nothing was written there"},
};
constexpr const char* kGoesOn = "; the game goes on.";
constexpr const char* kCloses = "; the game closes without this save.";

class FailedSaveE2ETest : public GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(0));
    }
    fs::path Home() const { return fs::path(home_->Path()); }
    std::vector<uint8_t> Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Click(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << panel << "/" << name;
        control->SimulateClick();
        Settle();
    }
    // From the main menu to a new free-play shop's street, which the start saves.
    void EnterFreePlay() {
        StartToMainMenu();
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
        Click("MainMenuPanel01", "Button03");
        Click("ReplayMenuPanel01", "Button02");
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartFreePlay});
        Click("StartFreePlayMenuPanel01", "Button01");
        for (int i = 0; i < 600 && !Stack().empty(); ++i) {
            if (Stack() == std::vector<int32_t>{kScreenEnableTabs}) Click("EnableTab2And3MenuPanel01", "Button01");
            ASSERT_EQ(Frame(), 0);
        }
        ASSERT_TRUE(Stack().empty());
        ASSERT_NE(game_->GetLevel(), nullptr);
        ASSERT_TRUE(fs::exists(Home() / kSave));
    }
    void ExpectShopNotSaved(const std::string& box, const char* why, const char* became, const char* after) const {
        EXPECT_EQ(box, "Ann's free-play shop could not be saved to " + (Home() / kSave).string() + ": " + why + ". " +
                           became + after);
    }

    const std::string kSave = FreePlaySavePath("Ann", 0);
};

class FailedMidGameSaveTest : public FailedSaveE2ETest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedMidGameSaveTest, LeavingTheShopSaysTheSaveFailedAndGoesOnToTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(EnterFreePlay());
    const std::vector<uint8_t> shop = Read(Home() / kSave);
    if (GetParam().failure == Failure::kFileForSavesFolder) {
        fs::rename(Home() / "saves", Home() / "saves moved");
        home_->Put("saves", "a regular file");
        os::ForgetListings();
    }

    SaidToPlayer said;
    game_->PushScreen(kScreenInGameMenu, nullptr);
    Settle();
    {
        std::unique_ptr<FileSizeLimit> full;
        if (GetParam().failure == Failure::kDiskFull) full = std::make_unique<FileSizeLimit>();
        Control("EndLevelMenuPanel01", "Button05")->SimulateClick();  // to the main menu
    }
    Settle();
    EXPECT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu}) << "the game goes on";
    ASSERT_EQ(said.Boxes().size(), 1u);
    ExpectShopNotSaved(said.Boxes()[0], GetParam().why, GetParam().became, kGoesOn);
    EXPECT_THAT(said.StandardError(), HasSubstr("Quindle: " + said.Boxes()[0]));
    if (GetParam().failure == Failure::kDiskFull) {
        EXPECT_EQ(Read(Home() / kSave), shop) << "the old shop is whole";
    } else {
        EXPECT_EQ(home_->Get("saves"), "a regular file");
        EXPECT_EQ(Read(Home() / "saves moved" / fs::path(kSave).filename()), shop);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedMidGameSaveTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& c) {
                             return std::string(c.param.label);
                         });

// Closing the window in the street saves the shop and the settings: on a full disk each says so, and that
// the game closes without it, the game ends as it would, and both files on disk are those of before.
TEST_F(FailedSaveE2ETest, ClosingTheGameOnAFullDiskSaysBothSavesFailedAndKeepsTheOldFiles) {
    ASSERT_NO_FATAL_FAILURE(EnterFreePlay());
    const std::vector<uint8_t> shop = Read(Home() / kSave);
    const std::vector<uint8_t> settings = Read(Home() / "settings.dat");
    ASSERT_FALSE(settings.empty());

    SaidToPlayer said;
    PushWindowClose();
    {
        FileSizeLimit full;
        EXPECT_EQ(app_->Run(), 0);
    }
    ASSERT_EQ(said.Boxes().size(), 2u);
    ExpectShopNotSaved(said.Boxes()[0], "File too large", kLeftAsItWas, kCloses);
    EXPECT_EQ(said.Boxes()[1], "The players' progress could not be saved to " + (Home() / "settings.dat").string() +
                                   ": File too large. " + kLeftAsItWas + kCloses);
    const std::string& err = said.StandardError();
    EXPECT_THAT(err, HasSubstr("Quindle: " + said.Boxes()[0]));
    EXPECT_THAT(err, HasSubstr("Quindle: " + said.Boxes()[1]));
    EXPECT_EQ(Read(Home() / kSave), shop);
    EXPECT_EQ(Read(Home() / "settings.dat"), settings);
}

}  // namespace
