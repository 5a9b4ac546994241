// The text table, the logo list and the options file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/data_set.h"

namespace mkdata {

// One entry of the text table: a single text (kind 0) or a list of lines (kind 1).
struct TextEntry {
    int32_t id = 0;
    int32_t kind = 0;
    std::string key;
    std::string text;
    std::vector<std::string> lines;
};

// Highest id the table fills; every id from 0 to it has both a single text and a line list.
inline constexpr int32_t kLastTextId = 300;

// Every entry, single texts first, in id order. Texts that callers use as formats carry exactly the
// conversions those callers pass.
std::vector<TextEntry> BuildTextEntries();

// The `text_list.dat` bytes: the entry count, then per entry key, text, lines, id and kind.
std::vector<uint8_t> EncodeTextList(const std::vector<TextEntry>& entries);

// The `logo_desc.dat` bytes for one logo.
std::vector<uint8_t> EncodeLogoList(const std::string& image, int32_t x, int32_t y);

// Adds text_list.dat, logo_desc.dat with its picture, and options.ini.
void AddTextFiles(DataSet& data);

}  // namespace mkdata
