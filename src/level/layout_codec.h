// The bytes of a shop layout file (".qvn"): the grid size, one record per tile (x outer, y inner) and the
// scenario block. The level and the data tool both go through these functions.
//
// Reading is bounded by the bytes: a grid larger than kMaxLayoutColumns x kMaxLayoutRows (or negative)
// reads as a 0 x 0 street, no record is made for a tile wholly past the end of the file, and values that
// index tables (rotations, wall sides, element and tile kinds) read as 0 when they are out of range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "level/floor_tile_record.h"

class ByteReader;
class LevelScenario;

inline constexpr int32_t kMaxLayoutColumns = 200;
inline constexpr int32_t kMaxLayoutRows = 200;
// A shop layout file past this size is damaged and not read: the largest street the game saves, with every
// wall of every tile furnished, takes a small part of it.
inline constexpr size_t kMaxLayoutBytes = size_t{16} << 20;

struct ShopLayout {
    int32_t columns = 0;
    int32_t rows = 0;
    // The record of (x, y) at index x * rows + y; a file cut short holds fewer, and a missing record is a
    // tile of kind 0.
    std::vector<std::unique_ptr<FloorTileRecord>> records;
};

// Writes the file; a tile without a record (or with a null one) is written as kind 0.
std::vector<uint8_t> EncodeLayout(const ShopLayout& layout, const LevelScenario& scenario);

// What a read found beyond the layout itself.
struct LayoutReadResult {
    bool cutShort = false;   // the bytes ended before the file did
    bool badValues = false;  // some value was out of range and read as an allowed one
    bool trailingBytes = false;  // bytes were left after the scenario block
};

// Replaces `layout` and `scenario` with what the bytes hold.
LayoutReadResult DecodeLayout(std::span<const uint8_t> bytes, ShopLayout* layout, LevelScenario* scenario);
// The first part of DecodeLayout: replaces `layout` with the grid size and the tile records read from where
// `reader` stands. A record or a wall the bytes end before marks the reader overrun where it is missing, so
// a street cut anywhere, at a record's or a wall's end too, reads as cut on its own.
void DecodeStreet(ByteReader& reader, ShopLayout* layout);

// What reading bytes back finds: whether the shop in them can be played (nothing cut short, no value out of
// range, a street the level can hold), and whether the bytes are exactly such a shop, nothing after it.
struct LayoutReadBack {
    bool shopWhole = false;
    bool fileWhole = false;
};
LayoutReadBack ReadBackLayout(std::span<const uint8_t> bytes);
