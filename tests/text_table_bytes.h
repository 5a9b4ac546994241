// A text table's file, as the tests that load texts write it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/text_list_entry.h"
#include "base/text_table.h"

// The file that holds these entries, in their order.
inline std::vector<uint8_t> TextTableBytes(std::span<const TextListEntry> entries) {
    std::vector<const TextListEntry*> pointers;
    for (const TextListEntry& e : entries) pointers.push_back(&e);
    return TextTable::Write(pointers);
}

// The file that holds these texts (id, text) and then these string lists (id, lines).
inline std::vector<uint8_t> TextTableBytes(
    const std::vector<std::pair<int32_t, std::string>>& texts,
    const std::vector<std::pair<int32_t, std::vector<std::string>>>& lists = {}) {
    std::vector<TextListEntry> entries;
    for (const auto& [id, text] : texts) {
        TextListEntry& e = entries.emplace_back();
        e.id = id;
        e.text = text;
    }
    for (const auto& [id, lines] : lists) {
        TextListEntry& e = entries.emplace_back();
        e.id = id;
        e.kind = 1;
        e.strings = lines;
    }
    return TextTableBytes(entries);
}
