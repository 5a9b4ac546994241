// The heads-up display around the street: the HUD frame (shop sign, panels, clock, day plate), the selection
// area, the nine HUD buttons, the sell label, the money counter, the shop class bar, the spotlight darkening
// and the advisor's and tutor's hint box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/text_format.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/game_panel_ids.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/options_record.h"
#include "game/stored_sprite_ids.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "gui/gui_menu_button.h"
#include "level/draw_phases.h"
#include "level/level.h"
#include "level/level_draw_helpers.h"
#include "level/level_steps.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

using namespace level_draw;

namespace {

// Turns the clock fraction into the hand's angle in radians.
constexpr float kTwoPi = 6.2831855f;
// The thought line while the customer's thought is fresh (blue, green, red from high to low byte).
constexpr uint32_t kThoughtRed = 0x2828FF;

// Shop sign.
constexpr float kSignX = 723.0f, kSignY = 383.0f, kSignWidth = 76.0f, kSignHeight = 48.0f;
// How far the sign moves down: it reaches kSignY+48 at the midpoint of the fade.
constexpr float kSignDrop = 48.0f;
// Panels.
constexpr float kLowerPanelHeight = 240.0f, kUpperPanelHeight = 118.0f;
// Clock.
constexpr float kDialX = 732.0f, kDialY = 431.0f, kDialSize = 52.0f;
constexpr float kHandX = 758.0f, kHandY = 457.0f, kHandSize = 21.0f;
constexpr float kClockStepDegrees = 6.0f;
constexpr float kDayPlateX = 695.0f, kDayPlateY = 431.0f, kDayPlateWidth = 36.0f, kDayPlateHeight = 12.0f;
// Selection panel.
constexpr float kSelPanelX = 66.0f, kSelPanelY = 436.0f, kSelPanelWidth = 564.0f, kSelPanelHeight = 164.0f;
constexpr float kPictureBox = 110.0f, kPictureLeft = 125.0f, kPictureTop = 463.0f;
constexpr float kWallPictureShiftX = 29.0f, kWallPictureShiftY = 13.0f;
// Texts of the device panel.
constexpr int32_t kTextDeviceUses = 4;
constexpr int32_t kTextDeviceStock = 5;
// Money.
constexpr float kMoneyCentreX = 707.0f, kMoneyY = 522.0f, kDigitHeight = 18.0f;
constexpr float kDigitWidth = 20.0f, kNarrowDigitWidth = 14.0f, kMarkWidth = 8.0f;
enum MoneyGlyph : int32_t { kGlyphComma = 10, kGlyphBlank = 11, kGlyphPoint = 12 };
// Shop class bar.
constexpr float kBarX = 665.0f, kBarY = 565.0f, kBarWidth = 108.0f, kBarHeight = 22.0f;
// A target at or below this counts as no target, so the fraction stays 0 and the full-width bar is
// drawn.
constexpr float kNoTarget = 0.00001f;
// Spotlight.
// The cut-out picture is 128 pixels wide around a circle of 90.
constexpr float kSpotlightCutoutSide = 128.0f, kSpotlightCircleSide = 90.0f;
// This is multiplied by focusCircleAlpha to give the alpha of every darkening quad.
constexpr float kSpotlightDarkness = 0.35f;
// Hint box.
constexpr int32_t kHintFont = 2;
constexpr uint32_t kHintColour = 0x642D00;
constexpr float kAdvisorX = 14.0f, kAdvisorY = 14.0f, kAdvisorWidth = 80.0f, kAdvisorHeight = 91.0f;
constexpr float kAdvisorGlareHeight = 92.0f;
constexpr float kHintTextWidth = 578.0f, kHintTextLeft = 124.0f, kHintTextTop = 8.0f;
constexpr float kAdvisorTextBox = 58.0f, kTutorTextBox = 92.0f;
// Passed to IsHeadKind. Only a head step of this kind shows tutorButton03.
constexpr int32_t kTutorTextStep = 3;
// Sell label.
constexpr float kSellOffset = 13.0f, kSellOffsetSoftwareCursor = 26.0f;
constexpr float kSellTextX = 54.0f, kSellTextY = 11.0f, kSellTextScale = 0.65f;

// HUD buttons.
enum HudButtonIndex : int32_t {
    // These are indices into hudButtons. Indices 3 to 5 are the speed buttons and map to
    // speedModes 0 to 2.
    kCancelButton = 0,
    kRotateButton = 1,
    kSellButton = 2,
    kPauseButton = 3,
    kFastButton = 5,
    kScrollUpButton = 6,
    kScrollDownButton = 7,
    kMenuButton = 8,
};
// The loop in DrawHudButtons draws buttons 0 to 5. Buttons 6 and 7 are drawn by the selection area
// and button 8 on its own.
constexpr int32_t kSpeedButtonsEnd = 6;

// Does nothing when the panel or the child with that serial is missing.
void SetControl(GuiControl* panel, int32_t serial, bool visible, float opacity) {
    if (!panel) return;
    if (GuiControl* child = panel->FindChildBySerial(serial)) {
        child->SetVisible(visible ? 1 : 0);
        child->SetOpacity(opacity);
    }
}

// Only children that are GuiMenuButton have their glow reset; anything else is left as it is.
void ResetGlow(GuiControl* panel, int32_t serial) {
    if (!panel) return;
    if (auto* button = dynamic_cast<GuiMenuButton*>(panel->FindChildBySerial(serial))) button->ResetGlow();
}

// Null for a negative index or when no GUI manager exists.
GuiControl* TopLevel(int32_t index) {
    GuiManager* gui = GetServices().gui;
    return gui && index >= 0 ? gui->GetTopLevel(index) : nullptr;
}

// The clock's position in the day as a frame fraction, moving in 6-degree steps.
float ClockFraction(float clock, float dayEnd) {
    // The !(x > 0) form also catches NaN. Example: dayEnd 600 and clock 133 give 79.8 degrees,
    // floored to 13 steps of 6, which is 78 degrees or about 0.217. The result is capped at 1.
    if (!(dayEnd > 0.0f)) return 0.0f;
    float a = clock / dayEnd * 360.0f;
    a = std::floor(a / kClockStepDegrees) * kClockStepDegrees / 360.0f;
    if (!(a > 0.0f)) return 0.0f;
    return std::min(a, 1.0f);
}

// One line of the selection panel's texts, shrunk to fit its box and centred on the box's height.
void DrawPanelTextLine(const char* text, int32_t font, float scale, const Rect& box, uint32_t colour) {
    // Width is fitted first, then height, at the reduced scale. Example: text 556 wide at scale 1
    // in a 278-wide box gets scale 0.5.
    if (!text) return;
    const float w = TextWidth(font, text, scale);
    if (w > box.w && w > 0.0f) scale *= box.w / w;
    const float h = TextHeight(font, text, scale);
    if (h > box.h && h > 0.0f) scale *= box.h / h;
    Text(font, box.x, RoundNearest(box.y + box.h / 2.0f), text, {colour, 1.0f, 0, 1, scale});
}

}  // namespace

