// settings.dat: the player profiles, the current player, the per-level records, the hall of fame and the
// options record, followed by a fixed 37-byte trailer. The application owns one PlayerData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_problems.h"
#include "game/hall_of_fame.h"
#include "game/level_record.h"
#include "game/player_profile.h"
#include "platform/byte_io.h"
#include "platform/os.h"
#include "platform/types.h"

class OptionsRecord;

// Replaces how LoadSettings reads settings.dat (os::ReadFileWithin), so a test can give a failure the system
// will not give it (permissions, for root); null restores it.
void SetSettingsReaderForTest(std::function<os::FileBytes(const std::string& path, size_t limit)> reader);

constexpr int kSettingsTrailerSize = 37;
// A settings.dat larger than this is far larger than any the game writes (a few hundred bytes a player): it
// is treated as damaged, kept and read no further.
constexpr size_t kMaxSettingsBytes = size_t{4} << 20;
extern const char kSettingsTrailer[kSettingsTrailerSize + 1];

class PlayerData {
public:
    // Profiles.
    int32_t AddPlayer(const char* name);
    HRESULT DeletePlayer(int32_t index);
    int32_t PlayerNameExists(const char* name) const;
    PlayerProfile* GetPlayer(int32_t index) const;
    // When these are the game object's player data, its open screens hear of every selection, also one
    // that leaves no current player (the main menu refreshes its play caption).
    void SelectPlayer(int32_t index);
    int32_t GetCurrentPlayerIndex() const { return currentPlayer_; }
    PlayerProfile* GetCurrentPlayer() const { return GetPlayer(currentPlayer_); }
    int32_t GetPlayerCount() const { return static_cast<int32_t>(profiles_.size()); }
    int32_t GetCurrentPlayerHints() const;
    void SetCurrentPlayerHints(int32_t value);

    // Level records and hall of fame.
    LevelRecord* GetLevelRecord(int32_t index) const;
    int32_t GetLevelRecordCount() const { return static_cast<int32_t>(levelRecords_.size()); }
    HRESULT FillLevelRecords();
    LevelRecord* UpdateLevelRecord(int32_t level, const char* name, int32_t value2, int32_t value3,
                                   int32_t value1);
    HallOfFame& GetHallOfFame() { return hallOfFame_; }
    HallOfFameEntry* GetHallOfFameEntry(int32_t index) const { return hallOfFame_.GetEntry(index); }
    int32_t InsertHallOfFameScore(const char* name, int32_t score, int32_t force) {
        return hallOfFame_.InsertScore(name, score, force);
    }
    HRESULT TagHallOfFameName(const char* name) { return hallOfFame_.TagName(name); }

    // The file. Reading replaces everything and seeds an empty hall of fame; `options` may be null. True
    // when the bytes read back whole: nothing cut short, every value one the format allows, and the trailer
    // as this game writes it, with nothing after it. Bytes that do not read back whole yield only what reads
    // whole and valid, up to the first record that does not: players whose names the new-player screen
    // could have made (IsPlayerName), a current player among them, level records and hall-of-fame entries
    // of such names, and the options only when everything before them was read so; so nothing the game could
    // not have written reaches its next file.
    bool ReadSettings(const uint8_t* data, size_t size, OptionsRecord* options);
    std::vector<uint8_t> WriteSettings(const OptionsRecord* options) const;
    // Start-up: reads the program folder's settings.dat when there is one, else starts fresh. Only a regular
    // file is read, and no further than kMaxSettingsBytes (one larger holds no players). A file that does not
    // read back whole, or holds anything the game does not write, is kept beside itself at once
    // (KeepDamagedCopy), and the player is told in a message box that the players' file was damaged, where
    // its copy is and how many players were read back; without a copy the file is not saved over. A file that
    // is there but cannot be read (or a folder, a pipe, a device, a link to none of them in its place) is
    // said at once in a message box with the reason, and left as it is: no save of this run replaces it.
    void LoadSettings(OptionsRecord* options);
    // Writes settings.dat in the program folder through a temporary file renamed over the old one;
    // E_FAIL, a message box with the file and the reason (and its line on standard error; SaySaveFailed: a
    // repeat of the same failure reaches standard error only) when it cannot be written whole (the old file
    // then stays as it was). A file that could not be kept at the start is kept first (KeepDamagedCopy:
    // settings.dat.bak, or the next free numbered name), said on standard error; without that copy nothing is
    // replaced, the player is told and the result is E_FAIL. A file that could not be read at the start is
    // never replaced: E_FAIL, said on standard error (its box came at the start).
    // Before anything is written, the game object's running level stores its free-play shop (when these
    // are the game's player data), and once the GUI holds a top-level control the display choice is
    // copied into the options.
    HRESULT SaveSettings(OptionsRecord* options);

    // True from loading a damaged settings.dat that could not be kept, until it has been kept as a backup.
    bool backUpBeforeSave_ = false;
    // Why the settings.dat found at the start could not be read: it is left as it is all the run.
    std::optional<SaveFailure> leftAsItIs_;

    std::vector<std::unique_ptr<PlayerProfile>> profiles_;
    int32_t currentPlayer_ = -1;
    std::vector<std::unique_ptr<LevelRecord>> levelRecords_;
    HallOfFame hallOfFame_;
};
