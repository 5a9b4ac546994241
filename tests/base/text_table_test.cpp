/*
 * Tests TextTable, which reads records written by TextTable::Write into texts (kind 0) and string
 * lists (any other kind) and looks them up by id. The tests check which entry a lookup finds, that
 * writing the loaded lists back and loading them again keeps them, and that damaged or truncated
 * bytes keep only the records read before the damage.
 */
#include "base/text_table.h"

#include <gtest/gtest.h>

#include "platform/byte_io.h"

namespace {

// The key is "key" followed by the id; a null text leaves the field at its default, which is not
// the same as an empty string.
TextListEntry Entry(int id, int kind, const char* text, std::vector<std::string> strings = {}) {
    TextListEntry e;
    e.id = id;
    e.kind = kind;
    e.key = "key" + std::to_string(id);
    if (text) e.text = text;
    e.strings = std::move(strings);
    return e;
}

std::vector<uint8_t> Fixture() {
    TextListEntry entries[] = {
        Entry(1, 0, "first"),
        Entry(1, 0, "second"),
        Entry(5, 2, nullptr, {"a", "", "c"}),
        Entry(5, 7, nullptr, {"late"}),
        Entry(2, 0, ""),
        Entry(3, 1, "list text", {"x"}),
        Entry(6, 0, "six"),
    };
    std::vector<const TextListEntry*> ptrs;
    for (auto& e : entries) ptrs.push_back(&e);
    return TextTable::Write(ptrs);
}

TEST(TextTable, LooksUpFirstEntryOfEachKind) {
    TextTable table;
    // Load counts every record, duplicates included; the four kind-0 entries (ids 1, 1, 2, 6) go
    // to Texts and the three others to StringLists.
    ASSERT_EQ(table.Load(Fixture()), 7);
    EXPECT_EQ(table.Texts().size(), 4u);
    EXPECT_EQ(table.StringLists().size(), 3u);
    struct Case {
        int id;
        const char* text;  // expected GetText, null for none
        std::vector<std::string> strings;
        bool hasStrings;
    } cases[] = {
        {1, "first", {}, false},         // the first entry with an id wins
        {5, nullptr, {"a", "c"}, true},  // kind 2 only through the string lists; the empty string dropped
        {2, nullptr, {}, false},         // a text of length 0 reads as null
        {3, nullptr, {"x"}, true},       // kind 1 is a string list even though it carries a text
        {6, "six", {}, false},          {99, nullptr, {}, false},  // a missing id
    };
    for (const Case& c : cases) {
        const char* text = table.GetText(c.id);
        if (c.text) {
            EXPECT_STREQ(text, c.text) << c.id;
        } else {
            EXPECT_EQ(text, nullptr) << c.id;
        }
        const auto* strings = table.GetTextStrings(c.id);
        ASSERT_EQ(strings != nullptr, c.hasStrings) << c.id;
        if (strings) {
            EXPECT_EQ(*strings, c.strings) << c.id;
        }
    }
}

TEST(TextTable, RoundTripDropsOnlyEmptyStrings) {
    TextTable table;
    table.Load(Fixture());
    std::vector<const TextListEntry*> all;
    // Writing Texts before StringLists still loads 7 records, so duplicates survive the round
    // trip; the empty string of id 5 was already dropped by the first load.
    for (auto* e : table.Texts()) all.push_back(e);
    for (auto* e : table.StringLists()) all.push_back(e);
    TextTable again;
    ASSERT_EQ(again.Load(TextTable::Write(all)), 7);
    EXPECT_STREQ(again.GetText(1), "first");
    EXPECT_EQ(*again.GetTextStrings(5), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*again.Texts()[0]->key, "key1");
}

TEST(TextTable, DamagedFilesKeepTheEntriesBeforeTheDamage) {
    std::vector<uint8_t> good = Fixture();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int entries;
    };
    // Cutting three bytes off the end loses only the last record, a record cut short is dropped
    // whole, and a count with no records behind it gives 0.
    std::vector<Case> cases = {
        {"empty", {}, 0},
        {"count_only", {9, 0, 0, 0}, 0},
        {"cut_in_last_record", std::vector<uint8_t>(good.begin(), good.end() - 3), 6},
        {"cut_in_first_record", std::vector<uint8_t>(good.begin(), good.begin() + 10), 0},
    };
    // A huge count of strings in the first record, a huge key length in another.
    ByteWriter huge;
    // Two records are claimed and the fourth word is the huge value, so Load must give 0 rather
    // than trust it.
    huge.I32(2);
    huge.I32(0);
    huge.I32(0);
    huge.I32(0x7FFFFFFF);
    cases.push_back({"huge_string_count", huge.Bytes(), 0});
    ByteWriter longKey;
    // One record whose key length, 0x7FFFFFF0, far exceeds the three bytes that follow.
    longKey.I32(1);
    longKey.I32(0x7FFFFFF0);
    longKey.Write("abc", 3);
    cases.push_back({"huge_key_length", longKey.Bytes(), 0});
    for (const Case& c : cases) {
        TextTable table;
        EXPECT_EQ(table.Load(c.bytes), c.entries) << c.name;
    }
}

}  // namespace
