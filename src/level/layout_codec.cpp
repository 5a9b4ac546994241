/*
 * Turns a shop layout into bytes and back through ByteWriter and ByteReader. The grid size comes
 * first. Then, for each tile in x-outer order, comes its kind, and for kinds of 1 or more the
 * device, floor object and covering groups and a counted list of walls. The scenario block
 * follows. On reading, out-of-range table indices are noted on the reader and replaced by 0.
 * HoldsEntry decides whether each further tile or wall is read. DecodeLayout reports an overrun,
 * bad values and leftover bytes, and ReadBackLayout folds these into the two verdicts used before
 * loading and saving.
 */
#include "level/layout_codec.h"

#include "level/level_scenario.h"
#include "level/level_street.h"
#include "platform/byte_io.h"
#include "world/tile_wall_element.h"

namespace {

constexpr int32_t kRotations = 4;
constexpr int32_t kWallSides = 2;
constexpr int32_t kTileKinds = 4;

// A value that indexes a table of n entries; others read as 0.
int32_t Bounded(ByteReader& reader, int32_t n) {
    const int32_t value = reader.I32();
    if (value >= 0 && value < n) return value;
    reader.NoteBadValue();
    return 0;
}

void WriteColour(ByteWriter& w, float r, float g, float b) {
    w.F32(r);
    w.F32(g);
    w.F32(b);
}

void ReadColour(ByteReader& reader, float& r, float& g, float& b) {
    r = reader.F32();
    g = reader.F32();
    b = reader.F32();
}

void WriteRecord(ByteWriter& w, const FloorTileRecord& record) {
    w.I32(record.kind);
    // A kind below 1 writes only the kind itself, with no groups after it.
    if (record.kind < 1) return;
    w.I32(record.deviceType);
    w.I32(record.deviceRotation);
    WriteColour(w, record.deviceR, record.deviceG, record.deviceB);
    w.I32(record.floorObjectType);
    w.I32(record.floorObjectRotation);
    WriteColour(w, record.floorObjectR, record.floorObjectG, record.floorObjectB);
    w.I32(record.floorCovering.typeId);
    WriteColour(w, record.floorCovering.r, record.floorCovering.g, record.floorCovering.b);
    // The wall count comes before the walls so the reader knows how many groups follow.
    w.I32(static_cast<int32_t>(record.wallRecords.size()));
    for (const auto& wall : record.wallRecords) {
        w.I32(wall->elementKind);
        w.I32(wall->wallObjectType);
        w.I32(wall->wallObjectSide);
        WriteColour(w, wall->wallObjectR, wall->wallObjectG, wall->wallObjectB);
        w.I32(wall->coveringType);
        WriteColour(w, wall->coveringR, wall->coveringG, wall->coveringB);
    }
}

// The field order must match WriteRecord's wall loop exactly; the object and covering types index
// no table here, so they are read unchecked.
void ReadWall(ByteReader& reader, TileWallRecord& wall) {
    wall.elementKind = Bounded(reader, kWallElementKinds);
    wall.wallObjectType = reader.I32();
    wall.wallObjectSide = Bounded(reader, kWallSides);
    ReadColour(reader, wall.wallObjectR, wall.wallObjectG, wall.wallObjectB);
    wall.coveringType = reader.I32();
    ReadColour(reader, wall.coveringR, wall.coveringG, wall.coveringB);
}

void ReadRecord(ByteReader& reader, FloorTileRecord& record) {
    const int32_t kind = reader.I32();
    record.kind = kind;
    // Kinds 0..3 are valid; a negative kind reads as 0 and has no groups after it.
    if (kind < 0 || kind >= kTileKinds) {
        reader.NoteBadValue();
        record.kind = 0;
    }
    // The groups follow every kind of 1 or more as written, even one that reads as 0.
    if (kind < 1) return;
    record.deviceType = reader.I32();
    record.deviceRotation = Bounded(reader, kRotations);
    ReadColour(reader, record.deviceR, record.deviceG, record.deviceB);
    record.floorObjectType = reader.I32();
    record.floorObjectRotation = Bounded(reader, kRotations);
    ReadColour(reader, record.floorObjectR, record.floorObjectG, record.floorObjectB);
    record.floorCovering.typeId = reader.I32();
    ReadColour(reader, record.floorCovering.r, record.floorCovering.g, record.floorCovering.b);
    const int32_t walls = reader.I32();
    // The loop ends through HoldsEntry rather than a plain i < walls, so a damaged count is
    // checked against the reader.
    for (int32_t i = 0; reader.HoldsEntry(i, walls); ++i) {
        auto wall = std::make_unique<TileWallRecord>();
        ReadWall(reader, *wall);
        record.wallRecords.push_back(std::move(wall));
    }
}

}  // namespace

