// The constant-time name look-up behind the archive and the texture managers: ASCII case is ignored and
// nothing else, the first index filed under a name is the one found, and the table keeps that through growth.
#include "base/name_index.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameIndex, FindsTheFirstIndexOfANameInAnyAsciiCase) {
    NameIndex index;
    EXPECT_TRUE(index.Add("back01.jpg", 4));
    EXPECT_FALSE(index.Add("BACK01.JPG", 9));  // a repeat keeps the earlier index
    EXPECT_TRUE(index.Add("Font05.dat", 2));
    EXPECT_EQ(index.Find("back01.jpg"), 4);
    EXPECT_EQ(index.Find("Back01.JPG"), 4);
    EXPECT_EQ(index.Find("FONT05.DAT"), 2);
    EXPECT_EQ(index.Size(), 2u);

    // Only a-z fold: other bytes, a prefix, a longer name and the empty name find nothing.
    EXPECT_TRUE(index.Add("caf\xE9.png", 1));
    EXPECT_EQ(index.Find("CAF\xE9.PNG"), 1);
    EXPECT_EQ(index.Find("CAF\xC9.PNG"), -1);
    EXPECT_EQ(index.Find("back01"), -1);
    EXPECT_EQ(index.Find("back01.jpg2"), -1);
    EXPECT_EQ(index.Find(""), -1);
    EXPECT_EQ(index.Find("back01_jpg"), -1);

    index.Clear();
    EXPECT_EQ(index.Find("back01.jpg"), -1);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(index.Add("back01.jpg", 7));
    EXPECT_EQ(index.Find("BACK01.JPG"), 7);
}

TEST(NameIndex, KeepsEveryNameThroughGrowth) {
    NameIndex index;
    constexpr int kNames = 5000;
    for (int i = 0; i < kNames; ++i) ASSERT_TRUE(index.Add("sprite_" + std::to_string(i) + ".png", i));
    // Repeats in the other case, filed later, are refused.
    for (int i = 0; i < kNames; i += 7) EXPECT_FALSE(index.Add("SPRITE_" + std::to_string(i) + ".PNG", -5));
    for (int i = 0; i < kNames; ++i) ASSERT_EQ(index.Find("SPRITE_" + std::to_string(i) + ".PNG"), i);
    EXPECT_EQ(index.Find("sprite_5000.png"), -1);
    EXPECT_EQ(index.Size(), static_cast<size_t>(kNames));
}

}  // namespace
