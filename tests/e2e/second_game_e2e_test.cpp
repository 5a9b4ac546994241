// Two games on one program folder: the second start says in its box and on standard error that the game is
// already running from that folder, reads and writes nothing there, and fails (the program then ends with
// 1); the first game goes on and keeps its players, also in the settings.dat it writes as it closes. Where no
// lock can be taken, the game says once why, leaves what stands in the lock file's place as it is, and runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "platform/folder_lock.h"
#include "said_to_player.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameE2ETest;
using ::testing::HasSubstr;

// Every file and folder under `folder`, with the bytes of each file.
std::map<std::string, std::string> Contents(const TempFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
        const std::string name = fs::relative(entry.path(), folder.Path()).string();
        contents[name] = entry.is_regular_file() ? folder.Get(name) : "(folder)";
    }
    return contents;
}

std::vector<std::string> PlayerNames(const std::string& settings) {
    PlayerData players;
    players.ReadSettings(reinterpret_cast<const uint8_t*>(settings.data()), settings.size(), nullptr);
    std::vector<std::string> names;
    for (int32_t i = 0; i < players.GetPlayerCount(); ++i) names.push_back(players.GetPlayer(i)->name_);
    return names;
}

class SecondGameE2ETest : public GameE2ETest {
protected:
    std::string NoLockMessage(const std::string& why) const {
        return "The game cannot make sure that it is the only one running from the folder " + home_->Path() +
               ": game.lock there " + why +
               ". Two games running from one folder at once can undo each other's saves; this one goes on.";
    }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(SecondGameE2ETest, ASecondGameOnTheFolderSaysSoAndWritesNothingAndTheFirstKeepsItsPlayers) {
    home_->Put("settings.dat", e2e::SettingsWithPlayerAt(0));
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    const std::map<std::string, std::string> before = Contents(*home_);
    ASSERT_EQ(PlayerNames(before.at("settings.dat")), std::vector<std::string>{"Ann"});

    {
        SaidToPlayer said;
        GameApp second;
        EXPECT_EQ(second.Create(), E_FAIL);
        ASSERT_EQ(said.Boxes().size(), 1u);
        EXPECT_EQ(said.Boxes()[0], "The game is already running from the folder " + home_->Path() +
                                       ". Only one game at a time can keep the players and shops there, so this "
                                       "one closes without changing anything.");
        EXPECT_THAT(said.StandardError(), HasSubstr("Quindle: " + said.Boxes()[0] + "\n"));
    }
    EXPECT_EQ(Contents(*home_), before) << "the second game wrote nothing, its lock file included";

    // The first goes on: a player joins, and the window is closed.
    runtime_->GetPlayerData().AddPlayer("Bob");
    Settle();
    PushWindowClose();
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(PlayerNames(home_->Get("settings.dat")), (std::vector<std::string>{"Ann", "Bob"}));
}

// With game.lock a link (here to a file of the folder) the game cannot lock the folder: it says so once, in its
// box and on standard error, and starts; the link and the file it leads to stay as they were. A second game
// then says the same and goes on too: the player has been told.
TEST_F(SecondGameE2ETest, WithTheLockFileALinkTheGameSaysOnceThatItCannotLockAndRuns) {
    home_->Put("elsewhere.lock", "another file");
    fs::create_symlink("elsewhere.lock", *home_ / "game.lock");
    {
        SaidToPlayer said;
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_EQ(said.Boxes(), std::vector<std::string>{NoLockMessage("is a symbolic link, and it is left as it is")});
        EXPECT_EQ(Count(said.StandardError(), "Quindle: " + said.Boxes()[0] + "\n"), 1u);
    }
    EXPECT_TRUE(fs::is_symlink(*home_ / "game.lock"));
    EXPECT_EQ(fs::read_symlink(*home_ / "game.lock"), "elsewhere.lock");
    EXPECT_EQ(home_->Get("elsewhere.lock"), "another file");

    SaidToPlayer said;
    GameApp second;
    second.Create();
    ASSERT_FALSE(said.Boxes().empty());
    EXPECT_EQ(said.Boxes()[0], NoLockMessage("is a symbolic link, and it is left as it is"));
}

// Each thing that keeps the lock from being taken is said as what it is, or with the system's reason, in
// exactly one box, and the start goes on past the lock.
TEST_F(SecondGameE2ETest, EachThingInTheLockFilesPlaceIsSaidOnceAsWhatItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> put;
        std::string why;
        fs::file_type leftAs;
    };
    const std::vector<Case> cases = {
        {"a dangling link", [](const std::string& lock) { fs::create_symlink("nowhere", lock); },
         "is a symbolic link, and it is left as it is", fs::file_type::symlink},
        {"a folder", [](const std::string& lock) { fs::create_directory(lock); },
         "is a folder, and it is left as it is", fs::file_type::directory},
        {"a named pipe", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
         "is a named pipe, and it is left as it is", fs::file_type::fifo},
        {"a file system without locks", [](const std::string&) { os::FailFolderLocksForTest(ENOLCK); },
         "cannot be locked: No locks available", fs::file_type::regular},
    };
    const std::string lock = *home_ / "game.lock";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(lock);
        c.put(lock);
        SaidToPlayer said;
        {
            GameApp app;
            app.Create();
        }
        os::FailFolderLocksForTest(0);
        ASSERT_EQ(said.Boxes().size(), 1u);
        EXPECT_EQ(said.Boxes()[0], NoLockMessage(c.why));
        EXPECT_EQ(fs::symlink_status(lock).type(), c.leftAs);
        EXPECT_TRUE(fs::is_directory(*home_ / "saves")) << "the start went on past the lock";
        EXPECT_FALSE(fs::exists(*home_ / "nowhere"));
    }
}

}  // namespace