// ---- HUD frame ----

void LevelHudSteps::DrawHudFrame(Level& level, IDirect3DDevice8* device) {
    // For t below 0.5 the first sprite drops from kSignY to kSignY+48. After that the second
    // sprite rises back as t goes to 1. Example: t=0.25 gives y=407.
    const float t = level.hud_.shopOpenFade;
    if (t < 0.5f)
        Tex(device, kBlend, {kSignX, kSignY + kSignDrop * (t / 0.5f), kSignWidth, kSignHeight},
            GetServices().sprites.menuOpenClose01);
    else
        Tex(device, kBlend, {kSignX, kSignY + kSignDrop * ((1.0f - t) / 0.5f), kSignWidth, kSignHeight},
            GetServices().sprites.menuOpenClose02);
    // Both panels are stretched to the full screen width; the lower one sits at the bottom of the
    // screen.
    const float w = ScreenWidth(), h = ScreenHeight();
    Tex(device, kBlend, {0.0f, h - kLowerPanelHeight, w, kLowerPanelHeight},
        GetServices().sprites.menuPanel01);
    Tex(device, kBlend, {0.0f, 0.0f, w, kUpperPanelHeight}, GetServices().sprites.menuPanel02);
    // The same stepped fraction chooses the dial's frame and sets the hand's angle, a*2π.
    const float a = ClockFraction(level.day_.clock, level.day_.dayEnd);
    Sprite(device, kBlend, {kDialX, kDialY, kDialSize, kDialSize}, GetServices().sprites.menuClock01, a);
    TexFitted(device, {kHandX, kHandY, kHandSize, a * kTwoPi}, GetServices().sprites.menuArrow01);
    Tex(device, kBlend, {kDayPlateX, kDayPlateY, kDayPlateWidth, kDayPlateHeight},
        GetServices().sprites.menuDayPanel01ForReview);
}

