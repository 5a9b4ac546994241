/*
 * Runs the campaign map: a background, the path as bands between points, the pawn with two
 * rotating flares, salute effects, drifting clouds, and a bottom board. The board shows either the
 * next level's captions or the completion text. The constructor reads the current player's level
 * counter. When the advance flag is set, it starts the pawn one point back and clears the flag, so
 * Update walks the pawn forward while the screen is open and then fires salutes for about three
 * seconds. Clouds are kept at a random count fixed at construction: new ones enter at the left as
 * old ones leave on the right. The callbacks find the map on the screen stack and close it or push
 * a screen over it.
 */
#include "menus/map_screen.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "level/effect.h"
#include "menus/front_end_host.h"
#include "menus/map_drift_effect.h"
#include "menus/text_area.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr int32_t kBoardFont = 2;
constexpr int32_t kCareerLevelTextId = 155;
constexpr int32_t kTutorialLevelTextId = 156;
constexpr int32_t kAddressTextId = 157;
constexpr int32_t kCompleteTextId = 253;
constexpr float kCaptionScale = 0.7f;
constexpr float kCaptionLimit = 300.0f;
constexpr float kSkipCaptionLimit = 258.0f;
// The board once the campaign is complete: text box and its place.
constexpr float kCompleteBoxW = 297.0f;
constexpr float kCompleteBoxH = 105.0f;
constexpr float kCompleteBoxX = 496.0f;
constexpr float kCompleteBoxY = 479.0f;
constexpr float kCompleteMaxScale = 0.75f;
// The board covers the bottom 134 pixels of the 800 by 600 screen: 466 + 134 = 600.
constexpr float kBoardY = 466.0f;
constexpr float kBoardW = 800.0f;
constexpr float kBoardH = 134.0f;
constexpr float kCaptionX = 640.0f;
constexpr float kLevelCaptionY = 481.0f;
constexpr float kAddressCaptionY = 501.0f;
constexpr uint32_t kBoardTextColour = RgbText(0, 45, 100);
// Clouds: 8 + RandomInt(7) of them, with room for a few more in the list.
constexpr int32_t kCloudsMin = 8;
constexpr int32_t kCloudsRandom = 7;
// Spare capacity over the chosen count; the list never grows past the count.
constexpr size_t kCloudRoom = 5;
// Flares, walk and salutes, per 40 ms step.
constexpr float kFlareStep = 0.018f;
constexpr float kWalkStep = 2.0f;
// The salutes run for 3 units of saluteTime_, falling by 0.04 per 40 ms step, so 75 steps or about
// 3 seconds. The phase rises 0.4 per step and reaches 1 on every third step.
constexpr float kSaluteTime = 3.0f;
constexpr float kSalutePhaseStep = 0.4f;
constexpr float kSaluteTimeStep = 0.04f;
constexpr float kSaluteReach = 150.0f;
constexpr float kSaluteSizeMin = 30.0f;
constexpr float kSaluteSizeRange = 30.0f;
constexpr float kSaluteLifeStepMin = 0.035f;
constexpr float kSaluteLifeStepRange = 0.01f;
constexpr float kSaluteTintRange = 0.2f;
// The salute sound is cued only for the first of every three salutes.
constexpr int32_t kSalutesPerSound = 3;
// Sprites.
constexpr float kPointHalf = 18.0f;
constexpr float kPawnHalf = 63.0f;
constexpr float kBandHalfThickness = 9.0f;
constexpr float kOuterFlareHalf = 170.0f;
constexpr float kInnerFlareHalf = 135.0f;
constexpr int32_t kPawnSprite = 0;
constexpr int32_t kPointSprite = 1;
constexpr int32_t kBandSprite = 2;
constexpr size_t kReservedLines = 10;

const GameData* Data() {
    return GetServices().gameData;
}

PlayerProfile* CurrentPlayer() {
    const PlayerData* players = FrontEndPlayers();
    return players ? players->GetCurrentPlayer() : nullptr;
}

