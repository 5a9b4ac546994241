// Two games on one program folder: the second start says in its box and on standard error that the game is
// already running from that folder, reads and writes nothing there, and fails (the program then ends with
// 1); the first game goes on and keeps its players, also in the settings.dat it writes as it closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_fixture.h"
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

class SecondGameE2ETest : public GameE2ETest {};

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

}  // namespace