// ---- Selection area ----

void LevelHudSteps::ApplyNoSelectionToolRule(Level& level) {
    // Wall tool: both buttons off. Floor tool: rotate only for items that are not floor coverings,
    // and sell off. Device tool: rotate only. No tool: sell only. Missing buttons are skipped.
    HudButton* rotate = level.GetHudButton(kRotateButton);
    HudButton* sell = level.GetHudButton(kSellButton);
    int32_t rotateOn = 0, sellOn = 0;
    if (level.tools_.wallToolType >= 0) {
        rotateOn = sellOn = 0;
    } else if (level.tools_.floorToolType >= 0) {
        const ObjectType* type = GetServices().gameData
                                     ? GetServices().gameData->GetObjectType(level.tools_.floorToolType)
                                     : nullptr;
        rotateOn = type && !type->floorCovering_ ? 1 : 0;
    } else if (level.tools_.deviceToolType >= 0) {
        rotateOn = 1;
    } else {
        sellOn = 1;
    }
    if (rotate) rotate->enabled = rotateOn;
    if (sell) sell->enabled = sellOn;
}

// With no tool in hand, rotate keeps whatever state it already had, and the sell button is never
// touched here.
void LevelHudSteps::ApplySelectedDeviceToolRule(Level& level) {
    HudButton* rotate = level.GetHudButton(kRotateButton);
    if (!rotate) return;
    if (level.tools_.wallToolType >= 0) {
        rotate->enabled = 0;
    } else if (level.tools_.floorToolType >= 0) {
        const ObjectType* type = GetServices().gameData
                                     ? GetServices().gameData->GetObjectType(level.tools_.floorToolType)
                                     : nullptr;
        rotate->enabled = type && !type->floorCovering_ ? 1 : 0;
    } else if (level.tools_.deviceToolType >= 0) {
        rotate->enabled = 1;
    }
}

void LevelHudSteps::DrawSelectionArea(Level& level, uint32_t time, IDirect3DDevice8* device) {
    // In review mode a static panel is drawn, and the build menu, the button rules and the scroll
    // buttons are all skipped. When both a device and a customer are selected, the device panel
    // wins.
    if (level.tools_.selectedDevice < 0 && level.tools_.selectedCustomer < 0) {
        if (g_reviewMode) {
            Tex(device, kBlend, {kSelPanelX, kSelPanelY, kSelPanelWidth, kSelPanelHeight},
                GetServices().sprites.menuSelPanel01ForReview);
            return;
        }
        level.hud_.DrawBuildMenu(time, device);
        ApplyNoSelectionToolRule(level);
        for (int32_t i : {kScrollUpButton, kScrollDownButton})
            if (HudButton* button = level.GetHudButton(i)) DrawHudButton(level, device, *button, true);
        return;
    }
    if (level.tools_.selectedDevice < 0)
        DrawCustomerPanel(level, device);
    else
        DrawDevicePanel(level, device);
}

