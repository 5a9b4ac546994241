// One node of the build catalogue: a group (tab or sub-group) or an item offering an object type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "platform/types.h"

class CatalogNode {
public:
    // Deeper subtrees than this are not read: the file reads as if it ended there.
    static constexpr int kMaxDepth = 32;

    explicit CatalogNode(CatalogNode* parent);
    ~CatalogNode();
    CatalogNode(const CatalogNode&) = delete;
    CatalogNode& operator=(const CatalogNode&) = delete;

    // Reads the node and its subtree, then resolves its pictures. E_FAIL without a reader.
    HRESULT Read(ByteReader* reader) { return Read(reader, 0); }
    HRESULT Write(ByteWriter* writer) const;
    // 1 when this node's object type, or one below it, is available at the level being played
    // (g_currentLevel; the argument is kept for callers that pass a level and is not used).
    int32_t HasAvailableItem(int32_t ignoredLevel = 0) const;
    const CatalogNode* FindById(int32_t id) const;
    CatalogNode* FindById(int32_t id);

    int32_t key_ = -1;
    int32_t picture_ = -1;
    int32_t pictureP_ = -1;
    int32_t pictureE_ = -1;
    int32_t pictureBack_ = -1;
    int32_t id_;
    std::vector<std::string> lines_;
    std::string name_;
    int32_t objectType_ = -1;  // -1: a group
    CatalogNode* parent_;
    std::vector<std::unique_ptr<CatalogNode>> children_;

private:
    HRESULT Read(ByteReader* reader, int depth);
    void ResolvePictures();

private:
    // Ids in making order.
    static int32_t nextId_;
};
