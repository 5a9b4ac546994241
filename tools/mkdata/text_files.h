// The text table, the logo list and the options file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text_list_entry.h"
#include "mkdata/data_set.h"
#include "mkdata/sprite_painter.h"
#include "mkdata/text_wording.h"

namespace mkdata {

// Every id from 0 to this one has a single text and a line list: the known wording where the game uses
// the id, a plain "Text N" / "Line one of N" filler otherwise (never a format).
inline constexpr int32_t kLastTextId = 300;

// Every entry, single texts first, in id order.
std::vector<TextListEntry> BuildTextEntries();

// The `logo_desc.dat` bytes for one logo.
std::vector<uint8_t> EncodeLogoList(const std::string& image, int32_t x, int32_t y);

// The look of the logo the start-up screens show (logo01.bmp): the game's name on a plate.
SpriteLook LogoLook();

// Adds text_list.dat (through the game's text-table writer), logo_desc.dat with its picture, and
// options.ini.
void AddTextFiles(DataSet& data);

}  // namespace mkdata