namespace {

// The scale that fits a picture into the selection panel's picture box; never above 1.
float PictureBoxScale(float fw, float fh) {
    // Scales down only, never up. Example: 220x80 gives min(1, 110/220) = 0.5.
    float s = 1.0f;
    if (fh > kPictureBox) s = std::min(s, kPictureBox / fh);
    if (fw > kPictureBox) s = std::min(s, kPictureBox / fw);
    return s;
}

// The recording light and the screen's glass over the selection panel's picture.
void DrawPanelScreen(IDirect3DDevice8* device) {
    // The light's alpha is blinkOn converted to float; the glass's alpha follows wobble[1].
    Tex(device, kBlend, {129.0f, 563.0f, 36.0f, 14.0f}, GetServices().sprites.menuSelRec01,
        {static_cast<float>(g_drawPhases.blinkOn)});
    Tex(device, kBlend, {120.0f, 458.0f, 120.0f, 120.0f}, GetServices().sprites.menuSelScreen01,
        {g_drawPhases.wobble[1]});
}

// The selected device in the picture box: its still picture, its colour mask and its sections, at its
// stock's frame (a fitting room half way).
void DrawDevicePicture(IDirect3DDevice8* device, const PlacedObject& object, const ObjectType& type,
                       float phaseA, float phaseB) {
    // Categories with an animated section draw section 0 at frame 0; others pass -1 with phaseB.
    // Stocked types show stock/stockSize, so 3 of 4 gives frame 0.75.
    int32_t section = -1;
    float sectionFrame = phaseB;
    if (HasAnimatedSection(type.category_)) section = 0, sectionFrame = 0.0f;
    float frame = phaseA;
    if (type.category_ == kCategoryFittingRoom)
        frame = 0.5f;
    else if (type.stockSize_ >= 1)
        frame =
            std::clamp(static_cast<float>(object.stock_) / static_cast<float>(type.stockSize_), 0.0f, 1.0f);
    const int32_t base = type.sprites_[ObjectType::kStillSlot];
    const int32_t mask = type.colourable_ ? type.sprites_[ObjectType::kMaskSlot] : -1;
    const AnimTexture* sized = SpriteOf(base);
    // The size comes from the still sprite, or from the mask when a colourable type has no still
    // sprite. With neither, nothing is drawn.
    if (!sized && type.colourable_) sized = SpriteOf(mask);
    if (!sized) return;
    float fw = static_cast<float>(sized->GetFrameWidth()), fh = static_cast<float>(sized->GetFrameHeight());
    float shiftX = 0.0f, shiftY = 0.0f;
    // Wall decorations are fitted and centred without their shifted margin, then moved left and up
    // by it. The full frame is still drawn at the scaled size dw by dh.
    if (type.IsDecoration() && !type.IsFloorItem()) {
        shiftX = kWallPictureShiftX, shiftY = kWallPictureShiftY;
        fw -= shiftX, fh -= shiftY;
    }
    const float s = PictureBoxScale(fw, fh);
    const float w = RoundNearest(fw * s), h = RoundNearest(fh * s);
    const float px = RoundNearest((kPictureBox - w) / 2.0f + kPictureLeft) - shiftX;
    const float py = RoundNearest((kPictureBox - h) / 2.0f + kPictureTop) - shiftY;
    const float dw = RoundNearest(static_cast<float>(sized->GetFrameWidth()) * s);
    const float dh = RoundNearest(static_cast<float>(sized->GetFrameHeight()) * s);
    const float refW = static_cast<float>(sized->GetFrameWidth());
    const float refH = static_cast<float>(sized->GetFrameHeight());
    // Sections are drawn in two layers, 0 before and 1 after the still picture and its mask.
    if (type.hasSections_)
        type.DrawSections(device, kBlend, px, py, dw, dh, refW, refH, sectionFrame, 0, 1.0f, 0, section, 255,
                          255, 255);
    Sprite(device, kBlendPoint, {px, py, dw, dh}, base, frame);
    if (type.colourable_)
        Sprite(device, kBlendPoint, {px, py, dw, dh}, mask, frame,
               {1.0f, Channel(object.red_), Channel(object.green_), Channel(object.blue_)});
    if (type.hasSections_)
        type.DrawSections(device, kBlend, px, py, dw, dh, refW, refH, sectionFrame, 0, 1.0f, 1, section, 255,
                          255, 255);
}

// The selected device's name, how often it has been used and its stock.
void DrawDeviceTexts(const PlacedObject& object, const ObjectType& type) {
    // The use count line appears only for types with zero or more service slots, and the stock
    // line only for types with a stock size. A missing service text skips its line.
    DrawPanelTextLine(type.name_.c_str(), 0, 1.0f, {264.0f, 452.0f, 278.0f, 28.0f}, kWhite);
    const char* uses = GetServiceText(kTextDeviceUses);
    if (type.serviceSlots_ >= 0 && uses) {
        const std::string line = FormatText(uses, {FormatArg(object.useCount_)});
        DrawPanelTextLine(line.c_str(), 1, 0.65f, {264.0f, 486.0f, 278.0f, 18.0f}, kWhite);
    }
    const char* stock = GetServiceText(kTextDeviceStock);
    if (type.stockSize_ > 0 && stock) {
        const std::string line = FormatText(stock, {FormatArg(object.stock_), FormatArg(type.stockSize_)});
        DrawPanelTextLine(line.c_str(), 1, 0.65f, {264.0f, 509.0f, 278.0f, 18.0f}, kWhite);
    }
}

}  // namespace

