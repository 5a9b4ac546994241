/*
 * Reads and writes the name and phrase block: four string lists in a fixed order (general phrases,
 * first names of sex 1, first names of sex 0, surnames), then a count and that many phrase lists.
 * Write emits exactly Read's order, so a block it writes reads back into the same fields.
 */
#include "game/name_tables.h"

#include "game/record_io.h"

void NameTables::Clear() {
    generalPhrases_.clear();
    phraseLists_.clear();
    firstNames1_.clear();
    firstNames2_.clear();
    surnames_.clear();
}

HRESULT NameTables::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    Clear();
    ByteReader& r = *reader;
    generalPhrases_ = record_io::ReadStringList(r);
    firstNames1_ = record_io::ReadStringList(r);
    firstNames2_ = record_io::ReadStringList(r);
    surnames_ = record_io::ReadStringList(r);
    int32_t groups = record_io::ReadCount(r);
    // The loop also stops once the reader is at its end, so a stated group count larger than the
    // data holds cannot make it run on past the data.
    for (int32_t i = 0; i < groups && !r.AtEnd(); ++i) phraseLists_.push_back(record_io::ReadStringList(r));
    return S_OK;
}

HRESULT NameTables::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    record_io::WriteStringList(w, generalPhrases_);
    record_io::WriteStringList(w, firstNames1_);
    record_io::WriteStringList(w, firstNames2_);
    record_io::WriteStringList(w, surnames_);
    w.I32(static_cast<int32_t>(phraseLists_.size()));
    for (const auto& list : phraseLists_) record_io::WriteStringList(w, list);
    return S_OK;
}
