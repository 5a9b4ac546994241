/*
 * Loads one shop-object record and turns its sprite base name into sprite, picture and section
 * ids. Read clamps each figure to a range the level can use and sets the colour from the palette,
 * then ResolveSprites fills the sprite slots by name suffix and passes fountain and counter base
 * names to ResolveSections for their overlay sections. DrawSections and HitTestSections place
 * those sections by scaling their stored offsets and sizes from a reference box to the drawn box,
 * and CollectResources lists every resolved id. Write emits the fields in the same order Read
 * takes them.
 */
#include "game/object_type.h"

#include <cstdio>
#include <cstring>

#include "base/services.h"
#include "game/data_math.h"
#include "game/image_name.h"
#include "game/palettes.h"
#include "game/record_io.h"
#include "game/stored_sprite_ids.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"

using record_io::kMaxHighlightStrength;
using record_io::kMaxRecordFactor;
using record_io::kMaxRecordTime;
using record_io::ReadInRange;
using record_io::ReadInto;

namespace {

// What the running level makes sense of in a record; a damaged file's values outside these read as the
// nearer end. A side of the footprint fits the largest street; prices and shop points stay far enough
// from the 32-bit limit that a street full of objects sums them safely; the service slots and the stock
// are made as objects and counted out one by one; times (in the level's clock units) and factors stay
// finite, so a tick never turns them into infinities or NaN.
constexpr int32_t kMaxSide = 64;
constexpr int32_t kMaxPrice = 1000000;
constexpr int32_t kMaxServiceSlots = 16;
constexpr int32_t kMaxStock = 10000;

// Orientation suffixes in slot order 0..3: standard, rotated, second standard, second rotated;
// animation names are these after an "_animNN" prefix.
constexpr const char* kStillSuffixes[4] = {"_standart", "_rotated", "_stand2", "_rot2"};
constexpr const char* kWallStillSuffixes[4] = {"_01", "_02", "_07", "_08"};
constexpr const char* kWallAnimSuffixes[2] = {"_09", "_10"};

// One counter base name with its section offsets, one x,y pair per orientation, in the units of
// the reference box DrawSections scales from.
struct SectionRow {
    const char* base;
    float offsets[4][2];
};

// The counter types: four sections of goods each, drawn from the diamond counter's section sprites.
constexpr SectionRow kCounterRows[] = {
    {"STORE_DIAMOND01", {{13, 0}, {18, 0}, {13, 4}, {17, 4}}},
    {"DONUT01", {{26, 11}, {30, 10}, {29, 13}, {30, 12}}},
    {"ICE_CREAM01", {{11, 0}, {20, 0}, {14, 3}, {18, 4}}},
    {"STORE_CLOCK01", {{16, 3}, {16, 3}, {13, 6}, {19, 6}}},
    {"STORE_CLOCK02", {{21, 0}, {39, 0}, {35, 9}, {22, 9}}},
    {"STORE_CLOCK03", {{21, 0}, {37, 0}, {36, 9}, {21, 9}}},
};

// Rotated takes standard, second standard takes standard, second rotated takes rotated.
void ApplyOrientationFallbacks(int32_t* ids) {
    // Order matters: slot 3 copies slot 1 after slot 1 may already have taken slot 0, so
    // {7,-1,-1,-1} becomes {7,7,7,7}, while {7,-1,-1,9} becomes {7,7,7,9}.
    if (ids[1] < 0) ids[1] = ids[0];
    if (ids[2] < 0) ids[2] = ids[0];
    if (ids[3] < 0) ids[3] = ids[1];
}

// Sprite and picture ids by name, without regard to case; -1 when absent or with no managers.
int32_t FindSprite(const std::string& name) {
    const AnimTextureManager* animations = GetServices().animations;
    return animations ? animations->FindAnimTexture(name.c_str()) : -1;
}
int32_t FindPicture(const std::string& name) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->FindTexture(name.c_str()) : -1;
}

