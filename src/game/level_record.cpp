/*
 * Reads and writes one level record as three strings and then three 32-bit values, each group in
 * slot order 2, 3, 1, so Read and Write must keep the same order.
 */
#include "game/level_record.h"

#include "game/record_io.h"

const char* const kDefaultRecordName = "Marlene";

HRESULT LevelRecord::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    name2_ = record_io::ReadString(r);
    name3_ = record_io::ReadString(r);
    name1_ = record_io::ReadString(r);
    bool all = record_io::ReadInto(r, value2_);
    // The read comes before `&& all`, so every field is still read after an earlier one fails.
    all = record_io::ReadInto(r, value3_) && all;
    all = record_io::ReadInto(r, value1_) && all;
    return all && !r.Overrun() ? S_OK : E_FAIL;
}

HRESULT LevelRecord::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    writer->String(name2_);
    writer->String(name3_);
    writer->String(name1_);
    writer->I32(value2_);
    writer->I32(value3_);
    writer->I32(value1_);
    return S_OK;
}
