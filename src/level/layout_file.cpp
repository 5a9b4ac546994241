// The level's side of the shop layout file: saving and reading its street and scenario, the player's saved
// shops, and applying the scenario and the tutorial's tuning steps to the level.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/file_problems.h"
#include "base/file_source.h"
#include "base/log.h"
#include "base/program_paths.h"
#include "base/services.h"
#include "game/character_type.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/settings_file.h"
#include "level/layout_codec.h"
#include "level/level.h"
#include "level/saved_layout.h"
#include "platform/os.h"
#include "world/floor_tile.h"
#include "world/tutorial_queue.h"

namespace {

constexpr const char* kLayoutExtension = ".qvn";

// The real path of a program-folder file for the player's eyes: where it is, or where it would be written.
std::string ShownPath(const std::string& name) {
    const std::optional<std::string> path = os::ResolveFile(name);
    return path ? *path : os::PathForWrite(name);
}

// The save that failed, in the player's words: what could not be saved where, why, and that the file
// already there is untouched. One message box and its line on standard error; one log line.
void SayShopNotSaved(const std::string& name, const std::string& why) {
    const std::string text = "Your shop could not be saved to " + ShownPath(name) + ": " + why +
                             ". The file already there is left as it was; the game goes on.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayer(text);
}

// Before a save replaces a file that does not read back whole, its bytes are kept beside it
// (KeepDamagedCopy), so a shop damaged on disk is never lost to the save that follows its reading. False,
// said to the player, when such a file could not be kept or is there but cannot be read: the save must then
// leave it as it is.
bool KeepDamagedFile(const std::string& target, const std::string& name) {
    const os::FileBytes old = os::ReadFileWithin(target, kMaxLayoutBytes);
    const bool tooLarge = old.refusal == os::ReadRefusal::kTooLarge;
    if (old.refusal != os::ReadRefusal::kNone && !tooLarge) {
        if (!os::ResolveFile(name)) return true;  // nothing there yet
        // A file that is there but cannot be read cannot be kept: it is left as it is.
        SayShopNotSaved(name, "the file already there cannot be read, so it cannot be kept first");
        return false;
    }
    if (!tooLarge && ReadBackLayout(old.bytes).fileWhole) return true;
    const KeptCopy copy = KeepDamagedCopy(name);
    if (copy.outcome == KeepOutcome::kCannotRead) {
        SayShopNotSaved(name, "the file already there cannot be read, so it cannot be kept first");
        return false;
    }
    if (!copy.Kept()) {
        SayShopNotSaved(name, "the file already there is damaged and no copy of it could be kept first");
        return false;
    }
    // A copy kept as the shop was read has been said already.
    if (copy.outcome == KeepOutcome::kKept) {
        const std::string line = name + " did not read back whole; it is kept as " + copy.name;
        if (g_log) g_log->WriteStringLine(line.c_str());
        SayOnStandardError(line);
    }
    return true;
}

// A saved shop that cannot be played, in the player's words: that it could not be read and why, where its
// copy is kept (or that it is left as it was and not saved over), and how the shop goes on.
void SayShopUnreadable(const char* path, const char* what, const std::optional<KeptCopy>& copy) {
    std::string text = std::string("Your saved shop could not be read: ") + ShownPath(path) + " " + what + ". ";
    text += copy ? "A copy of it is kept as " + ShownPath(copy->name) + ". "
                 : std::string("It is left as it was, and the shop is not saved over it. ");
    text += g_reviewMode ? "The shop is shown as it stood when the level began."
                         : "The shop starts afresh, with the money and customers it had when it was new.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayer(text);
}

// The level's own layout named by the game's data is not there: the street stays empty and is not saved.
void SayLayoutMissing(const char* path) {
    const std::string text = std::string("The street of this shop (") + path +
                             ") is missing from the game's data, so the shop opens empty and is not saved. "
                             "Installing the game again brings it back.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayer(text);
}

}  // namespace

const PlayerProfile* Level::CurrentPlayer() {
    const PlayerData* players = g_game ? g_game->GetPlayerData() : nullptr;
    return players ? players->GetCurrentPlayer() : nullptr;
}

