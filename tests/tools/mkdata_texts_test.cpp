// The text table of the data set, read back through the game's own table and checked against what its
// callers pass when they print values into a text.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "base/text_table.h"
#include "mkdata/data_set.h"
#include "mkdata/text_files.h"

namespace mkdata {
namespace {

using Kind = FormatArg::Kind;
constexpr Kind I = Kind::Int;
constexpr Kind S = Kind::String;

// What each caller prints into the text it takes from the table.
struct CallerFormat {
    int id;
    std::vector<Kind> args;
};

// The briefing's introductions are given the start money too, but the briefing says it on its own line
// (text 164): they use the description and leave the money out.
bool LeavesMoneyOut(int id) {
    return id >= 178 && id <= 180;
}

const std::vector<CallerFormat>& CallerFormats() {
    static const std::vector<CallerFormat> formats = {
        {1, {S}},   {4, {I}},      {5, {I, I}},   {43, {S}},     {44, {S}},     {45, {S}},     {55, {I}},
        {57, {I}},  {68, {S}},     {69, {S}},     {70, {S}},     {71, {S}},     {73, {S, S}},  {74, {S}},
        {75, {S}},  {76, {S, S}},  {77, {S, S}},  {141, {I}},    {142, {I}},    {155, {I}},    {156, {I}},
        {157, {S}}, {161, {I, S}}, {162, {I, S}}, {164, {I}},    {178, {S, I}}, {179, {S, I}}, {180, {S, I}},
        {181, {I}}, {183, {I}},    {184, {I}},    {185, {I}},    {186, {I, I}}, {193, {I, S}}, {194, {S}},
        {197, {I}}, {198, {I}},    {199, {I}},    {206, {I, S}}, {213, {I}},    {214, {I}},    {218, {S}},
        {219, {I}}, {225, {I, S}}, {228, {I}},    {231, {I, S}}, {232, {I}},    {233, {I}},    {234, {I}},
        {235, {I}}, {236, {I}},    {237, {I, S}}, {238, {I}},    {239, {I}},    {240, {I}},
    };
    return formats;
}

// Texts shown as they stand, or passed on as an argument: they must exist and hold no '%'.
const std::vector<int>& PlainTextIds() {
    static const std::vector<int> ids = {
        0,   2,   7,   8,   11,  25,  26,  27,  28,  29,  34,  41,  46,  47,  48,  72,  78,  79,  80,  82,
        83,  84,  85,  87,  88,  89,  90,  91,  92,  93,  94,  96,  97,  99,  100, 101, 102, 103, 108, 109,
        110, 111, 112, 113, 114, 115, 116, 117, 118, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
        131, 132, 133, 135, 136, 139, 143, 144, 145, 151, 152, 153, 154, 165, 166, 167, 173, 174, 175, 176,
        187, 188, 189, 191, 192, 195, 196, 200, 201, 202, 203, 204, 205, 207, 208, 209, 210, 212, 215, 216,
        217, 220, 221, 222, 224, 226, 227, 229, 230, 243, 244, 247, 248, 249, 251, 252, 253, 254,
    };
    return ids;
}

// Line lists: tooltips and text blocks.
const std::vector<int>& ListIds() {
    static const std::vector<int> ids = {3,   14,  15,  16,  42,  49,  50,  51,  52,  53, 54,
                                         56,  60,  61,  62,  63,  64,  65,  66,  67,  86, 98,
                                         134, 140, 146, 168, 169, 182, 190, 242, 246, 250};
    return ids;
}

FormatArg Sample(Kind kind) {
    return kind == I ? FormatArg(1234) : FormatArg("Flower stand");
}

class GeneratedTextTable : public ::testing::Test {
protected:
    void SetUp() override {
        DataSet data;
        AddTextFiles(data);
        const DataFile* file = data.Find("TEXT_LIST.DAT");
        ASSERT_NE(file, nullptr);
        loaded_ = table_.Load(file->bytes);
    }