// Map points as vectors at z 0, so they mix directly with the pawn's position and the clouds'
// anchor.
D3DXVECTOR3 PointVector(int32_t index) {
    const GridPoint p = MapPoint(index);
    return D3DXVECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

float Length(const D3DXVECTOR3& d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float TextWidth(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

float TextHeight(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextHeight(font, text)) : 0.0f;
}

// The text formatted, or empty when the text is missing or refuses the arguments.
std::string Formatted(int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = GetServiceText(id);
    return format ? FormatText(format, args) : std::string();
}

// A caption's scale: kept while it fits, else exactly `limit` wide.
float LimitScale(const std::string& caption, float scale, float limit) {
    const float w = TextWidth(kBoardFont, caption.c_str());
    // Example: a 400-pixel caption at scale 0.7 is 280 wide, under 300, so 0.7 stays. A 500-pixel
    // one would be 350 wide, so its scale becomes 300 / 500 = 0.6. The result is never above the
    // scale passed in.
    return w * scale >= limit ? limit / w : scale;
}

Texture* TextureAt(int32_t index) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(index) : nullptr;
}

void SetVisible(GuiControl* control, bool visible) {
    if (control) control->SetVisible(visible ? 1 : 0);
}

}  // namespace

GridPoint MapPoint(int32_t index) {
    const GameData* data = Data();
    // Without game data every index maps to the origin.
    return data ? data->GetMapPoint(index) : GridPoint{0, 0};
}

// For mostly horizontal segments the angle comes from asin, and for mostly vertical ones from
// acos, each mirrored by the sign of the other component. Examples: dx = -1, dy = 0 gives pi; dx =
// 0, dy = -1 gives 2pi - pi/2 = 3pi/2.
float MapSegmentAngle(float dx, float dy) {
    const float length = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(dy) <= std::fabs(dx)) {
        const float angle = std::asin(dy / length);
        return dx < 0.0f ? kPi - angle : angle;
    }
    const float angle = std::acos(dx / length);
    return dy < 0.0f ? kTwoPi - angle : angle;
}

MapMenuPanel::MapMenuPanel() {
    dimmed_ = 0;
    framed_ = 0;
    screenId_ = kScreenMap;
    opaque_ = 1;
    completionLines_.reserve(kReservedLines);
    // The flares start at a random rotation.
    flareAngle_ = static_cast<float>(RandomFloat(kTwoPi));
    SetBackgroundTexture(GetServices().sprites.back[3]);
    if (PlayerProfile* player = CurrentPlayer()) {
        // SyncLevelLists's result decides the board: nonzero shows the completion text and hides
        // the play button in Setup.
        campaignComplete_ = player->SyncLevelLists();
        levelCounter_ = player->levelCounter_;
        // A counter of n puts the pawn on point n - 1.
        pawnPosition_ = PointVector(levelCounter_ - 1);
        if (player->advanceFlag_) {
            // The pawn starts one point back and walks to its point once the map is open.
            walkTarget_ = levelCounter_ - 1;
            // The flag is consumed here, so the walk is set up only once for a given advance.
            player->advanceFlag_ = 0;
            // Example: counter 5 gives walk target 4 with the pawn on point 3; StepWalk carries it
            // to point 4 and stops when the target reaches 5.
            pawnPosition_ = PointVector(walkTarget_ - 1);
        }
    }
    if (campaignComplete_) {
        if (const char* text = GetServiceText(kCompleteTextId))
            FitText(text, &completionLines_, &completionScale_, kBoardFont, kCompleteBoxW, kCompleteBoxH,
                    kCompleteMaxScale);
    } else {
        BuildCaptions(kCaptionLimit);
    }
    // The count is fixed for the screen's life; SpawnDriftEffect refills the list up to it on
    // every update.
    cloudCount_ = kCloudsMin + RandomInt(kCloudsRandom);
    clouds_.reserve(static_cast<size_t>(cloudCount_) + kCloudRoom);
    SpawnDriftEffects();
}

MapMenuPanel::~MapMenuPanel() = default;

