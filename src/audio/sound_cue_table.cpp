/*
 * Builds the cue table from the sound table file and serves playback and music choices from it.
 * LoadSoundTable calls the reset hook, stops all sounds and music, and empties the bank and the
 * cues. ReadTable then splits the bytes into CR LF rows and ';' fields, maps each row's first
 * field to a cue id through kCueNames, and appends one variant per row. For cues other than ids 0
 * and 1 it also registers a bank wave, reusing one whose file and settings match. PlayCue,
 * GetCueSoundId and the music getters pick variants with SoundRandomInt.
 */
#include "audio/sound_cue_table.h"

#include <cstdlib>
#include <cstring>

#include "audio/file_access.h"
#include "audio/sound_globals.h"
#include "audio/sound_system.h"
#include "base/cue_ids.h"

namespace {

// Cue ids are positions in this array, and CueIdFromName finds them by a linear strcmp scan;
// ReadTable gives ids 0 and 1 no bank wave.
constexpr const char* kCueNames[kSoundCueCount] = {
    "menu_music",
    "game_music",
    "bookmark_click",
    "object_icon_click",
    "click_forbidden",
    "object_buy",
    "time_stop",
    "time_start",
    "time_fast",
    "shop_open",
    "shop_close",
    "object_sell1",
    "object_sell2",
    "object_rotate",
    "customer_select_male",
    "customer_select_female",
    "common_click",
    "mouse_clear",
    "object_reload_1",
    "object_reload_2",
    "money",
    "select_device",
    "default_click",
    "default_type",
    "default_slide",
    "default_select",
    "info_button_click",
    "move_button_click",
    "big_play_button_click",
    "door_open",
    "door_close",
    "fitting_open",
    "fitting_close",
    "tutor_off",
    "tutor_on",
    "good_object_built",
    "inc_shop_class_salute",
    "inc_shop_class_sign",
    "dec_shop_class_salute",
    "dec_shop_class_sign",
    "goal_complete_salute",
    "goal_complete_sign",
    "end_day_menu",
    "lost_level_menu",
    "win_level_menu",
    "win_level_menu_salute",
    "menu_open",
    "menu_warning_open",
    "inc_score",
    "dec_score",
    "inc_score_bar",
    "dec_score_bar",
    "end_reloading",
    "end_building",
    "map_menu_salute",
    "customer_happy_male",
    "customer_happy_female",
    "customer_angry_male",
    "customer_angry_female",
    "cash_desk",
    "lost_goal_salute",
    "lost_goal_sign",
    "beauty_buy",
    "menu_win_game_open",
};

// Rows end with CR LF; whatever follows the last CR LF is not a row. Empty rows are dropped.
std::vector<std::string> SplitRows(std::span<const uint8_t> bytes) {
    std::vector<std::string> rows;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    size_t start = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            if (i > start) rows.emplace_back(text + start, i - start);
            start = i + 2;
            // Skips the LF so that scanning resumes at the next row's first byte; for "a\r\nb\r\n"
            // the rows are "a" (start 0) and "b" (start 3), and start ends at 6.
            ++i;
        }
    }
    return rows;
}

// Every ';' ends a field, so n semicolons give n+1 fields, empty ones included: "a;;b" gives "a",
// "", "b", and a row without ';' gives one field.
std::vector<std::string> SplitFields(const std::string& row) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = row.find(';', start);
        if (end == std::string::npos) {
            fields.push_back(row.substr(start));
            return fields;
        }
        fields.push_back(row.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

int32_t SoundCue::PickVariantByTag(int32_t tag) const {
    std::vector<int32_t> matches;
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i]->tag == tag) matches.push_back(static_cast<int32_t>(i));
    if (matches.empty()) return -1;
    // Draws uniformly among the matching indices; for tags [2,5,2] and tag 2, matches is {0,2},
    // and a draw of 1 returns variant 2.
    return matches[static_cast<size_t>(SoundRandomInt(static_cast<int32_t>(matches.size())))];
}

