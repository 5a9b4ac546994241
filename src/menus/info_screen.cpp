/*
 * Builds the info window for whatever the running level has selected: a device first, otherwise a
 * customer. It draws the picture, name, price (for devices) and description. The constructor
 * copies the device's tint, or derives a walk speed from the customer's pace, then sizes the
 * window from Measure. Render repeats Measure each frame and lays the content out from the same
 * sizes. Update advances the walk animation, wrapping its position to below 1. With nothing
 * selected, the window keeps its empty size and Render draws only the base panel.
 */
#include "menus/info_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/screen_factory.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "menus/featured_customer.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

constexpr int32_t kNameFont = 3;
constexpr int32_t kBodyFont = 2;
constexpr float kBodyScale = 0.75f;
constexpr int32_t kPriceTextId = 2;
// The size used with nothing selected, and the starting size before measuring.
constexpr float kEmptyWidth = 400.0f;
constexpr float kEmptyHeight = 340.0f;
constexpr float kMargin = 40.0f;
constexpr float kPicturePad = 20.0f;
constexpr float kWallShiftX = 29.0f;
constexpr float kWallShiftY = 13.0f;
constexpr float kDeviceGap = 30.0f;
constexpr float kCustomerGap = 20.0f;
constexpr float kButtonRise = 50.0f;
constexpr float kWalkStep = 0.05f;
constexpr float kShadowDx = 4.0f;
constexpr float kShadowDy = 3.0f;
constexpr int32_t kWalkSlot = CharacterType::kWalkSlot + 1;  // walking towards the lower right

float Width(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    // 0 without fonts or for a null text, such as a missing service text.
    return fonts && text ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

float Height(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts && text ? static_cast<float>(fonts->GetTextHeight(font, text)) : 0.0f;
}

// Frame width and height of frame 0 of a sprite; 0 without one.
void FrameSize(int32_t sprite, float* w, float* h) {
    const AnimTextureManager* animations = GetServices().animations;
    const AnimFrame* frame = animations && sprite >= 0 ? animations->GetFrame(sprite, 0) : nullptr;
    *w = frame ? static_cast<float>(frame->right - frame->left) : 0.0f;
    *h = frame ? static_cast<float>(frame->bottom - frame->top) : 0.0f;
}

// The price line: text 2 and the grouped price; cut to the 100 characters the line holds.
std::string PriceLine(const ObjectType& type) {
    const std::string number = FormatNumber(std::to_string(type.price_).c_str());
    std::string line = FormatText("%s %s", {GetServiceText(kPriceTextId), number});
    if (line.size() > 99) line.resize(99);
    return line;
}

// Maps a 0..1 colour component to a byte by truncation; 0.5 gives 127.
int32_t Byte(float component) {
    return static_cast<int32_t>(255.0f * component);
}

}  // namespace

InfoMenuPanel::InfoMenuPanel() {
    framed_ = 1;
    dimmed_ = 1;
    screenId_ = kScreenInfo;
    opaque_ = 0;
    Level* level = RunningLevel();
    // A device selection wins. If its id finds no device, the customer check below still runs.
    if (level && GetServices().gameData && level->GetSelectedDeviceId() >= 0) {
        if (const PlacedObject* device = level->FindDevice(level->GetSelectedDeviceId())) {
            tint_[0] = device->red_;
            tint_[1] = device->green_;
            tint_[2] = device->blue_;
            objectType_ = GetServices().gameData->GetObjectType(device->typeId_);
        }
    }
    if (!objectType_ && level && GetServices().gameData && level->GetSelectedCustomerId() >= 0) {
        if (const Customer* customer = level->FindCustomer(level->GetSelectedCustomerId())) {
            // Example: pace 2 gives 0.1 of a walk cycle per unit of MenuStepFactor.
            animSpeed_ = kWalkStep * customer->pace_;
            characterType_ = GetServices().gameData->GetCharacterType(customer->characterType_);
        }
    }
    SetSize(kEmptyWidth, kEmptyHeight);
    if (!objectType_ && !characterType_) return;
    const InfoContentMeasures m = Measure();
    // A device adds the price line, the name, two body lines and a 30 gap; a customer adds the
    // name, one line and a 20 gap. Example: content 300 gives width ceil(340) = 340.
    const float extra = objectType_ ? m.priceH + m.nameH + 2.0f * m.lineH + kDeviceGap
                                    : m.nameH + m.lineH + kCustomerGap;
    SetSize(std::ceil(m.content + kMargin), std::ceil(m.band + extra + kMargin));
}