// The animation a sprite id names, or null.
AnimTexture* SpriteAnimation(int32_t sprite) {
    const AnimTextureManager* animations = GetServices().animations;
    return animations ? animations->GetAnimTexture(sprite) : nullptr;
}

}  // namespace

// Every id starts at -1 (none); slots no resolver ever fills (40..42, 46, 48, 49) stay -1.
ObjectType::ObjectType() {
    for (int32_t& id : sprites_) id = -1;
    for (auto& row : sectionSprites_)
        for (int32_t& id : row) id = -1;
}

// Fields are read in file order; a clamped value outside its range lands on the nearer end of it.
HRESULT ObjectType::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    name_ = record_io::ReadString(r);
    description_ = record_io::ReadStringList(r);
    spriteBaseName_ = record_io::ReadString(r);

    // Width and depth are at least 1, so the footprint product in GetFootprintArea is never below
    // 1.
    ReadInRange(r, width_, 1, kMaxSide);
    ReadInRange(r, depth_, 1, kMaxSide);
    ReadInRange(r, price_, 0, kMaxPrice);
    ReadInto(r, requiredLevel_);
    ReadInto(r, category_);
    // The lower end of -1 keeps the "none" value that serviceSlots_ starts with.
    ReadInRange(r, serviceSlots_, -1, kMaxServiceSlots);
    ReadInRange(r, serviceTime_, 0.0f, kMaxRecordTime);
    ReadInto(r, reserved1_);
    ReadInRange(r, quality_, 0.0f, kMaxRecordFactor);
    ReadInto(r, reserved2_);
    ReadInto(r, reserved3_);
    ReadInRange(r, salePrice_, 0, kMaxPrice);
    ReadInto(r, hidesUser_);

    ReadInRange(r, buildTime_, 0.0f, kMaxRecordTime);
    ReadInRange(r, restockTime_, 0.0f, kMaxRecordTime);
    ReadInRange(r, stockSize_, -1, kMaxStock);

    ReadInto(r, colourIndex_);
    ReadInto(r, colourable_);
    ReadInto(r, floorCovering_);
    ReadInto(r, floorObject_);
    ReadInto(r, wallCovering_);
    ReadInto(r, reservedInt_);
    ReadInRange(r, shopPoints_, -kMaxPrice, kMaxPrice);
    ReadInRange(r, tintStrength_, 0.0f, kMaxHighlightStrength);
    ReadInRange(r, colourMaskStrength_, 0.0f, kMaxHighlightStrength);
    ReadInto(r, sparkle_);
    ReadInto(r, customerAction_);
    ReadInto(r, id_);
    // Skips up to 20 bytes of reserved tail, fewer when the data ends first, so a short final
    // record still reads.
    r.Skip(r.Remaining() < 20 ? r.Remaining() : 20);

    // Unlike the clamped figures above, an action outside 0..7 does not move to the nearer end but
    // collapses to -1, none.
    if (customerAction_ < 0 || customerAction_ > 7) customerAction_ = -1;
    // The floor-covering flag picks the palette for both the clamp and the colour lookup, so the
    // index and the RGB come from the same palette.
    colourIndex_ = ClampPaletteIndex(colourIndex_, floorCovering_ != 0);
    PaletteColour c = PaletteColourFor(colourIndex_, floorCovering_ != 0);
    colour_[0] = c.r;
    colour_[1] = c.g;
    colour_[2] = c.b;
    // Sprites are resolved only after every field is read, because wallCovering_ and colourable_
    // decide which names are looked up.
    ResolveSprites();
    return S_OK;
}