void LevelHudSteps::DrawCustomerPanel(Level& level, IDirect3DDevice8* device) {
    Tex(device, kBlend, {kSelPanelX, kSelPanelY, kSelPanelWidth, kSelPanelHeight},
        GetServices().sprites.menuSelPanel01);
    const Customer* customer = level.FindCustomer(level.tools_.selectedCustomer);
    // The portrait is scaled and centred in the picture box without rounding. The thought line is
    // red while thoughtShown_ is set.
    const CharacterType* type = customer && GetServices().gameData
                                    ? GetServices().gameData->GetCharacterType(customer->characterType_)
                                    : nullptr;
    if (Texture* portrait = type ? TextureOf(type->sprites_[CharacterType::kPictureSlot]) : nullptr) {
        const float fw = static_cast<float>(portrait->GetWidth());
        const float fh = static_cast<float>(portrait->GetHeight());
        const float s = PictureBoxScale(fw, fh);
        DrawTexture(device, kBlend, (kPictureBox - fw * s) / 2.0f + kPictureLeft,
                    (kPictureBox - fh * s) / 2.0f + kPictureTop, fw * s, fh * s, portrait, 255, 255, 255,
                    1.0f, 0);
    }
    if (customer) {
        DrawPanelTextLine(customer->GetName(), 0, 1.0f, {254.0f, 452.0f, 288.0f, 28.0f}, kWhite);
        DrawPanelTextLine(customer->phrase_, 1, 0.65f, {254.0f, 486.0f, 288.0f, 18.0f}, kWhite);
        DrawPanelTextLine(customer->thought_, 1, 0.65f, {254.0f, 509.0f, 342.0f, 18.0f},
                          customer->thoughtShown_ ? kThoughtRed : kWhite);
    }
    DrawPanelScreen(device);
}

void LevelHudSteps::DrawDevicePanel(Level& level, IDirect3DDevice8* device) {
    // The rotate rule is applied before drawing, so it holds even if the device or its type is not
    // found.
    ApplySelectedDeviceToolRule(level);
    Tex(device, kBlend, {kSelPanelX, kSelPanelY, kSelPanelWidth, kSelPanelHeight},
        GetServices().sprites.menuSelPanel01);
    const PlacedObject* object = level.FindDevice(level.tools_.selectedDevice);
    const ObjectType* type =
        object && GetServices().gameData ? GetServices().gameData->GetObjectType(object->typeId_) : nullptr;
    if (type) {
        DrawDevicePicture(device, *object, *type, level.tools_.animationPhaseA, level.tools_.animationPhaseB);
        DrawDeviceTexts(*object, *type);
    }
    DrawPanelScreen(device);
}

// ---- HUD buttons ----

void LevelHudSteps::DrawHudButton(Level& level, IDirect3DDevice8* device, HudButton& button, bool withHints) {
    // A hinted button queues a spotlight whose radius is its larger half side, with glowAlpha as
    // the alpha. The glow overlay is drawn only on enabled, unhovered buttons with glow above 0.
    Tex(device, kBlend, {button.x, button.y, button.width, button.height}, button.ChooseTexture());
    if (!withHints) return;
    if (button.hinted)
        level.QueueSpotlightIfTutorial(
            SpotlightCircle{button.x + button.width / 2.0f, button.y + button.height / 2.0f,
                            std::max(button.width / 2.0f, button.height / 2.0f), button.glowAlpha});
    if (button.enabled && !button.hovered && button.glowAlpha > 0.0f)
        Tex(device, kBlend, {button.x, button.y, button.width, button.height}, button.hoverTexture,
            {button.glowAlpha});
}

