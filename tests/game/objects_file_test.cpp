/*
 * Tests ReadObjectsFile and WriteObjectsFile over a whole Catalog: object types, character types,
 * catalog node trees and the name tables, read in section order from a byte buffer and written
 * back to the same bytes. Reading replaces what the catalog held, and counts or lengths that do
 * not fit the remaining bytes stop at the end of the buffer or are skipped.
 */
#include "game/objects_file.h"

#include <gtest/gtest.h>

#include "data_test_support.h"

// An all-zero 32-byte file encodes an empty catalogue both ways: it reads as empty, and an empty
// catalogue writes exactly these bytes.
TEST(ObjectsFile, ThirtyTwoZeroBytesLoadEmpty) {
    DataScope scope;
    std::vector<uint8_t> zeros(32, 0);
    Catalog c;
    ReadObjectsFile(zeros.data(), zeros.size(), c);
    EXPECT_TRUE(c.objectTypes_.empty());
    EXPECT_TRUE(c.characterTypes_.empty());
    EXPECT_TRUE(c.roots_.empty());
    EXPECT_TRUE(c.nameTables_.generalPhrases_.empty());
    EXPECT_TRUE(c.nameTables_.phraseLists_.empty());
    EXPECT_EQ(WriteObjectsFile(c), zeros);
}

TEST(ObjectsFile, CountsAndLengthsThatCannotBeTrusted) {
    DataScope scope;
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        size_t objectTypes, generalPhrases;
    } cases[] = {
        {"count with all bits set reads as none",
         {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'x'},
         0,
         1},
        {"huge count stops at the end of the file", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 'n'}, 1, 0},
        {"empty file", {}, 0, 0},
        {"negative length consumes only its word",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'y'},
         0,
         1},
    };
    // Each case checks only the object-type and general-phrase counts, so the damaged word decides
    // how many entries survive; a length of -2 is skipped as one 4-byte word and the following
    // one-character phrase still reads.
    for (const Case& c : cases) {
        Catalog cat;
        ReadObjectsFile(c.bytes.data(), c.bytes.size(), cat);
        EXPECT_EQ(cat.objectTypes_.size(), c.objectTypes) << c.label;
        EXPECT_EQ(cat.nameTables_.generalPhrases_.size(), c.generalPhrases) << c.label;
    }
}

TEST(ObjectsFile, WholeCatalogueRoundTripsInSectionOrder) {
    DataScope scope;
    Catalog c;
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_unique<ObjectType>();
        t->name_ = "type" + std::to_string(i);
        t->price_ = 100 * (i + 1);
        c.objectTypes_.push_back(std::move(t));
    }
    auto ch = std::make_unique<CharacterType>();
    ch->name_ = "customer";
    ch->thoughts_ = {"", "hm"};
    c.characterTypes_.push_back(std::move(ch));
    // Each CatalogNode is given its parent; the child carries objectType_ 2.
    auto root = std::make_unique<CatalogNode>(nullptr);
    root->children_.push_back(std::make_unique<CatalogNode>(root.get()));
    root->children_[0]->objectType_ = 2;
    c.roots_.push_back(std::move(root));
    c.roots_.push_back(std::make_unique<CatalogNode>(nullptr));
    c.nameTables_.generalPhrases_ = {"hello"};
    c.nameTables_.firstNames1_ = {"Ann", "Bea"};
    c.nameTables_.firstNames2_ = {"Carl"};
    c.nameTables_.surnames_ = {"Doe"};
    c.nameTables_.phraseLists_ = {{"a", "b"}, {}, {"c"}};

    std::vector<uint8_t> bytes = WriteObjectsFile(c);
    Catalog back;
    ReadObjectsFile(bytes.data(), bytes.size(), back);
    ASSERT_EQ(back.objectTypes_.size(), 3u);
    EXPECT_EQ(back.objectTypes_[2]->price_, 300);
    ASSERT_EQ(back.characterTypes_.size(), 1u);
    EXPECT_EQ(back.characterTypes_[0]->thoughts_, (std::vector<std::string>{"", "hm"}));
    ASSERT_EQ(back.roots_.size(), 2u);
    EXPECT_EQ(back.roots_[0]->children_[0]->objectType_, 2);
    EXPECT_EQ(back.roots_[1]->id_, back.roots_[0]->id_ + 2);  // ids continue across roots
    EXPECT_EQ(back.nameTables_.firstNames1_, c.nameTables_.firstNames1_);
    EXPECT_EQ(back.nameTables_.phraseLists_, c.nameTables_.phraseLists_);
    // Writing what was read reproduces the original bytes exactly.
    EXPECT_EQ(WriteObjectsFile(back), bytes);

    // Reading again replaces what was there.
    ReadObjectsFile(bytes.data(), bytes.size(), back);
    EXPECT_EQ(back.objectTypes_.size(), 3u);
}

// The name tables block is the general phrases, the two first-name groups, the surnames and the
// phrase lists, each a count then its entries; here 40 phrase lists follow, each with a count of
// 0.
TEST(NameTables, BlocksReplaceEachOtherAndKeepEveryGroup) {
    ByteWriter w;
    w.I32(3);
    w.String("p1");
    w.String("");
    w.String("p3");
    w.I32(0), w.I32(0), w.I32(1);
    w.String("Smith");
    w.I32(40);
    for (int i = 0; i < 40; ++i) w.I32(0);
    NameTables t;
    t.firstNames1_ = {"old"};
    ByteReader r(w.Bytes());
    // Read replaces each group rather than appending: the old firstNames1_ entry is gone, and the
    // empty general phrase is dropped.
    EXPECT_EQ(t.Read(&r), S_OK);
    EXPECT_EQ(t.generalPhrases_, (std::vector<std::string>{"p1", "p3"}));
    EXPECT_TRUE(t.firstNames1_.empty());
    EXPECT_EQ(t.surnames_, std::vector<std::string>{"Smith"});
    EXPECT_EQ(t.phraseLists_.size(), 40u);
    EXPECT_EQ(t.Read(nullptr), E_FAIL);
}