HRESULT ObjectType::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    w.String(name_);
    record_io::WriteStringList(w, description_);
    w.String(spriteBaseName_);
    w.I32(width_);
    w.I32(depth_);
    w.I32(price_);
    w.I32(requiredLevel_);
    w.I32(category_);
    w.I32(serviceSlots_);
    w.F32(serviceTime_);
    w.I32(reserved1_);
    w.F32(quality_);
    w.I32(reserved2_);
    w.I32(reserved3_);
    w.I32(salePrice_);
    w.I32(hidesUser_);
    w.F32(buildTime_);
    w.F32(restockTime_);
    w.I32(stockSize_);
    w.I32(colourIndex_);
    w.I32(colourable_);
    w.I32(floorCovering_);
    w.I32(floorObject_);
    w.I32(wallCovering_);
    w.I32(reservedInt_);
    w.I32(shopPoints_);
    w.F32(tintStrength_);
    w.F32(colourMaskStrength_);
    w.I32(sparkle_);
    w.I32(customerAction_);
    w.I32(id_);
    record_io::WriteZeros(w, 5);
    return S_OK;
}

// Every slot and section is reset first, so a type re-read with a new base name keeps no ids from
// the old one; an empty or unsplittable name leaves everything unset.
void ObjectType::ResolveSprites() {
    hasSections_ = 0;
    for (int32_t& id : sprites_) id = -1;
    for (int s = 0; s < kSections; ++s) {
        for (int o = 0; o < kOrientations; ++o) {
            sectionSprites_[s][o] = -1;
            sectionLayers_[s][o] = 0;
            sectionOffsets_[s][o] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            sectionSizes_[s][o] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        }
    }
    if (spriteBaseName_.empty()) return;
    ImageName image = SplitImageName(spriteBaseName_);
    if (!image.Valid()) return;

    const bool wall = wallCovering_ != 0;
    // Suffixes of slots 0..19: stills, then animation groups 1..4.
    std::string suffixes[20];
    // Slot layout: 0..3 stills, then animation group g at 4*g..4*g+3 with the four orientation
    // suffixes, so slot 9 is "_anim02_rotated" and group 4 fills 16..19.
    for (int o = 0; o < 4; ++o) suffixes[o] = wall ? kWallStillSuffixes[o] : kStillSuffixes[o];
    for (int group = 1; group <= 4; ++group) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "_anim%02i", group);
        for (int o = 0; o < 4; ++o) suffixes[4 * group + o] = std::string(prefix) + kStillSuffixes[o];
    }
    // A wall covering's first animation group takes the two wall names in slots 4 and 5; slots 6
    // and 7 keep their "_anim01" names.
    if (wall) {
        suffixes[4] = kWallAnimSuffixes[0];
        suffixes[5] = kWallAnimSuffixes[1];
    }

    for (int i = 0; i < 20; ++i) sprites_[i] = FindSprite(image.With(suffixes[i]));
    // Only the stills get orientation fallbacks; an animation slot whose name is not found stays
    // -1.
    ApplyOrientationFallbacks(&sprites_[kStillSlot]);
    if (colourable_ != 0) {
        // Colour masks repeat the same 20 suffixes with "_color" appended into slots 20..39, so
        // slot 21 looks up the "_rotated_color" suffix.
        for (int i = 0; i < 20; ++i) sprites_[kMaskSlot + i] = FindSprite(image.With(suffixes[i] + "_color"));
        ApplyOrientationFallbacks(&sprites_[kMaskSlot]);
    }
    // These slots are looked up in the texture manager, not the sprite manager, which is why
    // CollectResources reports 43..47 separately.
    sprites_[kPictureSlot] = FindPicture(image.With(""));
    sprites_[kPictureHSlot] = FindPicture(image.With("_h"));
    sprites_[kPictureESlot] = FindPicture(image.With("_e"));
    if (colourable_ != 0) sprites_[kPictureCSlot] = FindPicture(image.With("_c"));

    ResolveSections(image.base, image.extension);
    // hasSections_ becomes 1 only when section 0 has a sprite in every orientation; sections 1..3
    // are not checked.
    bool allSectionZero = true;
    for (int o = 0; o < kOrientations; ++o) allSectionZero = allSectionZero && sectionSprites_[0][o] >= 0;
    hasSections_ = allSectionZero ? 1 : 0;
}