void MapMenuPanel::BuildCaptions(float limit) {
    // Tutorial levels are numbered from 1 by the counter, and career levels restart at 1 after the
    // tutorial. Example: with 5 tutorial levels, counter 3 reads tutorial level 4 and counter 5
    // reads career level 1.
    if (levelCounter_ >= g_tutorialLevelCount)
        levelCaption_ = Formatted(kCareerLevelTextId, {levelCounter_ - g_tutorialLevelCount + 1});
    else
        levelCaption_ = Formatted(kTutorialLevelTextId, {levelCounter_ + 1});
    // The scale starts from the member's current value, so this only keeps or lowers it.
    levelCaptionScale_ = LimitScale(levelCaption_, levelCaptionScale_, limit);
    const GameData* data = Data();
    addressCaption_ = Formatted(kAddressTextId, {data ? data->GetLevelAddress(levelCounter_) : nullptr});
    addressCaptionScale_ = LimitScale(addressCaption_, addressCaptionScale_, limit);
}

int32_t MapMenuPanel::SpawnDriftEffects() {
    const float width = static_cast<float>(GetServices().clock.width);
    while (static_cast<int32_t>(clouds_.size()) < cloudCount_) {
        auto cloud = std::make_unique<MapDriftEffect>(alpha_, pawnPosition_);
        // The first clouds get a random x across the screen, so the map opens already clouded,
        // unlike later ones that enter from the left.
        cloud->position_.x = static_cast<float>(RandomFloat(width));
        clouds_.push_back(std::move(cloud));
    }
    return 0;
}

// Refills the list with clouds starting off the left edge. Update calls it every frame, so each
// cloud that leaves is replaced on the same update.
int32_t MapMenuPanel::SpawnDriftEffect() {
    while (static_cast<int32_t>(clouds_.size()) < cloudCount_)
        clouds_.push_back(std::make_unique<MapDriftEffect>(alpha_, pawnPosition_));
    return 0;
}

int32_t MapMenuPanel::Setup() {
    // Panels are cleared before attaching, so a repeated Setup does not leave two copies of the
    // panel.
    guiPanels_.clear();
    if (!AttachPanel("MapMenuPanel01")) return 0;
    SetEscapeTo(FindInPanel("Button01"));
    // The skip-tutorial button shows only while the counter is still inside the tutorial.
    SetVisible(FindInPanel("Button03"), levelCounter_ < g_tutorialLevelCount);
    if (GuiControl* view = FindInPanel("Button04")) {
        const bool career = levelCounter_ >= g_tutorialLevelCount;
        view->SetVisible(career ? 1 : 0);
        // At least one career level won.
        if (career) view->SetEnabled(levelCounter_ >= g_tutorialLevelCount + 1 ? 1 : 0);
    }
    // The play button is hidden once the campaign is complete.
    SetVisible(FindInPanel("Button02"), !campaignComplete_);
    return 0;
}

// Moves the player's counter to the first career level and walks the pawn there from the old
// point. A counter already past the tutorial is kept, and the pawn is simply placed on its point.
int32_t MapMenuPanel::SkipTutorial() {
    if (PlayerProfile* player = CurrentPlayer()) {
        const int32_t old = levelCounter_;
        // Nothing to skip past the tutorial: the counter never goes back.
        if (player->levelCounter_ < g_tutorialLevelCount) {
            player->levelCounter_ = g_tutorialLevelCount;
            player->advanceFlag_ = 1;
            player->advanceFlag2_ = 1;
        }
        levelCounter_ = player->levelCounter_;
        pawnPosition_ = PointVector(levelCounter_ - 1);
        if (player->advanceFlag_) {
            // Example: with 5 tutorial levels and an old counter of 2, the counter becomes 5 and
            // the walk target 2. The pawn starts on point 1 and walks through points 2 and 3 to
            // point 4.
            walkTarget_ = old;
            // Reset so the walk begins at the start of its first segment.
            walkDistance_ = 0.0f;
            player->advanceFlag_ = 0;
            pawnPosition_ = PointVector(old - 1);
        }
        if (GuiControl* panel = FirstPanel()) {
            SetVisible(panel->FindChild("Button03"), false);
            if (GuiControl* view = panel->FindChild("Button04")) {
                view->SetVisible(1);
                // The view button shows but stays disabled, matching Setup's rule that a counter
                // equal to the tutorial count means no career level won.
                view->SetEnabled(0);
            }
        }
    }
    // Both scales are reset before rebuilding, because LimitScale can only keep or lower the scale
    // it is given.
    levelCaptionScale_ = kCaptionScale;
    addressCaptionScale_ = kCaptionScale;
    BuildCaptions(kSkipCaptionLimit);
    return 0;
}

