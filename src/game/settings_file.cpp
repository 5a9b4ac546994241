#include "game/settings_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/file_problems.h"
#include "base/log.h"
#include "base/services.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/level_lists.h"
#include "game/options_record.h"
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

std::function<os::FileBytes(const std::string&, size_t)>& SettingsReader() {
    static std::function<os::FileBytes(const std::string&, size_t)> reader = os::ReadFileWithin;
    return reader;
}

// Whose file settings.dat is, in the player's words.
constexpr const char* kSettingsWhose = "The players' progress";

// Keeps the settings file on disk beside itself (KeepDamagedCopy) and says so on standard error. Nothing
// when it is kept, or when there is none to keep; else why it could not be kept.
std::optional<SaveFailure> KeepSettingsBackup() {
    if (!os::ResolveFile(kSettingsFile)) return std::nullopt;
    const KeptCopy copy = KeepDamagedCopy(kSettingsFile);
    if (!copy.Kept()) return FailureOfKeeping(copy);
    if (copy.outcome == KeepOutcome::kKept) {
        const std::string line = std::string(kSettingsFile) + " was damaged; it is kept as " + copy.name;
        if (g_log) g_log->WriteStringLine(line.c_str());
        SayOnStandardError(line);
    }
    return std::nullopt;
}

// A settings.dat found damaged at the start, in the player's words: that it was damaged, where its copy is
// (or why there is none, and that the file is then left as it is), and how many players were read back.
// One message box with its line on standard error, and one log line; without a copy, under the key of the
// save failure that follows (FailureOfKeeping), so that the saves of this run only say it on standard error.
void SaySettingsDamaged(const KeptCopy& copy, int32_t players) {
    std::string text = "The players' file " + ShownPath(kSettingsFile) + " was damaged. ";
    if (copy.Kept()) {
        text += "A copy of it is kept as " + ShownPath(copy.name) + ". ";
    } else {
        text += NoCopyKeptWords(kSettingsFile, copy.whyNot) + " Until then it is left as it is and not saved over. ";
    }
    if (players == 0)
        text += "No player could be read back from it.";
    else if (players == 1)
        text += "1 player was read back from it.";
    else
        text += std::to_string(players) + " players were read back from it.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayerOnce(kSettingsFile, copy.Kept() ? "kept as " + copy.name : FailureKey(FailureOfKeeping(copy)),
                   text);
}

// A settings.dat that is there but cannot be read, said at the start: why (`failure`'s words), and that it
// stays as it is. Under the key of the saves' failure, which this run's saves then only say on standard
// error.
void SaySettingsUnreadable(const SaveFailure& failure) {
    const std::string text = "The players' file " + ShownPath(kSettingsFile) + " " + failure.systemWords +
                             ". It is left as it is, and this run's progress is not saved over it.";
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayerOnce(kSettingsFile, FailureKey(failure), text);
}

// What the game's own play can put in settings.dat, each record seen after those before it in its list: a
// player's name as the new-player screen makes it, which refuses a name already taken; level records whose
// names are such names (the default one among them) and whose values are results or -1 for none; a hall of
// fame of such names, also between two tags, with scores of none below 0, highest first.
bool ValidProfile(const PlayerProfile& profile, const std::vector<std::unique_ptr<PlayerProfile>>& before) {
    return IsPlayerName(profile.name_) && std::none_of(before.begin(), before.end(), [&](const auto& p) {
               return p->name_ == profile.name_;
           });
}
bool ValidLevelRecord(const LevelRecord& record, const std::vector<std::unique_ptr<LevelRecord>>&) {
    for (const int32_t value : {record.value1_, record.value2_, record.value3_})
        if (value < -1) return false;
    return IsPlayerName(record.name1_) && IsPlayerName(record.name2_) && IsPlayerName(record.name3_);
}
bool ValidHallOfFameEntry(const HallOfFameEntry& entry,
                          const std::vector<std::unique_ptr<HallOfFameEntry>>& before) {
    const std::string& name = entry.name_;
    const bool tagged = name.size() >= 2 && name.front() == kHallOfFameTag && name.back() == kHallOfFameTag;
    if (entry.score_ < 0 || (!before.empty() && before.back()->score_ < entry.score_)) return false;
    return IsPlayerName(tagged ? std::string_view(name).substr(1, name.size() - 2) : std::string_view(name));
}

// How many records of a list the game writes: profiles without limit, a level record per campaign level at
// most (the limit of the level lists, which are read after the settings), and always a full hall of fame.
struct CountRule {
    int32_t low;
    int32_t high;
};
constexpr CountRule kProfileCount{0, INT32_MAX};
constexpr CountRule kLevelRecordCount{0, g_maxCampaignLevels};
constexpr CountRule kHallOfFameCount{kHallOfFameSize, kHallOfFameSize};