// Only FOUNTAIN01, FOUNTAIN02 and the six counter bases get sections; any other base keeps the
// cleared values ResolveSprites left. Fountains use water sprites from the services on layer 1
// with the same offset and size in every orientation, except that FOUNTAIN02 then moves its single
// section per orientation.
void ObjectType::ResolveSections(const std::string& base, const std::string& extension) {
    struct Place {
        float ox, oy, w, h;
    };
    auto setAll = [this](int s, int32_t sprite, int32_t layer, const Place& at) {
        const float ox = at.ox, oy = at.oy, w = at.w, h = at.h;
        for (int o = 0; o < kOrientations; ++o) {
            sectionSprites_[s][o] = sprite;
            sectionLayers_[s][o] = layer;
            sectionOffsets_[s][o] = D3DXVECTOR3(ox, oy, 0.0f);
            sectionSizes_[s][o] = D3DXVECTOR3(w, h, 0.0f);
        }
    };
    if (base == "FOUNTAIN01") {
        setAll(0, GetServices().sprites.water02, 1, {25, -6, 7, 43});
        setAll(1, GetServices().sprites.water01, 1, {17, 1, 23, 46});
        return;
    }
    if (base == "FOUNTAIN02") {
        static constexpr float kOffsets[4][2] = {{65, 26}, {36, 24}, {39, 12}, {66, 10}};
        setAll(0, GetServices().sprites.water01, 1, {0, 0, 14, 80});
        for (int o = 0; o < kOrientations; ++o)
            sectionOffsets_[0][o] = D3DXVECTOR3(kOffsets[o][0], kOffsets[o][1], 0);
        return;
    }
    // Every counter uses the diamond counter's section sprite names and only its own offsets:
    // section index 1 in the rotated orientation looks up "STORE_DIAMOND01_sec02_rotated" plus the
    // extension.
    for (const SectionRow& row : kCounterRows) {
        if (base != row.base) continue;
        for (int s = 0; s < kSections; ++s) {
            for (int o = 0; o < kOrientations; ++o) {
                char name[64];
                std::snprintf(name, sizeof name, "STORE_DIAMOND01_sec%02i%s", s + 1, kStillSuffixes[o]);
                sectionSprites_[s][o] = FindSprite(std::string(name) + extension);
            }
            ApplyOrientationFallbacks(sectionSprites_[s]);
            char standard[64];
            std::snprintf(standard, sizeof standard, "STORE_DIAMOND01_sec%02i%s", s + 1, kStillSuffixes[0]);
            const AnimTexture* standardSprite = SpriteAnimation(FindSprite(std::string(standard) + extension));
            // Without the standard-orientation animation, this section keeps its sprite ids but
            // also keeps layer 0 with zero offset and zero size.
            if (!standardSprite) continue;
            float w = static_cast<float>(standardSprite->GetFrameWidth());
            float h = static_cast<float>(standardSprite->GetFrameHeight());
            // Standard and rotated draw on layer 0, the two second orientations on layer 1; all
            // four take the standard frame's size.
            static constexpr int32_t kLayers[4] = {0, 0, 1, 1};
            for (int o = 0; o < kOrientations; ++o) {
                sectionLayers_[s][o] = kLayers[o];
                sectionOffsets_[s][o] = D3DXVECTOR3(row.offsets[o][0], row.offsets[o][1], 0.0f);
                sectionSizes_[s][o] = D3DXVECTOR3(w, h, 0.0f);
            }
        }
        return;
    }
}

