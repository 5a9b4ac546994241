/*
 * Tests the formatting helpers against fixed tables. FormatNumber's digit grouping is driven by
 * the global g_numberFormat. FitText breaks and scales text using a font whose characters all have
 * the same width. The category lookups and RateValue are checked value by value. DataScope resets
 * g_numberFormat to 0 when it is built and again when it is torn down, so one test's format never
 * reaches the next.
 */
#include "game/formatting.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data_test_support.h"
#include "game/floor_covering_family.h"

// Format 1 groups with dots, 2 with commas and 3 with blanks; -1 groups with blanks like 3. A
// leading minus is not counted as a digit, so "-100" gets no separator. A bare "-" or an empty
// string comes back unchanged.
TEST(FormatNumber, GroupsDigitsWithTheChosenSeparator) {
    DataScope scope;
    struct Case {
        int32_t format;
        const char* in;
        const char* want;
    } cases[] = {
        {0, "1234567", "1234567"},
        {1, "1234567", "1.234.567"},
        {3, "1234567", "1 234 567"},
        {2, "1000", "1,000"},
        {0, "1000", "1000"},
        {1, "999", "999"},
        {1, "100000", "100.000"},
        {7, "12", "12"},
        {1, "-123456", "-123.456"},
        {2, "-1000", "-1,000"},
        {1, "-100", "-100"},
        {1, "-", "-"},
        {1, "", ""},
        {-1, "12345", "12 345"},
    };
    for (const Case& c : cases) {
        // This is a global that FormatNumber reads; DataScope sets it back to 0 when the scope
        // ends.
        g_numberFormat = c.format;
        EXPECT_EQ(FormatNumber(c.in), c.want) << c.format << " " << c.in;
    }
    // A null pointer gives an empty string.
    EXPECT_EQ(FormatNumber(nullptr), "");
}

// charWidth is the width of every character in font 2. lines and scale are the breaks and the
// scale FitText must produce, with scale never above maxScale.
struct FitCase {
    const char* label;
    const char* text;
    float boxW, boxH, maxScale;
    int32_t charWidth;
    std::vector<std::string> lines;
    float scale;
};

class FitTextCases : public testing::TestWithParam<FitCase> {};

TEST_P(FitTextCases, BreaksAndScales) {
    const FitCase& c = GetParam();
    DataScope scope;
    CatalogWorld world;  // font 2: every character charWidth wide, 20 high
    world.AddFixedFont(1);
    world.AddFixedFont(1);
    // The two fonts before this one only fill indexes 0 and 1, so the font under test gets index
    // 2. The assert stops the test if it lands anywhere else.
    ASSERT_EQ(world.AddFixedFont(c.charWidth, 20), 2);
    // Both outputs start with leftover values, so the test shows that FitText replaces them rather
    // than adding to them.
    std::vector<std::string> lines{"stale"};
    float scale = -1;
    EXPECT_EQ(FitText(c.text, &lines, &scale, 2, c.boxW, c.boxH, c.maxScale), 0);
    EXPECT_EQ(lines, c.lines) << c.label;
    EXPECT_FLOAT_EQ(scale, c.scale) << c.label;
}

// Worked example, "a wide last line": with 10-wide characters, "bbbbbb c" is 80 wide, and 60 / 80
// gives 0.75, below the cap of 2. In "half a word still taken", two lines of 20 fill the 40-high
// box, so the scale stops at 1.0 even though the cap is 5. With zero box height, empty text or a
// width of 0, the scale stays at maxScale.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTextCases,
    testing::Values(
        FitCase{"one word", "Hello", 420, 40, 0.75f, 10, {"Hello"}, 0.75f},
        FitCase{"double blank makes no empty word", "a  b", 420, 40, 0.75f, 10, {"a b"}, 0.75f},
        FitCase{"leading blanks dropped", "  a", 420, 40, 0.75f, 10, {"a"}, 0.75f},
        FitCase{"zero box height", "some text", 420, 0, 0.7f, 10, {}, 0.7f},
        FitCase{"empty text", "", 420, 40, 0.7f, 10, {}, 0.7f},
        FitCase{
            "three lines", "aaaa bbbb cccc dddd", 100, 100, 1.0f, 10, {"aaaa ", "bbbb ", "cccc dddd"}, 1.0f},
        FitCase{
            "half a word still taken", "aaaa bbb cccccc", 100, 40, 5.0f, 10, {"aaaa bbb ", "cccccc"}, 1.0f},
        FitCase{"a wide last line shrinks the scale",
                "aa bbbbbb c",
                60,
                40,
                2.0f,
                10,
                {"aa ", "bbbbbb c"},
                0.75f},
        FitCase{"font measures nothing", "two words", 420, 40, 0.75f, 0, {"two words"}, 0.75f}),
    [](const testing::TestParamInfo<FitCase>& testInfo) { return "case" + std::to_string(testInfo.index); });