void LevelHudSteps::DrawHudButtons(Level& level, IDirect3DDevice8* device) {
    // Cancel is enabled while in sell mode or holding any wall, floor or device tool.
    if (HudButton* cancel = level.GetHudButton(kCancelButton))
        cancel->enabled = level.tools_.sellTool || level.tools_.wallToolType >= 0 ||
                          level.tools_.floorToolType >= 0 || level.tools_.deviceToolType >= 0;
    // Capped by the button count. A speed button is pressed when its offset from 3 equals
    // speedMode; speedMode 1 presses button 4.
    const int32_t n = std::min(kSpeedButtonsEnd, level.GetHudButtonCount());
    for (int32_t i = 0; i < n; ++i) {
        HudButton& button = *level.hud_.hudButtons[static_cast<size_t>(i)];
        if (i >= kPauseButton && i <= kFastButton)
            button.pressed = (i - kPauseButton == level.day_.speedMode) ? 1 : 0;
        DrawHudButton(level, device, button, true);
    }
    // The in-game menu button: its texture only.
    if (HudButton* menu = level.GetHudButton(kMenuButton)) DrawHudButton(level, device, *menu, false);
}

void LevelHudSteps::DrawSellLabel(Level& level, IDirect3DDevice8* device) {
    if (!level.tools_.sellTool) return;
    // The offset is larger when the software cursor option is set.
    const float offset = GetSoftwareCursorOption() ? kSellOffsetSoftwareCursor : kSellOffset;
    // The sell sprite fades out as the catalogue fades in, and also fades with priceLabelAlpha.
    if (const AnimTexture* label = SpriteOf(GetServices().sprites.mouse02))
        Sprite(device, kBlend,
               {static_cast<float>(level.tools_.mouseX) + offset, static_cast<float>(level.tools_.mouseY),
                static_cast<float>(label->GetFrameWidth()), static_cast<float>(label->GetFrameHeight())},
               GetServices().sprites.mouse02, 1.0f,
               {(1.0f - level.hud_.catalogOpenFade) * level.tools_.priceLabelAlpha});
    if (!level.tools_.priceLabelText.empty())
        Text(0, static_cast<float>(level.tools_.mouseX) + kSellTextX,
             static_cast<float>(level.tools_.mouseY) + kSellTextY, level.tools_.priceLabelText.c_str(),
             {kWhite, 1.0f, 0, 1, kSellTextScale});
}

// ---- Money and shop class ----

int32_t Level::DrawMoney(IDirect3DDevice8* device) {
    // Truncated toward zero; a value past the int range (or NaN) shows as its bound.
    const float shown = std::isnan(cash_.shownMoney) ? 0.0f : std::clamp(cash_.shownMoney, -2.0e9f, 2.0e9f);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%i", static_cast<int32_t>(shown));
    const std::string grouped = FormatNumber(digits);
    int32_t glyphs[32];
    float widths[32];
    int32_t n = 0;
    float total = 0.0f;
    // Only digits, commas, spaces and points become glyphs; any other character is skipped. At
    // most 32 glyphs are kept.
    for (char c : grouped) {
        int32_t glyph = -1;
        if (c >= '0' && c <= '9') glyph = c - '0';
        if (c == ',') glyph = kGlyphComma;
        if (c == ' ') glyph = kGlyphBlank;
        if (c == '.') glyph = kGlyphPoint;
        if (glyph < 0 || n == 32) continue;
        glyphs[n] = glyph;
        // Digit 1 is 14 wide, marks are 8 wide and other digits 20. Example: "1,250" totals 82, so
        // the drawing starts at round(707-41) = 666.
        widths[n] = glyph == 1 ? kNarrowDigitWidth : glyph >= kGlyphComma ? kMarkWidth : kDigitWidth;
        total += widths[n++];
    }
    float x = RoundNearest(kMoneyCentreX - total / 2.0f);
    for (int32_t i = 0; i < n; ++i) {
        Tex(device, kBlend, {x, kMoneyY, widths[i], kDigitHeight},
            GetServices().sprites.menuDigit[static_cast<size_t>(glyphs[i])]);
        x += widths[i];
    }
    return 0;
}

