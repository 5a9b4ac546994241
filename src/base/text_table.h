// The game's texts, loaded from text_list.dat: single texts (kind 0) and string lists (every other kind),
// looked up by id. Ids need not be unique: the first entry of a kind with an id is the one found.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text_list_entry.h"

class TextTable {
public:
    TextTable();
    ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Replaces the table with the entries of a text_list.dat image. A damaged file keeps the entries
    // before the first bad record. Returns the number of entries read.
    int Load(std::span<const uint8_t> bytes);
    void Clear();

    // The text of the first kind-0 entry with the id; null when there is none or its text was empty.
    const char* GetText(int id) const;
    // The strings of the first entry of another kind with the id; null when there is none.
    const std::vector<std::string>* GetTextStrings(int id) const;

    const std::vector<TextListEntry*>& Texts() const { return texts_; }
    const std::vector<TextListEntry*>& StringLists() const { return stringLists_; }

    // A text_list.dat image holding the entries in the given order.
    static std::vector<uint8_t> Write(std::span<const TextListEntry* const> entries);

private:
    std::vector<TextListEntry*> texts_;
    std::vector<TextListEntry*> stringLists_;
    std::unordered_map<int, size_t> textIndex_;    // id -> first kind-0 entry
    std::unordered_map<int, size_t> stringIndex_;  // id -> first entry of another kind
};