int32_t InfoMenuPanel::DevicePicture() const {
    // A colourable device with no still sprite is measured by its mask sprite.
    const int32_t standard = objectType_->sprites_[ObjectType::kStillSlot];
    if (objectType_->colourable_ && standard < 0) return objectType_->sprites_[ObjectType::kMaskSlot];
    return standard;
}

InfoContentMeasures InfoMenuPanel::Measure() const {
    InfoContentMeasures m;
    const char* name = objectType_ ? objectType_->name_.c_str() : characterType_ ? characterType_->name_.c_str() : "";
    const std::vector<std::string>* lines = objectType_ ? &objectType_->description_
                                            : characterType_ ? &characterType_->description_
                                                             : nullptr;
    m.nameW = Width(kNameFont, name);
    m.nameH = Height(kNameFont, name);
    m.blockW = Level::TextBlockWidth(lines, kBodyFont, kBodyScale);
    m.blockH = Level::TextBlockHeight(lines, kBodyFont, kBodyScale);
    m.lineH = Height(kBodyFont, "W") * kBodyScale;
    if (objectType_) {
        const std::string price = PriceLine(*objectType_);
        m.priceW = Width(kNameFont, price.c_str());
        m.priceH = Height(kNameFont, price.c_str());
        FrameSize(DevicePicture(), &m.frameW, &m.frameH);
    } else if (characterType_) {
        FrameSize(characterType_->sprites_[kWalkSlot], &m.frameW, &m.frameH);
    }
    // The 20 padding is added only when a frame was found; otherwise the picture takes no room.
    if (m.frameW > 0.0f || m.frameH > 0.0f) {
        m.picW = m.frameW + kPicturePad;
        m.picH = m.frameH;
    }
    // Wall decorations (decoration but not a floor item) shrink the picture area by 29 x 13.
    // Render draws them shifted up and left by the same amounts.
    if (objectType_ && objectType_->IsDecoration() && !objectType_->IsFloorItem()) {
        m.picW -= kWallShiftX;
        m.picH -= kWallShiftY;
        m.shiftX = kWallShiftX;
        m.shiftY = kWallShiftY;
    }
    // The band is the taller of the text block and the picture; the content is the wider of the
    // name, the picture plus the block, and for devices the price.
    m.band = std::max(m.blockH, m.picH);
    m.content = std::max(m.nameW, m.picW + m.blockW);
    if (objectType_) m.content = std::max(m.content, m.priceW);
    return m;
}

int32_t InfoMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("InfoMenuPanel01");
    if (!panel) return 0;
    GuiControl* button = panel->FindChild("InfoButton01");
    if (!button) return 0;
    SetEscapeTo(button);
    // height_/2 + centre_.y is the window's lower edge, so the button sits 50 above it.
    button->SetY(static_cast<int32_t>(RoundNearest(height_ / 2.0f + centre_.y - kButtonRise)));
    // Only the width grows to fit the button plus margin; the height stays as measured.
    width_ = std::max(width_, static_cast<float>(button->GetWidth()) + kMargin);
    return 0;
}

int32_t InfoMenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    animPosition_ += dt * animSpeed_;
    // A single subtraction keeps the position below 1 only while a step adds less than 1.
    if (animPosition_ >= 1.0f) animPosition_ -= 1.0f;
    return MenuPanel::Update(now, device);
}

void InfoMenuPanel::DrawCentred(const char* text, float cx, float cy) const {
    FontManager* fonts = GetServices().fonts;
    if (!fonts) return;
    const float x = cx - 0.5f;
    // The text's y is moved up to the next whole value, then offset by half a pixel like x.
    const float y = std::ceil(cy) - 0.5f;
    // The shadow sits 4 right and 3 down, at half alpha.
    fonts->DrawTextUnrounded(kNameFont, 0, x + kShadowDx, y + kShadowDy, text, kBlackTextColour, alpha_ * 0.5f,
                             1, 1, 1.0f);
    fonts->DrawTextUnrounded(kNameFont, 0, x, y, text, kWhiteTextColour, alpha_, 1, 1, 1.0f);
}