// Reads a counted list of records. A count or a record the game would not write (`rule`, `valid`, or a value
// the format does not allow) is noted on the reader. A careful read stops at the first record that did not
// read whole or is so noted, keeps the records before it and answers false; so does a count word that is
// missing or outside `rule`, or one larger than the records there.
template <class Record>
bool ReadRecordList(ByteReader& r, std::vector<std::unique_ptr<Record>>& into, bool careful, CountRule rule,
                    bool (*valid)(const Record&, const std::vector<std::unique_ptr<Record>>&)) {
    int32_t count = 0;
    if (!record_io::ReadInto(r, count) && careful) return false;
    if (count < rule.low || count > rule.high) {
        if (careful) return false;
        r.NoteBadValue();
    }
    for (int32_t i = 0; i < count; ++i) {
        if (r.AtEnd()) return !careful;
        auto record = std::make_unique<Record>();
        const bool whole = record->Read(&r) == S_OK;
        if (!valid(*record, into)) r.NoteBadValue();
        if (careful && !(whole && !r.HadBadValue())) return false;
        into.push_back(std::move(record));
    }
    return true;
}

// Reads everything before the options record into `players` (emptied before). A careful read, of a file
// that did not read back whole, keeps only what reads whole and valid: it stops at the first record that
// does not, since nothing after it can be told apart from noise, and answers false; true when it got as
// far as the options.
bool ReadSections(PlayerData& players, ByteReader& r, bool careful) {
    if (!ReadRecordList(r, players.profiles_, careful, kProfileCount, &ValidProfile)) return false;
    int32_t current = -1;
    if (!record_io::ReadInto(r, current) && careful) return false;
    // The game writes no player or one of the list.
    if (current < -1 || current >= players.GetPlayerCount()) {
        if (careful) return false;
        r.NoteBadValue();
    }
    players.currentPlayer_ = current;
    if (!ReadRecordList(r, players.levelRecords_, careful, kLevelRecordCount, &ValidLevelRecord))
        return false;
    if (ReadRecordList(r, players.hallOfFame_.entries_, careful, kHallOfFameCount, &ValidHallOfFameEntry))
        return true;
    // The hall of fame is always full: part of one is none (and is seeded).
    players.hallOfFame_.entries_.clear();
    return false;
}

void Empty(PlayerData& players) {
    players.profiles_.clear();
    players.levelRecords_.clear();
    players.hallOfFame_.entries_.clear();
    players.currentPlayer_ = -1;
}

}  // namespace

void SetSettingsReaderForTest(std::function<os::FileBytes(const std::string& path, size_t limit)> reader) {
    SettingsReader() = reader ? std::move(reader) : os::ReadFileWithin;
}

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
    Empty(*this);
    if (data) {
        ByteReader r(data, size);
        // The options change only once it is known what the file holds.
        std::optional<OptionsRecord> read;
        if (options) read = *options;
        ReadSections(*this, r, false);
        if (read)
            read->Read(&r);
        else
            r.Skip(OptionsRecord::kFileSize);
        whole = !r.HadBadValue() && EndsWithTrailer(r);
        if (whole && options) *options = *read;
        if (!whole) {
            // Only what reads whole and valid: nothing the game could not have written reaches its next file.
            Empty(*this);
            ByteReader again(data, size);
            const bool reachedOptions = ReadSections(*this, again, true);
            if (options) {
                // The options too only when they read whole and as the game writes them.
                OptionsRecord kept = *options;
                if (reachedOptions && kept.Read(&again) == S_OK && !again.HadBadValue() && !again.Overrun())
                    *options = kept;
                options->Read(nullptr);  // the cursor follows what is kept
            }
        }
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
    leftAsItIs_.reset();
    backUpBeforeSave_ = false;
    const std::optional<std::string> path = os::ResolveFile(kSettingsFile);
    // Without a file the options keep their defaults and nothing else is read.
    if (!path) {
        ReadSettings(nullptr, 0, nullptr);
        return;
    }
    const os::FileBytes read = SettingsReader()(*path, kMaxSettingsBytes);
    const bool tooLarge = read.refusal == os::ReadRefusal::kTooLarge;
    if (read.refusal != os::ReadRefusal::kNone && !tooLarge) {
        // There but not to be read (its permissions, an input/output error, a folder, a pipe or a link in its
        // place): it may hold every player's progress, so nothing of this run replaces it, even should it
        // read later; the player hears so now, not when the game closes.
        ReadSettings(nullptr, 0, nullptr);
        leftAsItIs_ = SaveFailure{SaveFailure::Kind::kUnreadable, WhyNotReadable(kSettingsFile, read.error)};
        SaySettingsUnreadable(*leftAsItIs_);
        return;
    }
    if (tooLarge) ReadSettings(nullptr, 0, nullptr);
    // An empty file holds nothing worth keeping (and must not replace an older backup); one far larger than
    // any the game writes holds no players.
    const bool damaged =
        tooLarge || (!ReadSettings(read.bytes.data(), read.bytes.size(), options) && !read.bytes.empty());
    if (!damaged) return;
    // Kept at once, so the player can be told where; without a copy the file is not saved over.
    const KeptCopy copy = KeepDamagedCopy(kSettingsFile);
    backUpBeforeSave_ = !copy.Kept();
    SaySettingsDamaged(copy, GetPlayerCount());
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
    // A file that could not be read at the start stays as it is all the run; the player heard so then.
    if (leftAsItIs_) {
        SaySaveFailed(kSettingsWhose, kSettingsFile, *leftAsItIs_);
        return E_FAIL;
    }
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
