// One player's name and campaign progress.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_io.h"
#include "platform/types.h"

// True for a name the new-player screen can make: one its name field can hold (not empty, at most
// kGuiEditBoxMaxText characters, each one the field types). A damaged settings file yields no other.
bool IsPlayerName(std::string_view name);

class PlayerProfile {
public:
    static constexpr int kFlagCount = 20;

    // Lists sized to the campaign (CampaignLevelCount()), level 0 open.
    explicit PlayerProfile(const char* name = nullptr);
    virtual ~PlayerProfile() = default;

    HRESULT ResetFlags();
    // Pads both lists to the campaign length, opens level 0 and keeps the counter on a campaign level; 1 when
    // the last campaign level is done.
    int32_t SyncLevelLists();
    // Removes the player's saved shops from the saves folder.
    HRESULT DeleteSaves() const;
    // A won campaign level: marks it done and open and moves the counter on (kept inside the campaign).
    void RecordWin();

    // E_FAIL when the bytes end before the record does (the fields it has are read all the same).
    HRESULT Read(ByteReader* reader);
    HRESULT Write(ByteWriter* writer) const;

    int32_t hints_ = 1;
    int32_t tabsNotice_ = 1;
    int32_t levelCounter_ = 0;
    int32_t freePlaySlot_ = 0;
    int32_t advanceFlag2_ = 0;
    int32_t advanceFlag_ = 0;
    int32_t reviewLevel_ = 0;
    std::vector<int32_t> done_;
    std::vector<int32_t> open_;
    int32_t flags_[kFlagCount];
    int32_t reserved_ = 0;
    std::string name_;

private:
    void PadLists();
};