// Draws each section that has a sprite and sits on the given layer, or only the given section when
// section >= 0. Offsets and sizes scale by boxW/refW and boxH/refH: with refW 100 and boxW 50, an
// x offset of 20 lands 10 units right of boxX. An orientation outside 0..3 draws nothing and still
// returns S_OK.
HRESULT ObjectType::DrawSections(void* device, int32_t mode, float boxX, float boxY, float boxW, float boxH,
                                 float refW, float refH, float t, int32_t orientation, float opacity,
                                 int32_t layer, int32_t section, int32_t r, int32_t g, int32_t b) const {
    if (orientation < 0 || orientation >= kOrientations) return S_OK;
    for (int s = 0; s < kSections; ++s) {
        int32_t sprite = sectionSprites_[s][orientation];
        if (sprite < 0 || sectionLayers_[s][orientation] != layer) continue;
        if (section >= 0 && section != s) continue;
        float sx = boxW / refW;
        float sy = boxH / refH;
        const D3DXVECTOR3& off = sectionOffsets_[s][orientation];
        const D3DXVECTOR3& size = sectionSizes_[s][orientation];
        DrawSpriteFrame(static_cast<IDirect3DDevice8*>(device), mode, sx * off.x + boxX, sy * off.y + boxY,
                        sx * size.x, sy * size.y, sprite, t, r, g, b, opacity, 0);
    }
    return S_OK;
}

// Unlike drawing, hit tests ignore the layer. A point must first fall inside the section's scaled
// rectangle, edges included, and then the animation's own test at time t decides, given
// coordinates relative to the section's top-left corner. Returns 1 on the first hit, otherwise 0,
// also for a bad orientation.
int32_t ObjectType::HitTestSections(float x, float y, float boxX, float boxY, float boxW, float boxH,
                                    float refW, float refH, float t, int32_t orientation,
                                    int32_t section) const {
    if (orientation < 0 || orientation >= kOrientations) return 0;
    for (int s = 0; s < kSections; ++s) {
        int32_t sprite = sectionSprites_[s][orientation];
        if (sprite < 0) continue;
        if (section >= 0 && section != s) continue;
        float sx = boxW / refW;
        float sy = boxH / refH;
        const D3DXVECTOR3& off = sectionOffsets_[s][orientation];
        const D3DXVECTOR3& size = sectionSizes_[s][orientation];
        float left = sx * off.x + boxX;
        float top = sy * off.y + boxY;
        float right = left + sx * size.x;
        float bottom = top + sy * size.y;
        if (x < left || x > right || y < top || y > bottom) continue;
        AnimTexture* animation = SpriteAnimation(sprite);
        if (animation && animation->HitTest(t, x - left, y - top, 4.0f)) return 1;
    }
    return 0;
}

// Wall and floor coverings take no floor area. Otherwise the area is width times depth, plus one
// more depth when the type has service slots, then times 1.4 if above 1: a 2x3 type with slots
// gives (6+3)*1.4 = 12.6 before RoundToInt, while a 1x1 type without slots stays 1.
int32_t ObjectType::GetFootprintArea() const {
    if (wallCovering_ != 0 || floorCovering_ != 0) return 0;
    double area = static_cast<double>(width_) * static_cast<double>(depth_);
    if (serviceSlots_ > 0) area += static_cast<double>(depth_);
    if (area > 1.0) area *= 1.4;
    return data_math::RoundToInt(area);
}

// Appends and never clears: slots 0..39 (stills, animations, masks) go to sprites, 43..47 to
// textures, then every section sprite. Ids are not deduplicated, so fallback copies appear more
// than once. With either output null it does nothing and returns S_OK.
HRESULT ObjectType::CollectResources(std::vector<int32_t>* sprites, std::vector<int32_t>* textures) const {
    if (!sprites || !textures) return S_OK;
    for (int i = 0; i <= 39; ++i)
        if (sprites_[i] >= 0) sprites->push_back(sprites_[i]);
    for (int i = 43; i <= 47; ++i)
        if (sprites_[i] >= 0) textures->push_back(sprites_[i]);
    for (int s = 0; s < kSections; ++s)
        for (int o = 0; o < kOrientations; ++o)
            if (sectionSprites_[s][o] >= 0) sprites->push_back(sectionSprites_[s][o]);
    return S_OK;
}
