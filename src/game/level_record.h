// The best results of one campaign level, each with the name of the player who reached it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_io.h"
#include "platform/types.h"

// The name in every slot of a level nobody has played yet.
extern const char* const kDefaultRecordName;

struct LevelRecord {
    // Negative values: no result yet. Slot 1 keeps the highest value, slots 2 and 3 the lowest.
    int32_t value1_ = -1;
    std::string name1_;
    int32_t value2_ = -1;
    std::string name2_;
    int32_t value3_ = -1;
    std::string name3_;

    // E_FAIL when the bytes end before the record does (the fields it has are read all the same).
    HRESULT Read(ByteReader* reader);
    HRESULT Write(ByteWriter* writer) const;
};
