/*
 * Builds the catalogue tree from a byte stream and writes it back out. Each node reads its lines,
 * name, object type, child count, its children recursively, its key and a trailing block, then
 * looks up its pictures through the texture service. Children are owned through unique_ptr and
 * point back to their parent. Each node takes the next id from one class-wide counter, so ids
 * follow construction order across all trees.
 */
#include "game/catalog_node.h"

#include "base/services.h"
#include "game/game_data.h"
#include "game/image_name.h"
#include "game/object_type.h"
#include "game/record_io.h"
#include "graphics/texture_manager.h"

int32_t CatalogNode::nextId_ = 0;

CatalogNode::CatalogNode(CatalogNode* parent) : id_(nextId_++), parent_(parent) {}

CatalogNode::~CatalogNode() {
    for (auto& child : children_) child->parent_ = nullptr;
    parent_ = nullptr;
}

HRESULT CatalogNode::Read(ByteReader* reader, int depth) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    children_.clear();
    lines_ = record_io::ReadStringList(r);
    name_ = record_io::ReadString(r);
    record_io::ReadInto(r, objectType_);
    int32_t count = record_io::ReadCount(r);
    // The root reads at depth 0, so nodes at depth 31 are the deepest that get children. Anything
    // further down is dropped by skipping the rest of the stream, and the enclosing loops stop
    // once AtEnd reports the end.
    if (count > 0 && depth + 1 >= kMaxDepth) {
        r.Skip(r.Remaining());  // a tree this deep is damage: the file ends here
        count = 0;
    }
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        auto child = std::make_unique<CatalogNode>(this);
        child->Read(reader, depth + 1);
        children_.push_back(std::move(child));
    }
    record_io::ReadInto(r, key_);
    r.Skip(r.Remaining() < 24 ? r.Remaining() : 24);
    ResolvePictures();
    return S_OK;
}

void CatalogNode::ResolvePictures() {
    picture_ = pictureP_ = pictureE_ = pictureBack_ = -1;
    if (name_.empty()) return;
    ImageName image = SplitImageName(name_);
    if (!image.Valid()) return;
    const TextureManager* textures = GetServices().textures;
    if (!textures) return;
    // The _p and _e pictures fall back to the plain picture when missing, while _back stays -1.
    picture_ = textures->FindTexture(image.With("").c_str());
    pictureP_ = textures->FindTexture(image.With("_p").c_str());
    if (pictureP_ < 0) pictureP_ = picture_;
    pictureE_ = textures->FindTexture(image.With("_e").c_str());
    if (pictureE_ < 0) pictureE_ = picture_;
    pictureBack_ = textures->FindTexture(image.With("_back").c_str());
}

HRESULT CatalogNode::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    record_io::WriteStringList(w, lines_);
    w.String(name_);
    w.I32(objectType_);
    w.I32(static_cast<int32_t>(children_.size()));
    for (const auto& child : children_) child->Write(writer);
    w.I32(key_);
    record_io::WriteZeros(w, 6);
    return S_OK;
}

int32_t CatalogNode::HasAvailableItem(int32_t /*ignoredLevel*/) const {
    const ObjectType* type = GetServices().gameData ? GetServices().gameData->GetObjectType(objectType_) : nullptr;
    // Stops at the first available type, checking this node before its children, depth first.
    if (type && type->requiredLevel_ <= g_currentLevel) return 1;
    for (const auto& child : children_)
        if (child->HasAvailableItem()) return 1;
    return 0;
}

const CatalogNode* CatalogNode::FindById(int32_t id) const {
    if (id_ == id) return this;
    for (const auto& child : children_)
        if (const CatalogNode* found = child->FindById(id)) return found;
    return nullptr;
}

CatalogNode* CatalogNode::FindById(int32_t id) {
    return const_cast<CatalogNode*>(static_cast<const CatalogNode*>(this)->FindById(id));
}