// If the text, the lines or the scale is null, nothing is written to either output.
TEST(FitText, NullArgumentsWriteNothing) {
    std::vector<std::string> lines{"kept"};
    float scale = 3;
    FitText(nullptr, &lines, &scale, 0, 10, 10, 1);
    FitText("x", nullptr, &scale, 0, 10, 10, 1);
    FitText("x", &lines, nullptr, 0, 10, 10, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    EXPECT_EQ(scale, 3);
}

// Outside 0..37, IsCellUseCategory gives 1, while the other two give 0 for anything they do not
// list. The unlock set is the footprint set without 2, 3, 10 and 12.
TEST(CategorySets, MembersAsListed) {
    const std::set<int32_t> cellUse = {0, 4, 5, 6, 7, 14, 19, 22, 23, 36};
    const std::set<int32_t> footprint = {1, 2, 3, 9, 10, 11, 12, 15, 16, 17, 18, 21, 25, 26, 27, 28, 29, 30};
    const std::set<int32_t> unlock = {1, 9, 11, 15, 16, 17, 18, 21, 25, 26, 27, 28, 29, 30};
    for (int32_t c = -2; c <= 40; ++c) {
        bool inRange = c >= 0 && c <= 37;
        EXPECT_EQ(IsCellUseCategory(c), (!inRange || cellUse.count(c)) ? 1 : 0) << c;
        EXPECT_EQ(IsFootprintCategory(c), footprint.count(c) ? 1 : 0) << c;
        EXPECT_EQ(IsUnlockTriggerCategory(c), unlock.count(c) ? 1 : 0) << c;
    }
}

TEST(CategorySets, CheckoutCategories) {
    const std::map<int32_t, int32_t> table = {{1, 2},  {17, 2}, {2, 3},   {10, 3},  {12, 3}, {15, 3},
                                              {16, 3}, {18, 3}, {25, 3},  {26, 3},  {27, 3}, {28, 3},
                                              {30, 3}, {9, 10}, {11, 12}, {21, 12}, {29, 12}};
    // The range runs one step past both ends of the table's keys; every category not in the table
    // gives -1.
    for (int32_t c = -1; c <= 38; ++c) {
        auto it = table.find(c);
        EXPECT_EQ(CheckoutCategoryOf(c), it == table.end() ? -1 : it->second) << c;
    }
}

TEST(CategorySets, FloorCoveringFamilies) {
    const std::map<int32_t, int32_t> table = {{37, 23}, {38, 23}, {39, 31}, {40, 31}, {41, 32}, {42, 32}};
    // Types 37 to 42 fold in pairs into families 23, 31 and 32. Every other type, including -1 and
    // 43 to 44, maps to itself.
    for (int32_t t = -1; t <= 44; ++t) {
        auto it = table.find(t);
        EXPECT_EQ(FloorCoveringFamily(t), it == table.end() ? t : it->second) << t;
    }
}

TEST(RateValue, CountsReachedThresholds) {
    struct Case {
        float value;
        int32_t row, want;
    } cases[] = {{0.0f, 0, 0},   {0.02f, 0, 20}, {0.05f, 1, 60}, {0.06f, 1, 100}, {0.2f, 2, 60},
                 {0.3f, 5, 100}, {0.17f, 3, 20}, {1.0f, 6, 0},   {1.0f, -1, 0}};
    // A value of 0 gives 0. Rows 6 and -1 give 0 even for a value of 1.0. In row 1, going from
    // 0.05 to 0.06 raises the result from 60 to 100.
    for (const Case& c : cases) EXPECT_EQ(RateValue(c.value, c.row), c.want) << c.value << " row " << c.row;
}