    TextTable table_;
    int loaded_ = 0;
};

TEST_F(GeneratedTextTable, EveryEntryLoadsAndEveryIdHasBothKinds) {
    EXPECT_EQ(loaded_, 2 * (kLastTextId + 1));
    for (int id = 0; id <= kLastTextId; ++id) {
        EXPECT_NE(table_.GetText(id), nullptr) << id;
        EXPECT_NE(table_.GetTextStrings(id), nullptr) << id;
    }
    // The wording the tool declares is what the game finds; a repeated id would hide a later text.
    std::set<int> seen;
    for (const KnownText& t : KnownTexts()) {
        EXPECT_TRUE(seen.insert(t.id).second) << "text " << t.id << " is declared twice";
        ASSERT_NE(table_.GetText(t.id), nullptr);
        EXPECT_STREQ(table_.GetText(t.id), t.text);
    }
    for (const KnownList& l : KnownLists()) {
        const std::vector<std::string>* lines = table_.GetTextStrings(l.id);
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->size(), l.lines.size()) << "list " << l.id << " lost an empty line";
    }
}

TEST_F(GeneratedTextTable, FormatsTakeExactlyTheArgumentsTheirCallersPass) {
    for (const CallerFormat& f : CallerFormats()) {
        SCOPED_TRACE(testing::Message() << "text " << f.id);
        const char* text = table_.GetText(f.id);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(std::string(text).rfind("Text ", 0), 0u) << "still a filler: " << text;
        EXPECT_TRUE(CheckFormat(text, f.args)) << text;
        // One argument fewer must be refused: the text uses every argument it is given, but for the money
        // that an introduction leaves to the briefing's money line.
        const size_t used = f.args.size() - (LeavesMoneyOut(f.id) ? 1 : 0);
        std::vector<Kind> fewer(f.args.begin(), f.args.begin() + static_cast<std::ptrdiff_t>(used) - 1);
        EXPECT_FALSE(CheckFormat(text, fewer)) << text;
        std::vector<FormatArg> args;
        for (Kind k : f.args) args.push_back(Sample(k));
        std::string out = FormatText(text, args);
        EXPECT_FALSE(out.empty());
        for (size_t k = 0; k < f.args.size(); ++k) {
            const bool said = out.find(f.args[k] == I ? "1234" : "Flower stand") != std::string::npos;
            EXPECT_EQ(said, k < used) << out;
        }
    }
    // The day counter of the day-end block is the first line of a list.
    const std::vector<std::string>* day = table_.GetTextStrings(182);
    ASSERT_NE(day, nullptr);
    ASSERT_FALSE(day->empty());
    const Kind dayArgs[] = {I};
    EXPECT_TRUE(CheckFormat(day->front().c_str(), dayArgs));
    EXPECT_FALSE(CheckFormat(day->front().c_str(), {}));
    EXPECT_EQ(FormatText(day->front().c_str(), {3}), "Day 3 of 7");
}

TEST_F(GeneratedTextTable, PlainTextsAndListsHaveWordsAndNoConversions) {
    for (int id : PlainTextIds()) {
        const char* text = table_.GetText(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(std::string(text).find('%'), std::string::npos) << "text " << id << ": " << text;
        EXPECT_NE(std::string(text).rfind("Text ", 0), 0u) << "text " << id << " is still a filler";
    }
    for (int id : ListIds()) {
        const std::vector<std::string>* lines = table_.GetTextStrings(id);
        ASSERT_NE(lines, nullptr) << id;
        ASSERT_FALSE(lines->empty()) << id;
        EXPECT_NE(lines->front().rfind("Line one of", 0), 0u) << "list " << id << " is still a filler";
        for (size_t k = id == 182 ? 1 : 0; k < lines->size(); ++k)
            EXPECT_EQ((*lines)[k].find('%'), std::string::npos) << "list " << id << " line " << k;
    }
    // Every text the tool declares is known to a caller: a format where a caller prints into it.
    std::set<int> formats, plain(PlainTextIds().begin(), PlainTextIds().end());
    for (const CallerFormat& f : CallerFormats()) formats.insert(f.id);
    for (const KnownText& t : KnownTexts()) {
        EXPECT_TRUE(formats.count(t.id) || plain.count(t.id)) << "text " << t.id << " has no caller";
        EXPECT_EQ(!t.args.empty(), formats.count(t.id) != 0) << "text " << t.id;
    }
    // The loading text is spelled out letter by letter, one label per character.
    EXPECT_STREQ(table_.GetText(7), "LOADING");
}

// The advisor's filler hint (text 78) is raised only by a click on her portrait when she has nothing due
// to say, so it answers that click: it must not ask for it ("Click me for advice." after the click).
TEST_F(GeneratedTextTable, TheAdvisorsAnswerToAClickDoesNotAskForTheClick) {
    const char* filler = table_.GetText(78);
    ASSERT_NE(filler, nullptr);
    std::string lower(filler);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("click"), std::string::npos) << filler;
}

// The heading of each device-panel button's tooltip names what the button does, in the word the rest of
// the game uses for it: the sold-out hint (text 68) asks for a restock, and its button must say so.
TEST_F(GeneratedTextTable, DevicePanelTooltipsNameTheirButtonsActions) {
    struct Case {
        int tooltip;
        const char* word;
    };
    const Case cases[] = {{61, "Sell"}, {62, "Move"}, {63, "Restock"}, {64, "Info"}};
    for (const Case& c : cases) {
        const std::vector<std::string>* lines = table_.GetTextStrings(c.tooltip);
        ASSERT_NE(lines, nullptr) << c.tooltip;
        ASSERT_FALSE(lines->empty()) << c.tooltip;
        EXPECT_EQ(lines->front(), c.word) << "tooltip " << c.tooltip;
    }
    const char* soldOut = table_.GetText(68);
    ASSERT_NE(soldOut, nullptr);
    EXPECT_NE(std::string(soldOut).find("restock"), std::string::npos) << soldOut;
}

// The idle tip (text 42) shows whenever the clock stands: before the day's start, with the shop closed, and
// after the player pauses in the middle of the day, with the shop open and its sign saying so. It asks for
// the clock, not for an opening the paused shop has had already.
TEST_F(GeneratedTextTable, TheIdleTipFitsAPausedOpenShopAsWellAsAClosedOne) {
    const std::vector<std::string>* lines = table_.GetTextStrings(42);
    ASSERT_NE(lines, nullptr);
    ASSERT_FALSE(lines->empty());
    for (const std::string& line : *lines) EXPECT_EQ(line.find("open"), std::string::npos) << line;
}

// The result screens of a level say why it ended: the won screen (text 140) that every goal is met, the
// lost screen (text 98), shown when a goal failed or the day ended with goals open, that they were not; its
// title and a bare question left the player to guess which rule had ended the level.
TEST_F(GeneratedTextTable, TheLevelResultScreensSayItIsTheGoals) {
    for (int id : {140, 98}) {
        const std::vector<std::string>* lines = table_.GetTextStrings(id);
        ASSERT_NE(lines, nullptr) << id;
        std::string all;
        for (const std::string& line : *lines) all += line + " ";
        EXPECT_NE(all.find("goal"), std::string::npos) << id << ": " << all;
    }
}

}  // namespace
}  // namespace mkdata