SoundCueTable::SoundCueTable(SoundSystem& system) : system_(system) {
    cues_.reserve(100);
    // -1 marks a cue id that no row has defined yet; GetCue returns null for it.
    cueIndex_.fill(-1);
}

// Shared by every table, so installing a hook affects all of them.
SoundCueTable::MusicResetHook SoundCueTable::musicResetHook_ = nullptr;

void SoundCueTable::SetMusicResetHook(MusicResetHook hook) {
    musicResetHook_ = hook;
}

int32_t SoundCueTable::CueIdFromName(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < kSoundCueCount; ++i)
        if (std::strcmp(kCueNames[i], name) == 0) return i;
    return -1;
}

const char* SoundCueTable::CueName(int32_t id) {
    return id >= 0 && id < kSoundCueCount ? kCueNames[id] : nullptr;
}

SoundCue* SoundCueTable::GetCue(int32_t id) const {
    if (id < 0 || id >= kSoundCueCount) return nullptr;
    int32_t index = cueIndex_[static_cast<size_t>(id)];
    return index < 0 ? nullptr : cues_[static_cast<size_t>(index)].get();
}

int32_t SoundCueTable::LoadSoundTable() {
    if (musicResetHook_) musicResetHook_();
    // Sounds are stopped before the bank is cleared because an instance finds its wave by bank
    // index, and ReadTable refills the bank from index 0.
    system_.StopAllSounds();
    system_.StopAllMusic();
    system_.GetBank().Clear();
    cues_.clear();
    cueIndex_.fill(-1);
    std::vector<uint8_t> bytes;
    // A missing or empty file leaves every cue undefined; the result is 0 in every case.
    if (!ReadSoundFile(kSoundTableFile, &bytes) || bytes.empty()) return 0;
    ReadTable(bytes);
    return 0;
}

void SoundCueTable::ReadTable(std::span<const uint8_t> bytes) {
    std::vector<std::string> rows = SplitRows(bytes);
    // The first two rows are never read as cues, so data starts at the third row.
    for (size_t r = 2; r < rows.size(); ++r) {
        std::vector<std::string> fields = SplitFields(rows[r]);
        // Rows with fewer than two fields, an empty name or a name not in kCueNames are skipped;
        // several rows with the same name add variants to one cue.
        if (fields.size() < 2 || fields[0].empty()) continue;
        const int32_t id = CueIdFromName(fields[0].c_str());
        if (id < 0) continue;
        SoundCue* cue = GetCue(id);
        if (!cue) {
            auto created = std::make_unique<SoundCue>();
            created->id = id;
            cue = created.get();
            // Set before the push, so it equals the new cue's position in cues_.
            cueIndex_[static_cast<size_t>(id)] = static_cast<int32_t>(cues_.size());
            cues_.push_back(std::move(created));
        }
        auto v = std::make_unique<CueVariant>();
        // Columns are 1-based: column n is fields[n-1]. A short row or an empty field leaves the
        // default (loop 0, positional 1, volume 1, pan 0, tag -1); atoi and atof read non-numeric
        // text as 0.
        auto present = [&](size_t column) { return fields.size() >= column && !fields[column - 1].empty(); };
        auto field = [&](size_t column) { return fields[column - 1].c_str(); };
        if (present(2)) {
            v->file = std::string("sound\\") + field(2);
            v->hasFile = true;
        }
        if (present(3)) v->loop = std::atoi(field(3));
        if (present(4)) v->positional = std::atoi(field(4));
        if (present(5)) v->volumeFactor = static_cast<float>(std::atof(field(5)));
        if (present(6)) v->pan = static_cast<float>(std::atof(field(6)));
        if (present(7)) v->tag = std::atoi(field(7));
        // IndexOfName returns only the first wave with this file name; it is shared only when
        // volume factor, pan and positional also match, otherwise a new wave is appended. A row
        // without a file passes null, which matches nothing. Ids 0 and 1 keep waveIndex -1.
        if (id != 0 && id != 1) {
            SoundBank& bank = system_.GetBank();
            const int32_t existing = bank.IndexOfName(v->FileOrNull());
            const WaveData* wave = bank.GetWave(existing);
            if (wave && wave->GetVolumeFactor() == v->volumeFactor && wave->GetPan() == v->pan &&
                wave->IsPositional() == v->positional) {
                v->waveIndex = existing;
            } else {
                v->waveIndex = system_.AddWave(v->FileOrNull(), v->volumeFactor, v->pan, v->positional);
            }
        }
        cue->variants.push_back(std::move(v));
    }
}

