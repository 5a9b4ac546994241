/*
 * Checks how player names become file stems and save paths. Lower-case letters, digits, '-' and
 * space stay as they are, while every other byte shown, upper-case letters included, becomes '%'
 * and two upper-case hex digits. The empty name gets its own stem, and long names keep a prefix
 * and a hash. Campaign and free-play paths join the stem, an optional "_free" and a slot under
 * saves/.
 */
#include "game/save_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// Escaping '_' means a name can never produce "_free" itself, and escaping '%' keeps a name like
// "%empty" away from the empty name's stem.
TEST(SaveNames, StemsKeepOnlySafeBytes) {
    struct Case {
        std::string name, stem;
    } cases[] = {
        {"Ann", "%41nn"},
        {"ann", "ann"},
        {"Mary-Jane 2", "%4Dary-%4Aane 2"},
        {"a_free", "a%5Ffree"},
        {"100%", "100%25"},
        {"../x", "%2E%2E%2Fx"},
        {"b\\c", "b%5Cc"},
        {"", "%empty"},
        {"%empty", "%25empty"},
        {"empty", "empty"},
        {std::string("\xE9t\xE9", 3), "%E9t%E9"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileStem(c.name), c.stem) << c.name;
}

// The saves folder is searched without regard to case: names that differ only in case must still give
// stems that differ once folded, or one player's saves would be another's.
TEST(SaveNames, NamesDifferingInCaseKeepApartWhenFolded) {
    auto folded = [](const std::string& name) {
        std::string stem = SafeFileStem(name);
        for (char& ch : stem) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return stem;
    };
    // "A" becomes "%41" and "%41" becomes "%2541", so the look-alike names still stay apart after
    // folding.
    const std::vector<std::vector<std::string>> groups = {
        {"Bob", "bob", "BOB", "bOb"},
        {"A", "a", "%41", "%61"},
        {std::string(200, 'Q'), std::string(200, 'q')},
    };
    for (const auto& names : groups)
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_NE(folded(names[i]), folded(names[j])) << names[i] << " / " << names[j];
    EXPECT_NE(CampaignSavePath("Bob", 0), CampaignSavePath("bob", 0));
}

// A 200-byte name gives a 160-byte prefix, '~' and a 16-character hash, 177 bytes in all. 180
// encoded bytes pass unchanged, but 61 underscores encode to 183 and are cut. The fixed hash
// outputs keep stems the same from run to run.
TEST(SaveNames, LongNamesKeepAPrefixAndAHash) {
    std::string longName(200, 'x');
    std::string stem = SafeFileStem(longName);
    EXPECT_EQ(stem.size(), 160u + 1 + 16);
    EXPECT_EQ(stem.substr(0, 160), std::string(160, 'x'));
    EXPECT_EQ(stem[160], '~');
    std::string other = longName;
    other.back() = 'y';
    EXPECT_NE(SafeFileStem(other), stem);
    EXPECT_EQ(SafeFileStem(std::string(180, 'x')), std::string(180, 'x'));
    EXPECT_EQ(SafeFileStem(std::string(61, '_')).size(), 177u);  // 183 encoded bytes
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
}

TEST(SaveNames, PathsNeverCollide) {
    EXPECT_EQ(FreePlaySavePath("a", 0), "saves/a_free_0.qvn");
    EXPECT_EQ(CampaignSavePath("a_free", 0), "saves/a%5Ffree_0.qvn");
    EXPECT_NE(FreePlaySavePath("a", 0), CampaignSavePath("a_free", 0));
    // Past the six characters of "saves/" there is no other slash, so "../../etc" stays inside the
    // saves folder.
    EXPECT_EQ(CampaignSavePath("../../etc", 3).find('/', 6), std::string::npos);
    EXPECT_EQ(CampaignSavePath("", 3), "saves/%empty_3.qvn") << "an empty name still has a stem";
    EXPECT_EQ(FreePlaySavePath("", 0), "saves/%empty_free_0.qvn");
}

// Every escape is '%' and two upper-case hex digits, so no other name, however long or odd, gives the
// empty name's stem, even where the file system ignores case.
TEST(SaveNames, NoOtherNameTakesTheEmptyNameStem) {
    const std::string empty = SafeFileStem("");
    ASSERT_FALSE(empty.empty());
    std::vector<std::string> names = {"%", "%e", "%em", "%EMPTY", "~", " ", std::string(1, '\0')};
    for (int c = 0; c < 256; ++c) names.push_back(std::string(1, static_cast<char>(c)) + "empty");
    names.push_back(std::string(200, '%'));
    for (const std::string& name : names) {
        std::string stem = SafeFileStem(name);
        std::string folded = stem;
        for (char& ch : folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(folded, empty) << name;
        // 'm' is not a hex digit, so no escape, folded or not, can yield "%em"; only the empty
        // name's stem begins that way.
        EXPECT_EQ(folded.find("%em"), std::string::npos) << name;
    }
}
