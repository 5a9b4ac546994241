// One kind of shop object: its shop figures, texts, colour, sprites and overlay sections.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/object_category.h"
#include "platform/byte_io.h"
#include "platform/d3dmath.h"
#include "platform/types.h"

class ObjectType {
public:
    static constexpr int kSpriteSlots = 50;
    static constexpr int kSections = 4;
    static constexpr int kOrientations = 4;
    // Sprite slot positions.
    static constexpr int kStillSlot = 0;      // 0..3
    static constexpr int kAnimSlot = 4;       // 4..19
    static constexpr int kMaskSlot = 20;      // 20..39
    static constexpr int kPictureSlot = 43;   // base name
    static constexpr int kPictureHSlot = 44;  // "_h"
    static constexpr int kPictureESlot = 45;  // "_e"
    static constexpr int kPictureCSlot = 47;  // "_c" (colourable only)

    ObjectType();

    // Reads one record and resolves its sprites. E_FAIL without a reader.
    HRESULT Read(ByteReader* reader);
    // Writes the record in the same layout, the reserved trailing words as zero.
    HRESULT Write(ByteWriter* writer) const;

    HRESULT DrawSections(void* device, int32_t mode, float boxX, float boxY, float boxW, float boxH,
                         float refW, float refH, float t, int32_t orientation, float opacity, int32_t layer,
                         int32_t section, int32_t r, int32_t g, int32_t b) const;
    int32_t HitTestSections(float x, float y, float boxX, float boxY, float boxW, float boxH, float refW,
                            float refH, float t, int32_t orientation, int32_t section) const;
    int32_t GetFootprintArea() const;
    HRESULT CollectResources(std::vector<int32_t>* sprites, std::vector<int32_t>* textures) const;
    int32_t IsDecoration() const { return category_ == kCategoryDecoration ? 1 : 0; }
    int32_t IsFloorItem() const { return (floorCovering_ != 0 || floorObject_ != 0) ? 1 : 0; }

    // Fields in the order the game declares them.
    int32_t id_ = 0;  // kept from the file; a type is known by its list position
    int32_t hasSections_ = 0;
    float colour_[3] = {1.0f, 1.0f, 1.0f};
    int32_t sparkle_ = 0;
    int32_t colourIndex_ = 0;
    int32_t colourable_ = 0;
    int32_t floorCovering_ = 0;
    int32_t floorObject_ = 0;
    int32_t wallCovering_ = 0;
    int32_t reservedInt_ = 0;
    int32_t shopPoints_ = 0;
    float tintStrength_ = 1.0f;
    float colourMaskStrength_ = 1.0f;
    float buildTime_ = 0.0f;  // <= 0: built at once
    float restockTime_ = 0.0f;
    int32_t stockSize_ = -1;
    std::string name_;
    std::vector<std::string> description_;
    std::string spriteBaseName_;
    int32_t sprites_[kSpriteSlots];
    int32_t sectionSprites_[kSections][kOrientations];
    int32_t sectionLayers_[kSections][kOrientations] = {};
    D3DXVECTOR3 sectionOffsets_[kSections][kOrientations] = {};
    D3DXVECTOR3 sectionSizes_[kSections][kOrientations] = {};
    int32_t width_ = 1;
    int32_t depth_ = 1;
    int32_t price_ = 100;
    int32_t requiredLevel_ = 0;
    int32_t placedCount_ = 0;  // run-time only
    int32_t category_ = 0;
    int32_t customerAction_ = 0;  // 0..7, -1 none
    int32_t serviceSlots_ = -1;   // < 0: none
    float serviceTime_ = 0.0f;
    int32_t reserved1_ = 0;
    float quality_ = 1.0f;
    int32_t reserved2_ = 0;
    int32_t reserved3_ = 0;
    int32_t salePrice_ = 0;
    int32_t hidesUser_ = 0;

private:
    void ResolveSprites();
    void ResolveSections(const std::string& base, const std::string& extension);
};