int32_t Level::DrawShopClassBar(IDirect3DDevice8* device) {
    // The drawn part is the unearned remainder, right-aligned, with its texture starting at u.
    // Example: target 200 with 50 missing gives f=0.75, w=27, x=746 and u=0.75. At f=1 nothing is
    // drawn.
    const float missing = GetShopPointsMissing();
    const float target = GetShopPointsTarget();
    float f = 0.0f;
    if (target > kNoTarget) f = std::clamp((target - missing) / target, 0.0f, 1.0f);
    const float w = RoundNearest((1.0f - f) * kBarWidth);
    const float u = 1.0f - w / kBarWidth;
    if (w <= 0.0f) return 0;
    if (Texture* bar = TextureOf(GetServices().sprites.menuShopBar01))
        DrawTextureRemainder(device, kBlend, u, 0.0f, kBarX + kBarWidth - w, kBarY, w, kBarHeight, bar, 255,
                             255, 255, 1.0f);
    return 0;
}

// ---- Spotlight ----

void LevelAdvice::UpdateFocusCircle() {
    // Only exactly one spotlight is followed, at 1.1 times its radius. With none or several, the
    // circle fades out and keeps its last centre and radius. At frame scale 1 a full fade takes 7
    // frames.
    const float step = 0.16f * FrameScale();
    if (spotlights.size() == 1) {
        const SpotlightCircle& target = spotlights[0];
        focusCircleCentre = D3DXVECTOR3(target.x, target.y, 0.0f);
        focusCircleRadius = target.radius * 1.1f;
        focusCircleAlpha = std::min(focusCircleAlpha + step, 1.0f);
    } else {
        focusCircleAlpha = std::max(focusCircleAlpha - step, 0.0f);
    }
}

int32_t Level::DrawSpotlight(IDirect3DDevice8* device) {
    if (advice_.focusCircleAlpha <= 0.0f) return 0;
    // The radius is scaled by 128/90 so the cut-out's circle matches the focus radius; radius 45
    // gives r=64 and a 128 quad. Each of the four surrounding strips is drawn only when that edge
    // of the cut-out is on screen.
    const float r = std::ceil(advice_.focusCircleRadius * kSpotlightCutoutSide / kSpotlightCircleSide);
    const float left = RoundNearest(advice_.focusCircleCentre.x - r),
                top = RoundNearest(advice_.focusCircleCentre.y - r);
    const float d = 2.0f * r;
    const float a = kSpotlightDarkness * advice_.focusCircleAlpha;
    const float w = ScreenWidth(), h = ScreenHeight();
    Tex(device, kBlend, {left, top, d, d}, GetServices().sprites.black02, {a});
    if (left >= 0.0f)
        Tex(device, kBlend, {-1.0f, -1.0f, left + 1.0f, h + 1.0f}, GetServices().sprites.black01, {a});
    if (left + d <= w)
        Tex(device, kBlend, {left + d, -1.0f, w + 1.0f - (left + d), h + 1.0f}, GetServices().sprites.black01,
            {a});
    if (top >= 0.0f) Tex(device, kBlend, {left, -1.0f, d, top + 1.0f}, GetServices().sprites.black01, {a});
    if (top + d <= h)
        Tex(device, kBlend, {left, top + d, d, h + 1.0f - (top + d)}, GetServices().sprites.black01, {a});
    return 0;
}

void LevelAdvice::DrawSpotlightPointers(IDirect3DDevice8* device) {
    constexpr float kArrowSize = 25.0f, kQuarter = 1.5707964f;
    for (const SpotlightCircle& target : spotlights) {
        // Draws four arrows a quarter turn apart, turned by focusAngle and pushed outward by
        // focusPulse, around every spotlight.
        const float distance = (1.0f + focusPulse) * target.radius;
        for (int32_t k = 0; k < 4; ++k) {
            const float angle = static_cast<float>(k) * kQuarter + focusAngle;
            const float x = target.x + (distance + kArrowSize) * std::cos(angle);
            const float y = target.y + (distance + kArrowSize) * std::sin(angle);
            TexFitted(device, {x, y, kArrowSize, angle - kQuarter}, GetServices().sprites.menuTutorArrow01);
        }
    }
}

// ---- Hint box ----