// Writes the layout path: the whole file into memory, then to a temporary file renamed over the old
// one. 0, or E_FAIL with the old file kept as it was: when there is no path or no street to save (a street
// the reader would call damaged: one line on standard error), or when the write fails or the old file did
// not read back whole and could not be kept first (a message box and its line on standard error).
int32_t Level::SaveLayout() {
    ShopLayout layout;
    layout.columns = street_.columns;
    layout.rows = street_.rows;
    layout.records.reserve(street_.tiles.size());
    for (int32_t x = 0; x < street_.columns; ++x)
        for (int32_t y = 0; y < street_.rows; ++y) {
            const FloorTile* tile = TileAt(x, y);
            layout.records.push_back(tile ? tile->MakeLayoutRecord() : std::make_unique<FloorTileRecord>(x, y));
        }
    const std::vector<uint8_t> bytes = EncodeLayout(layout, scenario_);
    if (street_.layoutPath.empty()) return E_FAIL;
    // The game writes no file its own reader would refuse (an empty street, when the level's own layout is
    // missing from the data, which the start has said already).
    if (!ReadBackLayout(bytes).fileWhole) {
        SayOnStandardError("the shop has no street to save; " + street_.layoutPath + " is left as it was");
        return E_FAIL;
    }
    const std::string target = ProgramPathForWrite(street_.layoutPath);
    if (!KeepDamagedFile(target, street_.layoutPath)) return E_FAIL;
    std::string why;
    if (os::WriteFileAtomic(target, bytes, &why)) return 0;
    SayShopNotSaved(street_.layoutPath, why);
    return E_FAIL;
}

// Reads the file into the layout records, the grid size and the scenario; a file that is not there
// leaves everything as it was. A grid beyond the street's limits reads as a 0 x 0 street. Returns 0.
int32_t Level::LoadLayout(const char* path) {
    if (!path) return 0;
    std::vector<uint8_t> bytes;
    if (!GetServices().files->ReadFileIfPresent(path, &bytes)) return 0;
    return LoadLayoutBytes(path, bytes);
}

int32_t Level::LoadLayoutBytes(const char* path, std::span<const uint8_t> bytes) {
    street_.layoutPath = path;
    ShopLayout layout;
    DecodeLayout(bytes, &layout, &scenario_);
    street_.layoutRecords.clear();
    // A street the level cannot hold starts as an empty one, as a grid the file cannot describe does.
    if (layout.columns > kMaxStreetColumns || layout.rows > kMaxStreetRows) {
        SetGridSize(0, 0);
        return 0;
    }
    SetGridSize(layout.columns, layout.rows);
    street_.layoutRecords = std::move(layout.records);
    return 0;
}

int32_t LoadSavedLayout(Level& level, const char* path, const char* ownPath) {
    if (!path) return 0;
    const bool own = ownPath && std::string_view(ownPath) == path;
    // The level's own layout is a data file of the game: from its archives, or the program folder.
    if (own) {
        std::vector<uint8_t> bytes;
        if (!GetServices().files->ReadFileIfPresent(path, &bytes)) {
            SayLayoutMissing(path);
            return 0;
        }
        return level.LoadLayoutBytes(path, bytes);
    }
    // A saved shop is the player's file in the program folder, read only as far as a shop can reach.
    const std::optional<std::string> real = ResolveProgramFile(path);
    if (!real) return 0;
    const os::FileBytes read = os::ReadFileWithin(*real, kMaxLayoutBytes);
    const bool tooLarge = read.refusal == os::ReadRefusal::kTooLarge;
    // There but not to be opened (a pipe or a device in its place, its permissions): nothing of it can be
    // kept, so nothing is saved over it.
    if (read.refusal != os::ReadRefusal::kNone && !tooLarge) {
        if (!ownPath) return 0;
        SayShopUnreadable(path, "cannot be opened", std::nullopt);
        return LoadSavedLayout(level, ownPath, ownPath);
    }
    const LayoutReadBack back = tooLarge ? LayoutReadBack{} : ReadBackLayout(read.bytes);
    if (!tooLarge && (!ownPath || back.fileWhole)) return level.LoadLayoutBytes(path, read.bytes);
    if (!ownPath) return 0;
    // The saved shop's damaged bytes are kept before anything can be written over them.
    const KeptCopy kept = KeepDamagedCopy(path);
    const std::optional<KeptCopy> copy = kept.Kept() ? std::optional<KeptCopy>(kept) : std::nullopt;
    if (back.shopWhole) {
        // Only bytes after the shop: it plays as it is, and the file is kept as it was found.
        const std::string line = std::string(path) + " holds more than a shop; " +
                                 (copy ? "it is kept as " + copy->name : std::string("no copy of it could be kept"));
        if (g_log) g_log->WriteStringLine(line.c_str());
        SayOnStandardError(line);
        return level.LoadLayoutBytes(path, read.bytes);
    }
    SayShopUnreadable(path, "is damaged", copy);
    return LoadSavedLayout(level, ownPath, ownPath);
}

