/*
 * Keeps a short ranking of named scores, highest first, and stores each entry as its name string
 * followed by a 32-bit score. Seed fills the list with default entries whose names are wrapped in
 * the tag byte. InsertScore places a score before the first entry it ties or beats, and TagName
 * wraps matching names afterwards.
 */
#include "game/hall_of_fame.h"

#include "game/record_io.h"

HRESULT HallOfFameEntry::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    name_ = record_io::ReadString(*reader);
    const bool all = record_io::ReadInto(*reader, score_);
    return all && !reader->Overrun() ? S_OK : E_FAIL;
}

HRESULT HallOfFameEntry::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    writer->String(name_);
    writer->I32(score_);
    return S_OK;
}

HallOfFameEntry* HallOfFame::GetEntry(int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return entries_[static_cast<size_t>(index)].get();
}

void HallOfFame::Seed() {
    static constexpr struct {
        int32_t score;
        const char* name;
    } kSeeds[kHallOfFameSize] = {
        {10000, "Ottilie"}, {5000, "Bastian"}, {1000, "Rosalind"}, {300, "Casimir"}, {10, "Wilma"}};
    for (const auto& seed : kSeeds) {
        auto entry = std::make_unique<HallOfFameEntry>();
        entry->score_ = seed.score;
        entry->name_ = std::string(1, kHallOfFameTag) + seed.name + std::string(1, kHallOfFameTag);
        entries_.push_back(std::move(entry));
    }
}

// With scores 10000, 5000, 1000, 300, 10, a new name scoring 2000 takes position 2 and the 10
// drops off. A tie goes above the equal entry, and a score below every entry gives -1 even for a
// known name.
int32_t HallOfFame::InsertScore(const char* name, int32_t score, int32_t force) {
    if (!name || !*name) return -1;
    int32_t existing = -1, position = -1;
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (existing < 0 && entries_[static_cast<size_t>(i)]->name_ == name) existing = i;
        if (position < 0 && entries_[static_cast<size_t>(i)]->score_ <= score) position = i;
    }
    if (position < 0) return -1;
    if (existing < 0) {
        auto entry = std::make_unique<HallOfFameEntry>();
        entry->score_ = score;
        entry->name_ = name;
        entries_.insert(entries_.begin() + position, std::move(entry));
        entries_.pop_back();
        return position;
    }
    // A known name moves only when its old place lies below the new one or when `force` is set.
    // The list keeps its length, and no entry is dropped.
    if (existing > position || force != 0) {
        std::unique_ptr<HallOfFameEntry> entry = std::move(entries_[static_cast<size_t>(existing)]);
        entries_.erase(entries_.begin() + existing);
        entry->score_ = score;
        // The list is one shorter now: find the place again among what is left.
        int32_t at = GetCount();
        for (int32_t i = 0; i < GetCount(); ++i) {
            if (entries_[static_cast<size_t>(i)]->score_ <= score) {
                at = i;
                break;
            }
        }
        entries_.insert(entries_.begin() + at, std::move(entry));
        return at;
    }
    return -1;
}

HRESULT HallOfFame::TagName(const char* name) {
    if (!name) return S_OK;
    for (auto& entry : entries_) {
        if (entry->name_ == name)
            entry->name_ = std::string(1, kHallOfFameTag) + entry->name_ + std::string(1, kHallOfFameTag);
    }
    return S_OK;
}
