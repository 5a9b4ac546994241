#include "game/settings_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/file_problems.h"
#include "base/log.h"
#include "base/services.h"
#include "game/game.h"
#include "game/options_record.h"
#include "game/game_data.h"
#include "game/record_io.h"
#include "game/shell_level.h"
#include "gui/gui_manager.h"
#include "platform/os.h"

const char kSettingsTrailer[kSettingsTrailerSize + 1] = "Quindle settings file: end of record.";

namespace {

constexpr const char* kSettingsFile = "settings.dat";

// What is left after the options record is exactly the trailer this game writes.
bool EndsWithTrailer(ByteReader& r) {
    if (r.Remaining() != static_cast<size_t>(kSettingsTrailerSize)) return false;
    char trailer[kSettingsTrailerSize];
    r.Read(trailer, sizeof trailer);
    return std::memcmp(trailer, kSettingsTrailer, sizeof trailer) == 0;
}

// Whose file settings.dat is, in the player's words.
constexpr const char* kSettingsWhose = "The players' progress";

// Keeps the settings file on disk beside itself (KeepDamagedCopy) and says so on standard error. Nothing
// when it is kept, or when there is none to keep; else why it could not be kept.
std::optional<SaveFailure> KeepSettingsBackup() {
    std::optional<std::string> path = os::ResolveFile(kSettingsFile);
    if (!path) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = os::ReadFile(*path);
    if (!bytes) return SaveFailure{SaveFailure::Kind::kUnreadable, {}};
    std::string whyNot;
    const std::optional<KeptCopy> copy = KeepDamagedCopy(kSettingsFile, *bytes, &whyNot);
    if (!copy) return SaveFailure{SaveFailure::Kind::kNoCopyKept, whyNot};
    const std::string line = std::string(kSettingsFile) + " was damaged; it is kept as " + copy->name;
    if (g_log) g_log->WriteStringLine(line.c_str());
    SayOnStandardError(line);
    return std::nullopt;
}

}  // namespace

int32_t PlayerData::AddPlayer(const char* name) {
    profiles_.push_back(std::make_unique<PlayerProfile>(name && *name ? name : nullptr));
    return GetPlayerCount() - 1;
}

HRESULT PlayerData::DeletePlayer(int32_t index) {
    if (index < 0 || index >= GetPlayerCount()) return S_OK;
    const std::unique_ptr<PlayerProfile> gone = std::move(profiles_[static_cast<size_t>(index)]);
    profiles_.erase(profiles_.begin() + index);
    // Two profiles of one name (only a damaged or hand-written settings file holds them) share their saved
    // shops: those stay while one of the two is left.
    const bool nameLeft = std::any_of(profiles_.begin(), profiles_.end(),
                                      [&](const auto& p) { return p->name_ == gone->name_; });
    if (!nameLeft) gone->DeleteSaves();
    return S_OK;
}

int32_t PlayerData::PlayerNameExists(const char* name) const {
    if (!name) return 0;
    for (const auto& p : profiles_)
        if (p->name_ == name) return 1;
    return 0;
}

PlayerProfile* PlayerData::GetPlayer(int32_t index) const {
    if (index < 0 || index >= GetPlayerCount()) return nullptr;
    return profiles_[static_cast<size_t>(index)].get();
}

void PlayerData::SelectPlayer(int32_t index) {
    currentPlayer_ = index >= 0 && index < GetPlayerCount() ? index : -1;
    // Also when no player is left: the open screens follow (the main menu's play caption).
    if (g_game && g_game->GetPlayerData() == this) g_game->OnCurrentPlayerChanged();
}

int32_t PlayerData::GetCurrentPlayerHints() const {
    const PlayerProfile* p = GetCurrentPlayer();
    return p ? p->hints_ : 1;
}

void PlayerData::SetCurrentPlayerHints(int32_t value) {
    if (PlayerProfile* p = GetCurrentPlayer()) p->hints_ = value;
}

LevelRecord* PlayerData::GetLevelRecord(int32_t index) const {
    if (index < 0 || index >= GetLevelRecordCount()) return nullptr;
    return levelRecords_[static_cast<size_t>(index)].get();
}

HRESULT PlayerData::FillLevelRecords() {
    for (int32_t i = GetLevelRecordCount(); i < CampaignLevelCount(); ++i) {
        auto record = std::make_unique<LevelRecord>();
        record->name1_ = record->name2_ = record->name3_ = kDefaultRecordName;
        levelRecords_.push_back(std::move(record));
    }
    return S_OK;
}

LevelRecord* PlayerData::UpdateLevelRecord(int32_t level, const char* name, int32_t value2, int32_t value3,
                                           int32_t value1) {
    LevelRecord* record = GetLevelRecord(level);
    if (!record) return nullptr;
    const bool named = name && *name;
    if (value3 <= record->value3_ || record->value3_ < 0) {
        record->value3_ = value3;
        if (named) record->name3_ = name;
    }
    if (value2 <= record->value2_ || record->value2_ < 0) {
        record->value2_ = value2;
        if (named) record->name2_ = name;
    }
    if (value1 >= record->value1_ || record->value1_ < 0) {
        record->value1_ = value1;
        if (named) record->name1_ = name;
    }
    return record;
}