// The free-play save (free-play mode and a current player only): the money becomes the start money.
int32_t Level::SaveFreePlayShop() {
    const PlayerProfile* player = CurrentPlayer();
    if (!g_freePlayMode || !player) return 0;
    street_.layoutPath = FreePlaySavePath(player->name_, g_currentLevel);
    const float money = std::isnan(cash_.money) ? 0.0f : std::trunc(cash_.money);
    scenario_.startMoney_ = static_cast<int32_t>(std::clamp(money, -2.0e9f, 2.0e9f));
    return SaveLayout();
}

// The campaign save after a won level; nothing in review or free play or without a player.
int32_t Level::SaveCampaignShop() {
    const PlayerProfile* player = CurrentPlayer();
    if (g_reviewMode || g_freePlayMode || !player) return 0;
    street_.layoutPath = CampaignSavePath(player->name_, player->levelCounter_);
    return SaveLayout();
}

// 1 when the player's saved campaign shop of that level exists; 0 for a null name (no file touched).
int32_t Level::SavedShopExists(const char* playerName, int32_t level) {
    if (!playerName) return 0;
    return GetServices().files->FileExists(CampaignSavePath(playerName, level).c_str()) ? 1 : 0;
}

// The player's saved shop of the review level, then the scenario applied whether it was read or not.
int32_t Level::LoadReviewLayout() {
    const PlayerProfile* player = CurrentPlayer();
    if (!player) return 0;
    const char* own =
        GetServices().gameData ? GetServices().gameData->GetLevelLayoutName(player->reviewLevel_) : nullptr;
    const std::string ownPath = own ? std::string(own) + kLayoutExtension : std::string();
    LoadSavedLayout(*this, CampaignSavePath(player->name_, player->reviewLevel_).c_str(),
                    own ? ownPath.c_str() : nullptr);
    return ApplyScenario();
}

// Copies the scenario into the level: targets, day end, lock, tuning, today's arrivals, the offered
// types and (in campaign mode) the tutorial. Returns 0.
int32_t Level::ApplyScenario() {
    day_.todaysArrivals.clear();
    cash_.scoreTarget = static_cast<float>(scenario_.scoreTarget_);
    cash_.highScoreTarget = static_cast<float>(scenario_.highScoreTarget_);
    cash_.highScoreCheckArmed = 1;
    day_.dayEnd = scenario_.dayLength_;
    hud_.catalogLocked = scenario_.catalogueLocked_;
    scenario_.ApplyTuningGlobals();
    for (const auto& arrival : scenario_.arrivals_)
        day_.todaysArrivals.push_back(std::make_unique<CustomerArrival>(*arrival));
    if (GetServices().gameData) {
        const auto offered = [](const std::vector<int32_t>& list, int32_t i) {
            return static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)] != 0;
        };
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i)
            GetServices().gameData->GetObjectType(i)->requiredLevel_ =
                offered(scenario_.objectAvailability_, i) ? g_currentLevel : g_currentLevel + 1;
        for (int32_t i = 0; i < GetServices().gameData->GetCharacterTypeCount(); ++i)
            GetServices().gameData->GetCharacterType(i)->firstLevel_ =
                offered(scenario_.characterAvailability_, i) ? g_currentLevel : g_currentLevel + 1;
    }
    advice_.tutorial->Clear();
    if (!g_reviewMode && !g_freePlayMode)
        for (const auto& step : scenario_.tutorialSteps_) advice_.tutorial->AddStep(step->Clone());
    advice_.tutorial->BeginHeadStep();
    advice_.tutorialStepCount = advice_.tutorial->GetStepCount();
    return 0;
}

// Copies the tuning words of a tuning step; a null step does nothing. Returns 0.
int32_t Level::ApplyTutorialTuning(const TutorialStep* step) {
    if (!step) return 0;
    hud_.catalogLocked = step->catalogueLocked;
    TryOnChanceFactor = step->tuneTryOn;
    SecondWishChanceFactor = step->tuneSecondWish;
    RejectChanceFactor = step->tuneReject;
    WanderChanceFactor = step->tuneWander;
    WalkMoodLossFactor = step->tuneWalkMoodLoss;
    SearchMoodLossFactor = step->tuneSearchMoodLoss;
    FlaggedSearchMoodLossFactor = step->tuneFlaggedSearchMoodLoss;
    QueueMoodLossFactor = step->tuneQueueMoodLoss;
    ImpulseCostFactor = step->tuneImpulseCost;
    return 0;
}
