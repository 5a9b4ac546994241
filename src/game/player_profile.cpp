#include "game/player_profile.h"

#include <optional>
#include <vector>

#include "base/file_problems.h"
#include "game/game_data.h"
#include "game/level_lists.h"
#include "game/record_io.h"
#include "game/save_names.h"
#include "gui/gui_edit_box.h"
#include "platform/os.h"

using record_io::ReadInto;

namespace {

// Reads a word as it stands, noting on the reader one outside [low, high].
bool ReadNoting(ByteReader& r, int32_t& field, int32_t low, int32_t high) {
    if (!ReadInto(r, field)) return false;
    if (field < low || field > high) r.NoteBadValue();
    return true;
}

}  // namespace

bool IsPlayerName(std::string_view name) {
    return IsEditBoxText(name);
}

PlayerProfile::PlayerProfile(const char* name) {
    if (name) name_ = name;
    int32_t count = CampaignLevelCount();
    done_.assign(static_cast<size_t>(count), 0);
    open_.assign(static_cast<size_t>(count), 0);
    if (!open_.empty()) open_[0] = 1;
    ResetFlags();
}

HRESULT PlayerProfile::ResetFlags() {
    tabsNotice_ = 1;
    for (int32_t& f : flags_) f = 1;
    return S_OK;
}

void PlayerProfile::PadLists() {
    const int32_t levels = CampaignLevelCount();
    size_t count = static_cast<size_t>(levels);
    if (done_.size() < count) done_.resize(count, 0);
    if (open_.size() < count) open_.resize(count, 0);
    // With no campaign levels there is nothing to open.
    if (!open_.empty()) open_[0] = 1;
    // The counter names a level of the campaign, as a win leaves it; a damaged settings file may hold any
    // word, and the map steps one level either side of it. Settings are read before the level lists, so the
    // top is only known once they are.
    if (levelCounter_ < 0) levelCounter_ = 0;
    if (levels > 0 && levelCounter_ > levels - 1) levelCounter_ = levels - 1;
}

int32_t PlayerProfile::SyncLevelLists() {
    PadLists();
    int32_t count = CampaignLevelCount();
    if (count <= 0) return 0;
    return done_[static_cast<size_t>(count - 1)] != 0 ? 1 : 0;
}

void PlayerProfile::RecordWin() {
    if (levelCounter_ >= 0 && static_cast<size_t>(levelCounter_) < done_.size())
        done_[static_cast<size_t>(levelCounter_)] = 1;
    if (levelCounter_ >= 0 && static_cast<size_t>(levelCounter_) < open_.size())
        open_[static_cast<size_t>(levelCounter_)] = 1;
    if (levelCounter_ < INT32_MAX) ++levelCounter_;
    int32_t last = CampaignLevelCount() - 1;
    if (levelCounter_ > last) levelCounter_ = last;
    if (levelCounter_ < 0) levelCounter_ = 0;
}

HRESULT PlayerProfile::DeleteSaves() const {
    // A save goes with the copies kept of it when it was found damaged: a later player of the same name must
    // not inherit the old one's shop, and a deleted player leaves nothing of theirs behind.
    auto removeIfPresent = [](const std::string& relative) {
        std::vector<std::string> names = KeptCopyNames(relative);
        names.push_back(relative);
        for (const std::string& name : names)
            if (std::optional<std::string> path = os::ResolveFile(name)) os::DeleteFile(*path);
    };
    for (int32_t i = 0; i < CampaignLevelCount(); ++i) removeIfPresent(CampaignSavePath(name_, i));
    for (int32_t i = 0; i < FreeLevelCount(); ++i) removeIfPresent(FreePlaySavePath(name_, i));
    return S_OK;
}

HRESULT PlayerProfile::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    done_.clear();
    open_.clear();
    name_ = record_io::ReadString(r);
    bool all = true;  // every field was there
    // A word outside what the game writes is noted on the reader: the flags 0 or 1, the levels and the
    // free-play slot within the game's lists, the reserved word 0, at most one level pair per campaign level.
    // Settings are read before the level lists, so the limits the lists never pass stand for their lengths.
    for (int32_t& f : flags_) {
        f = 1;
        all = record_io::ReadFlag(r, f) && all;
    }
    // PadLists then keeps the counter in the campaign.
    all = ReadNoting(r, levelCounter_, 0, g_maxCampaignLevels - 1) && all;
    all = ReadNoting(r, freePlaySlot_, 0, g_maxFreeLevels - 1) && all;
    all = record_io::ReadFlag(r, advanceFlag_) && all;
    all = record_io::ReadFlag(r, advanceFlag2_) && all;
    all = record_io::ReadFlag(r, tabsNotice_) && all;
    all = ReadNoting(r, reviewLevel_, 0, g_maxCampaignLevels - 1) && all;
    all = record_io::ReadFlag(r, hints_) && all;
    all = ReadNoting(r, reserved_, 0, 0) && all;
    int32_t count = 0;
    all = ReadNoting(r, count, 0, g_maxCampaignLevels) && all;
    for (int32_t i = 0; i < count; ++i) {
        int32_t done = 0, open = 0;
        if (r.AtEnd()) all = false;
        if (!all) break;
        all = record_io::ReadFlag(r, done) && record_io::ReadFlag(r, open);
        // The first level is always open, and a won level is open.
        if (all && ((i == 0 && open != 1) || (done == 1 && open != 1))) r.NoteBadValue();
        done_.push_back(done);
        open_.push_back(open);
    }
    PadLists();
    return all && !r.Overrun() ? S_OK : E_FAIL;
}

HRESULT PlayerProfile::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    w.String(name_);
    for (int32_t f : flags_) w.I32(f);
    w.I32(levelCounter_);
    w.I32(freePlaySlot_);
    w.I32(advanceFlag_);
    w.I32(advanceFlag2_);
    w.I32(tabsNotice_);
    w.I32(reviewLevel_);
    w.I32(hints_);
    w.I32(reserved_);
    w.I32(static_cast<int32_t>(done_.size()));
    for (size_t i = 0; i < done_.size(); ++i) {
        w.I32(done_[i]);
        w.I32(i < open_.size() ? open_[i] : 0);
    }
    return S_OK;
}