bool PlayerData::ReadSettings(const uint8_t* data, size_t size, OptionsRecord* options) {
    bool whole = false;
    profiles_.clear();
    levelRecords_.clear();
    hallOfFame_.entries_.clear();
    currentPlayer_ = -1;
    if (data) {
        ByteReader r(data, size);
        int32_t count = record_io::ReadCount(r);
        for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
            auto profile = std::make_unique<PlayerProfile>();
            profile->Read(&r);
            profiles_.push_back(std::move(profile));
        }
        record_io::ReadInto(r, currentPlayer_);
        count = record_io::ReadCount(r);
        for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
            auto record = std::make_unique<LevelRecord>();
            record->Read(&r);
            levelRecords_.push_back(std::move(record));
        }
        count = record_io::ReadCount(r);
        for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
            auto entry = std::make_unique<HallOfFameEntry>();
            entry->Read(&r);
            hallOfFame_.entries_.push_back(std::move(entry));
        }
        if (options)
            options->Read(&r);
        else
            r.Skip(OptionsRecord::kFileSize);
        whole = !r.HadBadValue() && EndsWithTrailer(r);
    }
    if (hallOfFame_.GetCount() == 0) hallOfFame_.Seed();
    return whole;
}

std::vector<uint8_t> PlayerData::WriteSettings(const OptionsRecord* options) const {
    ByteWriter w;
    w.I32(GetPlayerCount());
    for (const auto& p : profiles_) p->Write(&w);
    w.I32(currentPlayer_);
    w.I32(GetLevelRecordCount());
    for (const auto& r : levelRecords_) r->Write(&w);
    w.I32(hallOfFame_.GetCount());
    for (const auto& e : hallOfFame_.entries_) e->Write(&w);
    if (options) {
        options->Write(&w);
    } else {
        OptionsRecord defaults;
        defaults.Write(&w);
    }
    w.Write(kSettingsTrailer, kSettingsTrailerSize);
    return std::move(w.Bytes());
}

void PlayerData::LoadSettings(OptionsRecord* options) {
    std::optional<std::vector<uint8_t>> bytes;
    const std::optional<std::string> path = os::ResolveFile(kSettingsFile);
    if (path) bytes = os::ReadFile(*path);
    // A file far larger than any the game writes holds no players: it is kept on the first save, not read.
    if (bytes && bytes->size() > kMaxSettingsBytes) {
        SayOnStandardError(std::string(kSettingsFile) + " is far larger than any the game writes; it is not read");
        ReadSettings(nullptr, 0, nullptr);
        backUpBeforeSave_ = true;
        return;
    }
    // Without a file the options keep their defaults and nothing else is read.
    if (bytes) {
        const bool whole = ReadSettings(bytes->data(), bytes->size(), options);
        // An empty file holds nothing worth keeping (and must not replace an older backup).
        backUpBeforeSave_ = !whole && !bytes->empty();
    } else {
        ReadSettings(nullptr, 0, nullptr);
        // A file that is there but cannot be read (its permissions) may hold every player's progress: it is
        // only replaced once it is kept, which needs it to read, so it stays as it is.
        backUpBeforeSave_ = path.has_value();
    }
}

HRESULT PlayerData::SaveSettings(OptionsRecord* options) {
    // A running free-play shop is stored first, so the file never names a shop older than the one on the
    // street.
    if (g_game && g_game->GetPlayerData() == this) {
        if (ShellLevel* level = g_game->GetLevel()) level->OnSettingsSave();
    }
    // Once the GUI holds a top-level control the display choice is saved with the options.
    const GuiManager* gui = GetServices().gui;
    if (options && gui && gui->GetTopLevelCount() > 0) options->StoreDisplayChoice();
    std::vector<uint8_t> bytes = WriteSettings(options);
    // A damaged file is only replaced once it is kept: the player's old records may still be in it.
    if (backUpBeforeSave_) {
        if (const std::optional<SaveFailure> failure = KeepSettingsBackup()) {
            SaySaveFailed(kSettingsWhose, kSettingsFile, *failure);
            return E_FAIL;
        }
        backUpBeforeSave_ = false;
    }
    std::string why;
    if (os::WriteFileAtomic(os::PathForWrite(kSettingsFile), bytes, &why)) {
        ForgetFailuresOf(kSettingsFile);
        return S_OK;
    }
    // The callers go on either way: the player hears that the progress of this run is not on disk.
    SaySaveFailed(kSettingsWhose, kSettingsFile, {SaveFailure::Kind::kNotWritten, why});
    return E_FAIL;
}