void InfoMenuPanel::DrawDevice(IDirect3DDevice8* device, float x, float y, const InfoContentMeasures& m) const {
    const ObjectType& type = *objectType_;
    // Categories with an animated section draw only section 0, at the still frame time.
    const bool firstOnly = HasAnimatedSection(type.category_);
    const float t = StillFrameOf(type.category_);
    auto sections = [&](int32_t layer) {
        if (!type.hasSections_) return;
        for (int32_t s = 0; s < (firstOnly ? 1 : ObjectType::kSections); ++s)
            type.DrawSections(device, 1, x, y, m.frameW, m.frameH, m.frameW, m.frameH, 0.0f, 0, alpha_, layer, s,
                              255, 255, 255);
    };
    // Layer-0 sections go under the sprites; layer-1 sections go over them.
    sections(0);
    auto draw = [&](int32_t sprite, int32_t r, int32_t g, int32_t b) {
        if (sprite < 0) return;
        float w = 0.0f, h = 0.0f;
        FrameSize(sprite, &w, &h);
        g_game->DrawSpriteFrame(device, 1, x, y, w, h, sprite, t, r, g, b, alpha_, 0);
    };
    draw(type.sprites_[ObjectType::kStillSlot], 255, 255, 255);
    if (type.colourable_)
        draw(type.sprites_[ObjectType::kMaskSlot], Byte(tint_[0]), Byte(tint_[1]), Byte(tint_[2]));
    sections(1);
}

int32_t InfoMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Render(now, device);
    // g_game is needed for DrawSpriteFrame. A closed or fully faded window draws only the base
    // panel.
    if (!RunningLevel() || alpha_ <= 0.0f || (!objectType_ && !characterType_) || !g_game) return 0;
    const InfoContentMeasures m = Measure();
    const float w = std::ceil(m.content + kMargin);
    // The same formulas as the constructor's window size, recomputed each frame.
    const float h = objectType_ ? std::ceil(m.band + m.priceH + m.nameH + 2.0f * m.lineH + kMargin)
                                : std::ceil(m.band + m.nameH + m.lineH + kMargin);
    const float ox = centre_.x - w / 2.0f;
    // Example: centre y 300 and h 260 give oy = 300 - 150 - 15 = 135.
    const float oy = centre_.y - ((h + kMargin) / 2.0f + 15.0f);
    const float left = ox + w / 2.0f - m.content / 2.0f;
    // The picture band starts under the name and one body line, 20 into the window.
    const float top = oy + 20.0f + m.nameH + m.lineH;
    const float cx = RoundNearest(ox + w / 2.0f);
    const float px = RoundNearest(left - m.shiftX);
    // The picture is centred vertically in the band, less the wall shift.
    const float py = RoundNearest(top + m.band / 2.0f - m.shiftY - m.picH / 2.0f);
    if (objectType_) {
        DrawDevice(device, px, py, m);
    } else {
        g_game->DrawSpriteFrame(device, 1, px, py, m.frameW, m.frameH, characterType_->sprites_[kWalkSlot],
                                animPosition_, 255, 255, 255, alpha_, 0);
    }
    const char* name = objectType_ ? objectType_->name_.c_str() : characterType_->name_.c_str();
    DrawCentred(name, cx, oy + 20.0f + m.nameH / 2.0f);
    // For devices, the price line sits one body line below the band.
    if (objectType_) DrawCentred(PriceLine(*objectType_).c_str(), cx, top + m.band + m.lineH + m.priceH / 2.0f);
    FontManager* fonts = GetServices().fonts;
    const std::vector<std::string>& lines = objectType_ ? objectType_->description_ : characterType_->description_;
    // The description lines are centred vertically in the band, each placed by its mid-line, to
    // the right of the picture.
    float yi = top + (m.band - m.blockH) / 2.0f + m.lineH / 2.0f;
    for (const std::string& line : lines) {
        if (fonts)
            fonts->DrawTextUnrounded(kBodyFont, 0, std::ceil(left + m.picW) - 0.5f, std::ceil(yi) - 0.5f,
                                     line.c_str(), kStoryTextColour, alpha_, 0, 1, kBodyScale);
        yi += m.lineH;
    }
    return 0;
}

int32_t OnInfoClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenInfo);
    return 0;
}
