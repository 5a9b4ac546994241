/*
 * Round-trips catalogue trees through ByteWriter and ByteReader and checks what the read side
 * rebuilds: pre-order ids with parent links, picture indices found from the node name,
 * availability at the current level, and a cap on nesting. Group and ReadBack build and reread the
 * trees, and each test opens a DataScope first.
 */
#include "game/catalog_node.h"

#include <gtest/gtest.h>

#include "data_test_support.h"

namespace {

// A node with `items` leaf children offering the given object types.
std::unique_ptr<CatalogNode> Group(const std::string& name, std::vector<int32_t> items) {
    // Only the leaves get a parent here; the returned node has none until a caller sets parent_ or
    // reads it back.
    auto node = std::make_unique<CatalogNode>(nullptr);
    node->name_ = name;
    for (int32_t type : items) {
        auto item = std::make_unique<CatalogNode>(node.get());
        item->objectType_ = type;
        node->children_.push_back(std::move(item));
    }
    return node;
}

// The tree is read into a fresh parentless root, and every written byte must be consumed. When
// `used` is given, it receives a copy of the reader after the read so the caller can inspect it.
std::unique_ptr<CatalogNode> ReadBack(const CatalogNode& node, ByteReader* used = nullptr) {
    ByteWriter w;
    node.Write(&w);
    ByteReader r(w.Bytes());
    auto out = std::make_unique<CatalogNode>(nullptr);
    out->Read(&r);
    EXPECT_TRUE(r.AtEnd());
    if (used) *used = r;
    return out;
}

}  // namespace

TEST(CatalogNode, ReadsTreesWithIdsInPreOrder) {
    DataScope scope;
    CatalogNode root(nullptr);
    root.lines_ = {"Shelves"};
    root.key_ = 7;
    root.children_.push_back(Group("g1", {1, 2, 3}));
    root.children_.push_back(Group("g2", {4, 5, 6}));
    auto back = ReadBack(root);
    // The source tree sets no ids, so they are compared relative to the root's: g1 is 1, its items
    // 2 to 4, g2 is 5 and its items 6 to 8.
    int32_t first = back->id_;
    ASSERT_EQ(back->children_.size(), 2u);
    EXPECT_EQ(back->key_, 7);
    EXPECT_EQ(back->lines_, std::vector<std::string>{"Shelves"});
    std::vector<int32_t> ids;
    for (const auto& g : back->children_) {
        EXPECT_EQ(g->parent_, back.get());
        ids.push_back(g->id_ - first);
        for (const auto& item : g->children_) {
            EXPECT_EQ(item->parent_, g.get());
            ids.push_back(item->id_ - first);
        }
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(back->children_[1]->children_[2]->objectType_, 6);

    // first + 7 is g2's second item; first + 9 lies past the last id, 8.
    EXPECT_EQ(back->FindById(first + 7), back->children_[1]->children_[1].get());
    EXPECT_EQ(back->FindById(first + 9), nullptr);
    EXPECT_EQ(back->FindById(first), back.get());
}

TEST(CatalogNode, PicturesFallBackToTheMainPicture) {
    DataScope scope;
    CatalogWorld world;
    struct Case {
        std::vector<std::string> textures;
        const char* name;
        std::vector<std::string> want;  // picture, _p, _e, _back
    } cases[] = {
        {{"tab.png", "tab_p.png", "tab_e.png", "tab_back.png"},
         "Tab.png",
         {"tab.png", "tab_p.png", "tab_e.png", "tab_back.png"}},
        {{"tab2.png"}, "tab2.png", {"tab2.png", "tab2.png", "tab2.png", ""}},
        {{"tab3"}, "tab3", {"", "", "", ""}},
    };
    // The world is not reset between cases, so each case also sees the textures of the earlier
    // ones.
    for (const Case& c : cases) {
        for (const auto& t : c.textures) world.AddTexture(t);
        CatalogNode node(nullptr);
        // "Tab.png" differs in case from the registered "tab.png", yet all four pictures are
        // expected. With only "tab2.png", _p and _e fall back to it while _back stays -1. A name
        // with no extension gets no pictures, even though a texture of that exact name exists.
        node.name_ = c.name;
        auto back = ReadBack(node);
        int32_t got[4] = {back->picture_, back->pictureP_, back->pictureE_, back->pictureBack_};
        for (int i = 0; i < 4; ++i) {
            int32_t want = c.want[i].empty() ? -1 : world.FindTexture(c.want[i]);
            EXPECT_EQ(got[i], want) << c.name << " picture " << i;
        }
    }
}

TEST(CatalogNode, AvailabilityLooksDownTheTreeAtTheCurrentLevel) {
    DataScope scope;
    // Types 0, 1 and 2 need levels 0, 3 and 5; the tree's only leaf offers type 2, two nodes down.
    for (int32_t required : {0, 3, 5}) {
        auto t = std::make_unique<ObjectType>();
        t->requiredLevel_ = required;
        scope.data.GetCatalog().objectTypes_.push_back(std::move(t));
    }
    CatalogNode root(nullptr);
    auto group = std::make_unique<CatalogNode>(&root);
    auto sub = Group("sub", {2});
    sub->parent_ = group.get();
    group->children_.push_back(std::move(sub));
    root.children_.push_back(std::move(group));

    struct Case {
        int32_t level, passed, want;
    } cases[] = {{4, 9, 0}, {5, 0, 1}, {6, -1, 1}};
    for (const Case& c : cases) {
        // Below level 5 nothing is available; at 5 and 6 the leaf is, with the argument varied
        // over 9, 0 and -1.
        g_currentLevel = c.level;
        EXPECT_EQ(root.HasAvailableItem(c.passed), c.want) << "level " << c.level;
    }
    CatalogNode missingType(nullptr);
    // Type 42 lies past the three types added and counts as unavailable.
    missingType.objectType_ = 42;
    EXPECT_EQ(missingType.HasAvailableItem(), 0);
}

TEST(CatalogNode, DeepTreesStopReading) {
    DataScope scope;
    // Every node claims one child, far deeper than any catalogue.
    ByteWriter w;
    for (int i = 0; i < 1000; ++i) {
        w.I32(0);   // lines
        w.I32(0);   // name
        w.I32(-1);  // object type
        w.I32(1);   // one child
    }
    ByteReader r(w.Bytes());
    CatalogNode root(nullptr);
    // Nesting stops before kMaxDepth, yet the read still reports S_OK and consumes the whole
    // input.
    EXPECT_EQ(root.Read(&r), S_OK);
    EXPECT_TRUE(r.AtEnd());
    int depth = 0;
    for (const CatalogNode* n = &root; !n->children_.empty(); n = n->children_[0].get()) ++depth;
    EXPECT_LT(depth, CatalogNode::kMaxDepth);
    EXPECT_EQ(root.Read(nullptr), E_FAIL);
}