void LevelHudSteps::DrawTutorHintText(const std::vector<std::string>& lines, float scale, float boxHeight,
                                      float alpha) {
    // Line height is measured from "W". The block is centred vertically in boxHeight and each line
    // is centred in the 578-wide area. Example: 2 lines of height 20 in a 58 box start at y=17.
    const float l = TextHeight(kHintFont, "W", scale);
    float y = RoundNearest((boxHeight - static_cast<float>(lines.size()) * l) / 2.0f + kHintTextTop);
    for (const std::string& line : lines) {
        const float x =
            RoundNearest((kHintTextWidth - TextWidth(kHintFont, line.c_str(), scale)) / 2.0f + kHintTextLeft);
        Text(kHintFont, x, y, line.c_str(), {kHintColour, alpha, 0, 0, scale});
        y = RoundNearest(y + l);
    }
}

int32_t Level::DrawHintBox(IDirect3DDevice8* device) {
    // An out-of-range advisor animation falls back to sprite 0 at frame 0. Tutor mode applies
    // while the queue has steps or tutorialStepCount is positive.
    GuiControl* panel = TopLevel(g_gamePanel02Index);
    const int32_t animation = advice_.advisor.animation;
    const bool animated =
        animation >= 0 && animation < static_cast<int32_t>(GetServices().sprites.menuTutor.size());
    const int32_t advisorSprite =
        GetServices().sprites.menuTutor[animated ? static_cast<size_t>(animation) : 0];
    const float advisorFrame = animated ? advice_.advisor.phase : 0.0f;
    auto drawAdvisor = [&] {
        Sprite(device, kBlend, {kAdvisorX, kAdvisorY, kAdvisorWidth, kAdvisorHeight}, advisorSprite,
               advisorFrame);
        Tex(device, kBlend, {kAdvisorX, kAdvisorY, kAdvisorWidth, kAdvisorGlareHeight},
            GetServices().sprites.menuTutorScreen01, {g_drawPhases.wobble[0]});
    };
    const bool tutor = advice_.tutorial->GetStepCount() > 0 || advice_.tutorialStepCount > 0;
    if (!tutor) {
        // Without the tutor, the bubble is drawn whenever hints are on; the advisor is drawn only
        // until hintsFade reaches 1. Text and button 01 use a² as their alpha.
        const float a = (1.0f - advice_.hintsFade) * advice_.advisor.talkLevel;
        SetControl(panel, g_tutorButton01Serial, a > 0.0f, a > 0.0f ? a * a : 0.0f);
        SetControl(panel, g_tutorPanel01Serial, advice_.hintsFade > 0.0f,
                   advice_.hintsFade > 0.0f ? advice_.hintsFade : 0.0f);
        if (advice_.hintsFade <= 0.0f) ResetGlow(panel, g_tutorPanel01Button01Serial);
        SetControl(panel, g_tutorButton03Serial, false, 0.0f);
        if (advice_.hintsFade < 1.0f) drawAdvisor();
        if (!advice_.hintsOn) return 0;
        Tex(device, kBlend, {74.0f, 2.0f, 644.0f, 82.0f}, GetServices().sprites.menuTutorBubble01, {a});
        if (a <= 0.0f) return 0;
        LevelHudSteps::DrawTutorHintText(advice_.hintTextLines, advice_.hintTextScale, kAdvisorTextBox,
                                         a * a);
        return 0;
    }
    // The tutor's hint alpha h drives the bubble directly, and the text and button 03 as h². The
    // advisor's hint controls stay hidden.
    const float h = advice_.tutorial->GetHintAlpha();
    SetControl(panel, g_tutorButton01Serial, false, 0.0f);
    SetControl(panel, g_tutorPanel01Serial, false, 0.0f);
    ResetGlow(panel, g_tutorPanel01Button01Serial);
    const bool textStep = h > 0.0f && advice_.tutorial->IsHeadKind(kTutorTextStep);
    SetControl(panel, g_tutorButton03Serial, textStep, textStep ? h * h : 0.0f);
    drawAdvisor();
    Tex(device, kBlend, {86.0f, 2.0f, 632.0f, 116.0f}, GetServices().sprites.menuTutorBubble02, {h});
    if (h <= 0.0f) return 0;
    LevelHudSteps::DrawTutorHintText(advice_.tutorial->GetLines(), advice_.tutorial->GetTextScale(),
                                     kTutorTextBox, h * h);
    return 0;
}