std::vector<uint8_t> EncodeLayout(const ShopLayout& layout, const LevelScenario& scenario) {
    ByteWriter w;
    w.I32(layout.columns);
    w.I32(layout.rows);
    // Written wherever the layout has no record; tile coordinates are never written, so its (0, 0)
    // does not matter.
    const FloorTileRecord empty(0, 0);
    for (int32_t x = 0; x < layout.columns; ++x)
        for (int32_t y = 0; y < layout.rows; ++y) {
            // The index matches the x-outer write order: in a 3-row grid, tile (2, 1) is index 7.
            const size_t index = static_cast<size_t>(x) * static_cast<size_t>(layout.rows) + static_cast<size_t>(y);
            const FloorTileRecord* record = index < layout.records.size() ? layout.records[index].get() : nullptr;
            WriteRecord(w, record ? *record : empty);
        }
    // The scenario block follows the last tile record.
    scenario.Save(&w);
    return std::move(w.Bytes());
}

void DecodeStreet(ByteReader& reader, ShopLayout* layout) {
    layout->columns = reader.I32();
    layout->rows = reader.I32();
    layout->records.clear();
    // This checks the file's limits of 200; the street's own limits are applied by ReadBackLayout
    // and by the level.
    if (layout->columns < 0 || layout->rows < 0 || layout->columns > kMaxLayoutColumns ||
        layout->rows > kMaxLayoutRows) {
        reader.NoteBadValue();
        // With a size of 0 no records are read, so the scenario is read from just after the two
        // sizes.
        layout->columns = layout->rows = 0;
    }
    for (int32_t x = 0; x < layout->columns; ++x)
        for (int32_t y = 0; reader.HoldsEntry(y, layout->rows); ++y) {
            // Coordinates come from the loop position, since the file does not store them.
            auto record = std::make_unique<FloorTileRecord>(x, y);
            ReadRecord(reader, *record);
            layout->records.push_back(std::move(record));
        }
}

LayoutReadResult DecodeLayout(std::span<const uint8_t> bytes, ShopLayout* layout, LevelScenario* scenario) {
    LayoutReadResult result;
    // With a null target nothing is read and all three flags stay false.
    if (!layout || !scenario) return result;
    ByteReader reader(bytes);
    DecodeStreet(reader, layout);
    // The scenario is read from wherever the street ended, so a miscounted street shifts it too.
    scenario->Load(&reader);
    result.cutShort = reader.Overrun();
    result.badValues = reader.HadBadValue();
    result.trailingBytes = !reader.AtEnd();
    return result;
}

LayoutReadBack ReadBackLayout(std::span<const uint8_t> bytes) {
    ShopLayout layout;
    LevelScenario scenario;
    const LayoutReadResult read = DecodeLayout(bytes, &layout, &scenario);
    LayoutReadBack back;
    // A playable shop needs a clean read and a grid of at least 1 x 1 within the street's limits;
    // the 0 x 0 grid that an oversized size decodes to fails here.
    back.shopWhole = !read.cutShort && !read.badValues && layout.columns >= 1 && layout.rows >= 1 &&
                     layout.columns <= kMaxStreetColumns && layout.rows <= kMaxStreetRows;
    // A whole file also has nothing after the scenario block.
    back.fileWhole = back.shopWhole && !read.trailingBytes;
    return back;
}
