// First names, surnames and the phrases customers show.
#pragma once

#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "platform/types.h"

class NameTables {
public:
    virtual ~NameTables() = default;

    // Empties every list, then reads the block. E_FAIL without a reader.
    HRESULT Read(ByteReader* reader);
    HRESULT Write(ByteWriter* writer) const;
    void Clear();

    std::vector<std::string> generalPhrases_;
    std::vector<std::vector<std::string>> phraseLists_;  // one per customer state
    std::vector<std::string> firstNames1_;               // sex 1
    std::vector<std::string> firstNames2_;               // sex 0
    std::vector<std::string> surnames_;
};
