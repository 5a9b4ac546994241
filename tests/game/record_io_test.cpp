// The catalogue's and the player data's field readers: a field the bytes end before (or inside) keeps the
// value it had and marks the reader overrun, so a file cut at a field's end reads as cut; a field that is
// there is read and marks nothing.
#include "game/record_io.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FieldCase {
    const char* what;
    bool (*read)(ByteReader&, int32_t& intField, float& floatField);
    int32_t missing = 5;  // what the word field holds after a read that found no bytes (it held 5)
};

constexpr FieldCase kFields[] = {
    {"a word", [](ByteReader& r, int32_t& i, float&) { return record_io::ReadInto(r, i); }},
    {"a number", [](ByteReader& r, int32_t&, float& f) { return record_io::ReadInto(r, f); }},
    {"a word in a range",
     [](ByteReader& r, int32_t& i, float&) { return record_io::ReadInRange(r, i, 0, 9); }},
    {"a number in a range",
     [](ByteReader& r, int32_t&, float& f) { return record_io::ReadInRange(r, f, 0.0f, 9.0f); }},
    {"a flag", [](ByteReader& r, int32_t& i, float&) { return record_io::ReadFlag(r, i); }},
    {"a count", [](ByteReader& r, int32_t& i, float&) { return (i = record_io::ReadCount(r)) > 0; }, 0},
};

}  // namespace

TEST(RecordIo, AFieldTheBytesEndBeforeKeepsItsValueAndMarksTheReaderOverrun) {
    const std::vector<uint8_t> one = {1, 0, 0, 0};
    for (const FieldCase& c : kFields) {
        for (size_t left = 0; left < 4; ++left) {
            ByteReader r(one.data(), left);
            int32_t i = 5;
            float f = 5.0f;
            EXPECT_FALSE(c.read(r, i, f)) << c.what << ", " << left << " bytes";
            EXPECT_TRUE(r.Overrun()) << c.what << ", " << left << " bytes";
            EXPECT_TRUE(r.AtEnd()) << c.what << ", " << left << " bytes";
            EXPECT_EQ(f, 5.0f) << c.what;
            EXPECT_EQ(i, c.missing) << c.what << ", " << left << " bytes";
        }
        ByteReader r(one);
        int32_t i = 5;
        float f = 5.0f;
        EXPECT_TRUE(c.read(r, i, f)) << c.what << ", whole";
        EXPECT_FALSE(r.Overrun()) << c.what << ", whole";
        EXPECT_TRUE(r.AtEnd()) << c.what << ", whole";
    }
}

TEST(RecordIo, AStringListWithFewerEntriesThanItsCountReadsAsCut) {
    ByteWriter w;
    record_io::WriteStringList(w, {"ann", "bo"});
    ByteReader whole(w.Bytes());
    EXPECT_EQ(record_io::ReadStringList(whole), (std::vector<std::string>{"ann", "bo"}));
    EXPECT_FALSE(whole.Overrun());

    ByteWriter longer;
    longer.I32(3);
    longer.String("ann");
    longer.String("bo");
    ByteReader cut(longer.Bytes());
    EXPECT_EQ(record_io::ReadStringList(cut), (std::vector<std::string>{"ann", "bo"}));
    EXPECT_TRUE(cut.Overrun());
}