void MapMenuPanel::StepWalk(float dt) {
    // Example: at 2 pixels per 40 ms step, a 100-pixel segment takes 50 steps.
    walkDistance_ += kWalkStep * dt;
    D3DXVECTOR3 a = PointVector(walkTarget_ - 1);
    D3DXVECTOR3 b = PointVector(walkTarget_);
    D3DXVECTOR3 d = b - a;
    float length = Length(d);
    if (walkDistance_ < length) {
        pawnPosition_ = a + d * (walkDistance_ / length);
        return;
    }
    // At a segment's end the target moves on. Once it reaches the counter, the walk ends on the
    // last point and the salutes start.
    ++walkTarget_;
    if (walkTarget_ >= levelCounter_) {
        saluteTime_ = kSaluteTime;
        pawnPosition_ = b;
        // -1 means no walk is in progress, which Update and the closing branch check.
        walkTarget_ = -1;
        return;
    }
    // What is left over carries into the next segment.
    walkDistance_ -= length;
    a = PointVector(walkTarget_ - 1);
    b = PointVector(walkTarget_);
    d = b - a;
    length = Length(d);
    // Clamped, so a long step stops on the next point instead of passing it; the following update
    // moves on from there.
    if (walkDistance_ >= length) walkDistance_ = length;
    // A zero-length segment puts the pawn on its end point without dividing by zero.
    pawnPosition_ = length > 0.0f ? a + d * (walkDistance_ / length) : b;
}

void MapMenuPanel::SpawnSalute() {
    salutePhase_ = 0.0f;
    const float r = static_cast<float>(RandomFloat(kSaluteReach));
    const float a = static_cast<float>(RandomFloat(kTwoPi));
    // The salute lands at a random angle and a random radius of up to 150 pixels around the pawn.
    const D3DXVECTOR3 at = pawnPosition_ + D3DXVECTOR3(r * std::sin(a), r * std::cos(a), 0.0f);
    if (saluteCounter_ == 0) {
        if (SoundCueTable* cues = GetServices().cues)
            cues->PlayCue(kCueMapMenuSalute, at.x, at.y, at.z, -1, -1, 0);
    }
    // The counter cycles through 0, 1 and 2, so one sound goes with every three salutes.
    if (++saluteCounter_ >= kSalutesPerSound) saluteCounter_ = 0;
    const float size = static_cast<float>(RandomFloat(kSaluteSizeRange)) + kSaluteSizeMin;
    // Handed to AddEffect; Render draws it from effects_.
    auto* salute = new Effect(at.x, at.y, at.z, size, false);
    salute->sprite_ = GetServices().sprites.effectSalute01;
    salute->normalBlend_ = 0;
    salute->life_ = 0.0f;
    salute->lifeStep_ = static_cast<float>(RandomFloat(kSaluteLifeStepRange)) + kSaluteLifeStepMin;
    salute->TintAsSalute(kSaluteTintRange);
    AddEffect(salute);
}

void MapMenuPanel::StepSalutes(float dt) {
    if (saluteTime_ <= 0.0f) return;
    salutePhase_ += kSalutePhaseStep * dt;
    // SpawnSalute resets the phase to 0, dropping any overshoot past 1.
    if (salutePhase_ >= 1.0f) SpawnSalute();
    saluteTime_ -= kSaluteTimeStep * dt;
}