// With tag >= 0 the tagged variants are tried first, and if none matches, a random variant is
// chosen only when strict is 0. For example, tag 3 with no variant tagged 3 gives null with strict
// 1 and a random variant with strict 0. A negative tag always draws from all variants.
const CueVariant* SoundCueTable::ChooseVariant(int32_t cueId, int32_t tag, int32_t strict) const {
    const SoundCue* cue = GetCue(cueId);
    if (!cue) return nullptr;
    int32_t pick = -1;
    if (tag >= 0) pick = cue->PickVariantByTag(tag);
    if (pick < 0 && (tag < 0 || strict == 0)) {
        const int32_t count = static_cast<int32_t>(cue->variants.size());
        pick = count > 0 ? SoundRandomInt(count) : -1;
    }
    if (pick < 0) return nullptr;
    return cue->variants[static_cast<size_t>(pick)].get();
}

int32_t SoundCueTable::GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) const {
    const CueVariant* v = ChooseVariant(cue, tag, strict);
    return v ? v->waveIndex : -1;
}

int32_t SoundCueTable::PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag,
                               int32_t strict) {
    if (system_.GetSoundVolume() < 1) return -1;
    const CueVariant* v = ChooseVariant(cue, tag, strict);
    if (!v) return -1;
    // A negative loop argument takes the variant's loop column.
    if (loop < 0) loop = v->loop;
    const int32_t id = system_.Play(v->waveIndex, loop, -1, nullptr);
    // Play answers -1 when it refuses (blocked state, sounds disabled, unknown wave); GetSound
    // then finds nothing and no position is set.
    if (SoundInstance* sound = system_.GetSound(id)) sound->SetPosition(x, y, z);
    return id;
}

// Redraws until the pick differs from previous, so with two or more variants the same one never
// comes twice in a row. One variant returns 0 without a draw, and a previous outside the range
// accepts the first draw.
int32_t SoundCueTable::PickMusicVariant(int32_t gameFlag, int32_t previous) const {
    const SoundCue* cue = GetCue(gameFlag ? kCueGameMusic : kCueMenuMusic);
    if (!cue || cue->variants.empty()) return -1;
    const int32_t count = static_cast<int32_t>(cue->variants.size());
    if (count == 1) return 0;
    int32_t pick;
    do {
        pick = SoundRandomInt(count);
    } while (pick == previous);
    return pick;
}

const CueVariant* SoundCueTable::MusicVariant(int32_t gameFlag, int32_t variant) const {
    const SoundCue* cue = GetCue(gameFlag ? kCueGameMusic : kCueMenuMusic);
    if (!cue || variant < 0 || variant >= static_cast<int32_t>(cue->variants.size())) return nullptr;
    return cue->variants[static_cast<size_t>(variant)].get();
}

const char* SoundCueTable::GetMusicVariantFile(int32_t gameFlag, int32_t variant) const {
    const CueVariant* v = MusicVariant(gameFlag, variant);
    return v ? v->FileOrNull() : nullptr;
}

float SoundCueTable::GetMusicVariantVolume(int32_t gameFlag, int32_t variant) const {
    const CueVariant* v = MusicVariant(gameFlag, variant);
    // An unknown cue or variant index answers a neutral 1.0.
    return v ? v->volumeFactor : 1.0f;
}
