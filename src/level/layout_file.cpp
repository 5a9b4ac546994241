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
#include "platform/window.h"
#include "world/floor_tile.h"
#include "world/tutorial_queue.h"

namespace {

constexpr const char* kLayoutExtension = ".qvn";

// Whose the running shop is, in the player's words: the player's free-play shop, or the player's shop of
// the level's title.
std::string ShopWhose(Level& level) {
    const PlayerProfile* player = Level::CurrentPlayer();
    const std::string owner = player ? player->name_ + "'s " : std::string("The ");
    if (g_freePlayMode) return owner + "free-play shop";
    const char* title = level.GetScenario()->GetTitle();
    return owner + "shop" + (title ? std::string(" of \"") + title + "\"" : std::string());
}

// Before a save replaces a file that does not read back whole, its bytes are kept beside it
// (KeepDamagedCopy), so a shop damaged on disk is never lost to the save that follows its reading. False,
// said to the player, when such a file could not be kept or is there but cannot be read: the save must then
// leave it as it is.
bool KeepDamagedFile(const std::string& whose, const std::string& target, const std::string& name) {
    const os::FileBytes old = os::ReadFileWithin(target, kMaxLayoutBytes);
    const bool tooLarge = old.refusal == os::ReadRefusal::kTooLarge;
    if (old.refusal != os::ReadRefusal::kNone && !tooLarge) {
        if (!os::ResolveFile(name)) return true;  // nothing there yet
        // A file that is there but cannot be read cannot be kept: it is left as it is.
        SaySaveFailed(whose, name, {SaveFailure::Kind::kUnreadable, {}});
        return false;
    }
    if (!tooLarge && ReadBackLayout(old.bytes).fileWhole) return true;
    const KeptCopy copy = KeepDamagedCopy(name);
    if (!copy.Kept()) {
        SaySaveFailed(whose, name, FailureOfKeeping(copy));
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

// What became of a saved shop that cannot be played: kept as a copy, or left as it was because no copy of it
// could be kept (`failure` says why) and then not saved over.
struct UnreadShop {
    std::optional<KeptCopy> copy;
    SaveFailure failure;
};

// A saved shop that cannot be played, in the player's words: whose it is, that it could not be read and why,
// where its copy is kept (or why none could be, and that it is left as it was and not saved over), and how
// the shop goes on. Said once for each copy kept, and once for each reason no copy could be.
void SayShopUnreadable(Level& level, const char* path, const char* what, const UnreadShop& shop) {
    std::string text = Windows1252ToUtf8(ShopWhose(level)) + " could not be read: " + ShownPath(path) + " " +
                       what + ". ";
    if (shop.copy) {
        text += "A copy of it is kept as " + ShownPath(shop.copy->name) + ". ";
    } else {
        if (shop.failure.kind == SaveFailure::Kind::kNoCopyKept)
            text += NoCopyKeptWords(path, shop.failure.systemWords) + " Until then it";
        else
            text += "It";
        text += " is left as it was, and the shop is not saved over it. ";
    }
    text += g_reviewMode ? "The shop is shown as it stood when the level began."
                         : "The shop starts afresh, with the money and customers it had when it was new.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayerOnce(path, shop.copy ? "kept as " + shop.copy->name : FailureKey(shop.failure), text);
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
    const std::string whose = ShopWhose(*this);
    if (!KeepDamagedFile(whose, target, street_.layoutPath)) return E_FAIL;
    std::string why;
    if (os::WriteFileAtomic(target, bytes, &why)) {
        ForgetFailuresOf(street_.layoutPath);
        return 0;
    }
    SaySaveFailed(whose, street_.layoutPath, {SaveFailure::Kind::kNotWritten, why});
    return E_FAIL;
}

// A grid beyond the street's limits reads as a 0 x 0 street.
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
    // kept, so nothing is saved over it. The level's own shop is read before the saved one is named by its
    // title.
    if (read.refusal != os::ReadRefusal::kNone && !tooLarge) {
        if (!ownPath) return 0;
        const int32_t result = LoadSavedLayout(level, ownPath, ownPath);
        SayShopUnreadable(level, path, "cannot be opened", {std::nullopt, {SaveFailure::Kind::kUnreadable, {}}});
        return result;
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
    const int32_t result = LoadSavedLayout(level, ownPath, ownPath);
    SayShopUnreadable(level, path, "is damaged", {copy, FailureOfKeeping(kept)});
    return result;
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