void MapMenuPanel::UpdateClouds(uint32_t now, IDirect3DDevice8* device) {
    size_t i = 0;
    // Erasing at i without advancing keeps the cloud that slides into slot i from being skipped.
    while (i < clouds_.size()) {
        MapDriftEffect* cloud = clouds_[i].get();
        // Each cloud gets the current opacity and the pawn's place before it moves, so its fade
        // follows the walking pawn and the screen's fade.
        cloud->SetPanelAlpha(alpha_);
        cloud->SetAnchor(pawnPosition_);
        cloud->Update(now, device);
        if (cloud->IsFinished())
            clouds_.erase(clouds_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

int32_t MapMenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    flarePhase_ += kFlareStep * dt;
    // Each time the flare phase wraps past 1, the flares take a new random rotation.
    if (flarePhase_ > 1.0f) {
        flarePhase_ -= 1.0f;
        flareAngle_ = static_cast<float>(RandomFloat(kTwoPi));
    }
    // Checked before the open-state step, so a map that is closing never walks further.
    if (state_ == kMenuClosing && walkTarget_ >= 0) {
        // An unfinished walk ends at once at the end of its segment.
        pawnPosition_ = PointVector(walkTarget_);
        walkTarget_ = -1;
    }
    if (state_ == kMenuOpen) {
        if (walkTarget_ >= 0) StepWalk(dt);
        StepSalutes(dt);
    }
    MenuPanel::Update(now, device);
    // The clouds update after the base class, then the list is refilled to the count.
    UpdateClouds(now, device);
    SpawnDriftEffect();
    return 0;
}

int32_t MapMenuPanel::DrawnPointCount() const {
    const GameData* data = Data();
    if (!data) return 0;
    // One point past the counter is drawn, capped by the map's point count plus one and by the
    // campaign's level count. Example: counter 3 with 20 points and 30 levels draws min(4, 21, 30)
    // = 4.
    return std::min(levelCounter_ + 1, std::min(data->GetMapPointCount() + 1, data->GetCampaignLevelCount()));
}

void MapMenuPanel::DrawPath(IDirect3DDevice8* device) const {
    const int32_t count = DrawnPointCount();
    for (int32_t i = 0; i + 1 < count; ++i) {
        // Band i joins the points read for i - 1 and i. It is drawn centred on the segment's
        // midpoint with a half-length of length / 2, rotated by MapSegmentAngle.
        const D3DXVECTOR3 a = PointVector(i - 1);
        const D3DXVECTOR3 d = PointVector(i) - a;
        const float length = Length(d);
        // Coinciding points get no band, which also keeps MapSegmentAngle from dividing by zero.
        if (length <= 0.0f) continue;
        DrawSpriteFrameRotated(device, 0, a.x + d.x / 2.0f, a.y + d.y / 2.0f, length / 2.0f,
                               kBandHalfThickness, MapSegmentAngle(d.x, d.y), GetServices().sprites.menuMap[kBandSprite], 0.0f,
                               255, 255, 255, 0, alpha_);
    }
    // The points are drawn after all the bands, so each sits over the ends of its bands.
    for (int32_t i = 0; i < count; ++i) {
        const D3DXVECTOR3 p = PointVector(i - 1);
        DrawSpriteFrame(device, 0, p.x - kPointHalf, p.y - kPointHalf, 2.0f * kPointHalf, 2.0f * kPointHalf,
                        GetServices().sprites.menuMap[kPointSprite], 0.0f, 255, 255, 255, alpha_, 0);
    }
}

void MapMenuPanel::DrawBoard(IDirect3DDevice8* device) const {
    FontManager* fonts = GetServices().fonts;
    if (!campaignComplete_) {
        DrawTexture(device, 0, 0.0f, kBoardY, kBoardW, kBoardH, TextureAt(GetServices().sprites.menuMapPanel02), 255, 255, 255,
                    alpha_, 0);
        if (!fonts) return;
        fonts->DrawTextUnrounded(kBoardFont, 0, kCaptionX, kLevelCaptionY, levelCaption_.c_str(),
                                 kBoardTextColour, alpha_, 1, 1, levelCaptionScale_);
        fonts->DrawTextUnrounded(kBoardFont, 0, kCaptionX, kAddressCaptionY, addressCaption_.c_str(),
                                 kBoardTextColour, alpha_, 1, 1, addressCaptionScale_);
        return;
    }
    DrawTexture(device, 0, 0.0f, kBoardY, kBoardW, kBoardH, TextureAt(GetServices().sprites.menuMapPanel03), 255, 255, 255,
                alpha_, 0);
    if (!fonts) return;
    // The line height is that of one W at the completion scale, and the block is centred
    // vertically in the box. Example: 3 lines of 20 pixels in the 105-pixel box start at (105 -
    // 60) / 2 + 479 = 501.5.
    const float h = TextHeight(kBoardFont, "W") * completionScale_;
    float y = (kCompleteBoxH - static_cast<float>(completionLines_.size()) * h) / 2.0f + kCompleteBoxY;
    for (const std::string& line : completionLines_) {
        // Each line is centred horizontally in the box from its own scaled width.
        const float x =
            (kCompleteBoxW - TextWidth(kBoardFont, line.c_str()) * completionScale_) / 2.0f + kCompleteBoxX;
        fonts->DrawTextUnrounded(kBoardFont, 0, x, y, line.c_str(), kBoardTextColour, alpha_, 0, 0,
                                 completionScale_);
        y += h;
    }
}

int32_t MapMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    // The background is drawn here, centred on centre_ plus offset_; a negative texture index
    // skips it.
    if (backgroundTexture_ >= 0) {
        DrawTexture(device, 0, centre_.x + offset_.x - width_ * 0.5f, centre_.y + offset_.y - height_ * 0.5f,
                    width_, height_, TextureAt(backgroundTexture_), 255, 255, 255, alpha_, 0);
    }
    DrawPath(device);
    DrawSpriteFrame(device, 0, pawnPosition_.x - kPawnHalf, pawnPosition_.y - kPawnHalf, 2.0f * kPawnHalf,
                    2.0f * kPawnHalf, GetServices().sprites.menuMap[kPawnSprite], 0.0f, 255, 255, 255, alpha_, 0);
    // The screen's opacity as a 0 to 255 colour value, passed to the additive flares.
    const int32_t c = std::clamp(static_cast<int32_t>(255.0f * alpha_), 0, 255);
    DrawSpriteFrameFitted(device, kEffectModeAdditive, pawnPosition_.x, pawnPosition_.y, kOuterFlareHalf,
                          flareAngle_, GetServices().sprites.flare02, flarePhase_, c, 0, 0, 0, alpha_);
    // The inner flare shares the outer's phase and is turned a quarter turn from it.
    DrawSpriteFrameFitted(device, kEffectModeAdditive, pawnPosition_.x, pawnPosition_.y, kInnerFlareHalf,
                          flareAngle_ - kPi / 2.0f, GetServices().sprites.flare02, flarePhase_, c, c, 0, 0, alpha_);
    // The draw order sets the layers: salutes over the pawn, clouds over them, then the board and
    // the GUI on top.
    for (const std::unique_ptr<Effect>& salute : effects_) salute->Draw(now, device);
    for (const std::unique_ptr<MapDriftEffect>& cloud : clouds_) cloud->Render(now, device);
    DrawBoard(device);
    for (size_t i = 0; i < guiPanels_.size(); ++i) {
        GuiControl* panel = PanelAt(i);
        if (!panel) continue;
        // Each panel takes the screen's opacity, so the buttons fade with the map.
        panel->SetOpacity(alpha_);
        panel->Render(now, device);
    }
    return 0;
}

// ---- Callbacks ----

int32_t OnMapBack(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* map = FindMenuScreen(kScreenMap)) map->Close(kActionMainMenu);
    return 0;
}

int32_t OnMapPlay(GuiControl* control, int32_t, int32_t, int32_t) {
    // Without a control the map is neither closed nor started.
    if (!control) return 0;
    MenuPanel* map = FindMenuScreen(kScreenMap);
    if (!map) return 0;
    map->Close(kActionStartLevel);
    g_freePlayMode = 0;
    g_reviewMode = 0;
    // A negative bonus makes the campaign start draw a new one.
    g_startMoneyBonus = -1.0f;
    g_game->StartLevel();
    return 0;
}

int32_t OnMapSkipTutorial(GuiControl*, int32_t, int32_t, int32_t) {
    // Pushes the skip-tutorial screen over the map; nothing happens when the map is not on the
    // stack.
    if (MenuPanel* map = FindMenuScreen(kScreenMap)) g_game->PushScreen(kScreenSkipTutorial, map);
    return 0;
}

int32_t OnMapViewLevels(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* map = FindMenuScreen(kScreenMap)) g_game->PushScreen(kScreenViewLevel, map);
    return 0;
}
