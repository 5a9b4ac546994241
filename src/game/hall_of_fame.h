// The hall of fame: scores with names, highest first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "platform/types.h"

// Tag byte around the names of the hall of fame.
constexpr char kHallOfFameTag = 0x7F;
// The hall of fame always holds this many entries: seeded so, and a new score pushes the last one out.
constexpr int32_t kHallOfFameSize = 5;

struct HallOfFameEntry {
    int32_t score_ = 1;
    std::string name_;

    // E_FAIL when the bytes end before the entry does (the fields it has are read all the same).
    HRESULT Read(ByteReader* reader);
    HRESULT Write(ByteWriter* writer) const;
};

class HallOfFame {
public:
    int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
    HallOfFameEntry* GetEntry(int32_t index) const;
    // Five tagged default entries, 10000 down to 10.
    void Seed();
    // The position taken, or -1.
    int32_t InsertScore(const char* name, int32_t score, int32_t force);
    // Every entry with exactly this name gets the tag on both sides.
    HRESULT TagName(const char* name);

    std::vector<std::unique_ptr<HallOfFameEntry>> entries_;
};
