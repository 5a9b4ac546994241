/*
 * Holds text_list.dat entries as owned raw pointers in two lists split by kind, plus one id map
 * per list that gives the position of the first entry with each id. Load clears everything, then
 * reads records in order until the count is met or a record fails, and the getters answer from the
 * maps. Pointers from Texts(), StringLists(), GetText and GetTextStrings stay valid only until the
 * next Load, Clear or destruction.
 */
#include "base/text_table.h"

#include "platform/byte_io.h"

TextTable::TextTable() {
    texts_.reserve(100);
    stringLists_.reserve(100);
}

TextTable::~TextTable() {
    Clear();
}

void TextTable::Clear() {
    for (TextListEntry* entry : stringLists_) delete entry;
    stringLists_.clear();
    for (TextListEntry* entry : texts_) delete entry;
    texts_.clear();
    textIndex_.clear();
    stringIndex_.clear();
}

int TextTable::Load(std::span<const uint8_t> bytes) {
    Clear();
    ByteReader reader(bytes);
    // Fewer than four bytes reads as a count of 0, and a negative count also reads nothing.
    int32_t count = reader.CanHold(1, 4) ? reader.I32() : 0;
    int read = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* entry = new TextListEntry;
        if (!entry->Read(reader)) {
            delete entry;
            break;
        }
        auto& list = entry->kind == 0 ? texts_ : stringLists_;
        auto& index = entry->kind == 0 ? textIndex_ : stringIndex_;
        index.try_emplace(entry->id, list.size());  // the first entry with an id keeps it
        list.push_back(entry);
        ++read;
    }
    return read;
}

const char* TextTable::GetText(int id) const {
    auto it = textIndex_.find(id);
    if (it == textIndex_.end()) return nullptr;
    const TextListEntry* entry = texts_[it->second];
    return entry->text ? entry->text->c_str() : nullptr;
}

const std::vector<std::string>* TextTable::GetTextStrings(int id) const {
    auto it = stringIndex_.find(id);
    if (it == stringIndex_.end()) return nullptr;
    return &stringLists_[it->second]->strings;
}

std::vector<uint8_t> TextTable::Write(std::span<const TextListEntry* const> entries) {
    ByteWriter writer;
    writer.I32(static_cast<int32_t>(entries.size()));
    for (const TextListEntry* entry : entries) entry->Write(writer);
    return std::move(writer.Bytes());
}
