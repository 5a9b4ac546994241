/*
 * Builds the result screens shown when a level is won or a day ends, and the button callbacks that
 * leave them. The won screens hide their text labels in BuildResultText. Update then advances
 * revealTime_ and hands each of four half-second stages to RevealStage, which fades controls in
 * and, on the tick a stage starts, plays a salute and collects star positions that Update turns
 * into effects through AddStar. A key, character or mouse press while the screen is open jumps the
 * reveal to its end. The day-end screens share DayEndScreen, whose Setup reads the day's counts
 * from the running level and then calls the subclass's FillLabels. Both families draw the featured
 * customer in Render, using the positions in their ResultPanelLayout.
 */
#include "menus/result_screens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "level/effect.h"
#include "level/level.h"
#include "menus/front_end_host.h"

namespace {

// Panel width for every result screen; heights come from the layouts, less kFrameMargin.
constexpr float kResultWidth = 432.0f;
constexpr int32_t kFrameMargin = 10;
// Widest a title or score text may be drawn, in the units TextWidth returns; kScoreScale is the
// score label's scale while it fits, and kTitleFont is the font both are measured in.
constexpr float kTitleCap = 400.0f;
constexpr float kScoreScale = 0.7f;
constexpr int32_t kTitleFont = 3;
// The stars of a salute.
constexpr float kStarSize = 40.0f;
// Random additions to a star's size, starting life and life step; each star draws its own values
// through Rand.
constexpr float kStarSizeRange = 25.0f;
constexpr float kStarStartRange = 0.2f;
constexpr float kStarStep = 0.03f;
constexpr float kStarStepRange = 0.01f;
// The first three stars of a burst are given x positions one per third of the salute's width, so
// each third gets one.
constexpr int32_t kThirds = 3;

// Texts of the lost-day screens: the campaign's, the review's and free play's.
constexpr int32_t kTextLostDayTitle = 181;
constexpr int32_t kTextLostDayCounter = 182;
constexpr int32_t kTextLostDayServed = 183;
constexpr int32_t kTextLostDayGaveUp = 184;
constexpr int32_t kTextLostDayDaysLeft = 185;
constexpr int32_t kTextLostDayScore = 186;
constexpr int32_t kTextLostDayViewServed = 197;
constexpr int32_t kTextLostDayViewGaveUp = 198;
constexpr int32_t kTextLostDayViewMoney = 199;
constexpr int32_t kTextLostDayFreePlayServed = 213;
constexpr int32_t kTextLostDayFreePlayGaveUp = 214;
// The labels revealed by stages 1 to 3.
constexpr const char* kStageLabels[] = {nullptr, "Label03", "Label04", "Label10"};

// Narrows RandomFloat's result to float; every random offset in this file goes through it.
float Rand(float max) {
    return static_cast<float>(RandomFloat(max));
}

// Null when the front end has no player data, so callers test it before touching a profile.
PlayerProfile* CurrentPlayer() {
    PlayerData* players = FrontEndPlayers();
    return players ? players->GetCurrentPlayer() : nullptr;
}

// Returns 0 when the font service or the text is absent, and any centering arithmetic then works
// on a zero width.
float TextWidth(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts && text ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

// False for a null name; a plain substring test, so any child whose name contains the part
// matches.
bool Contains(const char* name, const char* part) {
    return name && std::string(name).find(part) != std::string::npos;
}

// Text `id` used as a format with the arguments, through the checked formatter; nothing when the text or
// the label is missing.
void FillLabel(GuiControl* panel, const char* name, int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = GetServiceText(id);
    GuiControl* label = panel ? panel->FindChild(name) : nullptr;
    if (!format || !label) return;
    label->SetText(FormatText(format, args).c_str());
}

// The scale that brings a width to the cap when it reaches it, else `scale`.
float CappedScale(float width, float cap, float scale) {
    // Example: a 500-wide text with cap 400 gets 400/500 = 0.8, and a 300-wide one keeps `scale`.
    // The width > 0 test keeps a zero width from dividing.
    return width >= cap && width > 0.0f ? cap / width : scale;
}

}  // namespace

// ---- Level won ----

WinLevelMenuPanel::WinLevelMenuPanel(int32_t id) : WinLevelMenuPanel(id, "WinLevelMenuPanel01", &g_winLevelLayout) {}

// The 500 height is provisional; BuildResultText replaces it with the layout's content height. The
// player's flags are set at construction, before Setup runs.
WinLevelMenuPanel::WinLevelMenuPanel(int32_t id, const char* panelName, const ResultPanelLayout* layout)
    : panelName_(panelName), layout_(layout) {
    framed_ = 1;
    dimmed_ = 1;
    screenId_ = id;
    opaque_ = 0;
    SetSize(kResultWidth, 500.0f);
    if (PlayerProfile* player = CurrentPlayer()) {
        player->advanceFlag_ = 1;   // the map walks the pawn on
        player->advanceFlag2_ = 1;  // a level has been won
    }
}

WinTutorialLevelMenuPanel::WinTutorialLevelMenuPanel()
    : WinLevelMenuPanel(kScreenWinTutorialLevel, "WinTutorialLevelMenuPanel01", &g_winTutorialLayout) {}

// The panel is attached first because BuildResultText reads it through FirstPanel; escape goes to
// its Button01 only when the panel exists.
int32_t WinLevelMenuPanel::Setup() {
    AttachPanel(panelName_);
    if (GuiControl* panel = FirstPanel()) SetEscapeTo(panel->FindChild("Button01"));
    return BuildResultText();
}

int32_t WinLevelMenuPanel::BuildResultText() {
    // The reveal is reset first, so a rebuilt screen starts its stages again even when it returns
    // early below.
    quoteAlpha_ = 0.0f;
    revealTime_ = 0.0f;
    GuiControl* panel = FirstPanel();
    if (!CurrentPlayer() || !panel) return 0;
    Level* level = RunningLevel();
    // The campaign shop is saved whenever a level is running, before the figures are read from it.
    if (level) level->SaveCampaignShop();
    height_ = static_cast<float>(layout_->contentHeight - kFrameMargin);
    customersServed_ = level ? level->GetCustomersServed() : 0;
    customersGaveUp_ = level ? level->GetCustomersGaveUp() : 0;
    // Every TextLabel child starts hidden; stage 0 fades them in together.
    for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
        GuiControl* child = panel->GetChild(i);
        if (child && Contains(child->GetName(), "TextLabel")) child->SetOpacity(0.0f);
    }
    // Label03 and Label04 take texts 141 and 142 with the served and gave-up counts, and stages 1
    // and 2 reveal them. A missing label or text skips the pair and leaves that label's opacity
    // unchanged.
    const std::pair<const char*, std::pair<int32_t, int32_t>> figures[] = {{"Label03", {141, customersServed_}},
                                                                          {"Label04", {142, customersGaveUp_}}};
    for (const auto& [name, figure] : figures) {
        GuiControl* label = panel->FindChild(name);
        if (!label || !GetServiceText(figure.first)) continue;
        label->SetOpacity(0.0f);
        FillLabel(panel, name, figure.first, {figure.second});
    }
    // The quote is chosen once per build; Label10 and the name label Label11 stay hidden until
    // stage 3.
    featured_.ChooseQuote();
    if (GuiControl* heading = panel->FindChild("Label10")) heading->SetOpacity(0.0f);
    if (GuiControl* name = panel->FindChild("Label11")) {
        name->SetOpacity(0.0f);
        FeaturedCustomer::FillNameLabel(name);
    }
    return 0;
}

int32_t WinLevelMenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    // dt is taken before the base Update runs; prev keeps the time from before this tick so
    // RevealStage can tell which stages start now.
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    MenuPanel::Update(now, device);
    const float prev = revealTime_;
    if (state_ == kMenuOpen) {
        // At dt 1 the time grows by 0.04 a tick, so each 0.5 stage takes 12.5 ticks. Closing jumps
        // to kRevealDone, past every stage, and shows the quote fully.
        revealTime_ += kRevealPerStep * dt;
    } else if (state_ == kMenuClosing) {
        revealTime_ = kRevealDone;
        quoteAlpha_ = 1.0f;
    }
    GuiControl* panel = FirstPanel();
    if (!panel) return 0;
    std::vector<D3DXVECTOR3> stars;
    stars.reserve(10);
    // Stage k starts at 0.5·k and opens once revealTime_ passes it; f climbs from 0 to 1 over the
    // stage. Example: time 0.6 gives stage 1 f = (0.6 − 0.5) / 0.5 = 0.2, and the stage begins on
    // this tick if prev was at most 0.5. A jump to kRevealDone begins every stage not yet started
    // in a single tick.
    for (int32_t k = 0; k < kStageCount; ++k) {
        const float s = kStageLength * static_cast<float>(k);
        if (revealTime_ <= s) continue;
        const float f = std::min(1.0f, (revealTime_ - s) / kStageLength);
        RevealStage(panel, k, f, prev <= s, &stars);
    }
    // Star positions from all stages are gathered first and become effects only while open; in the
    // closing jump the salutes still play but no stars appear.
    if (state_ == kMenuOpen)
        for (const D3DXVECTOR3& at : stars) AddStar(at);
    return 0;
}

void WinLevelMenuPanel::RevealStage(GuiControl* panel, int32_t stage, float f, bool begins,
                                    std::vector<D3DXVECTOR3>* stars) {
    SoundCueTable* cues = GetServices().cues;
    // Stage 0 fades every TextLabel child and takes the min and max of their edges as one box for
    // the salute.
    if (stage == 0) {
        float left = 800.0f, top = 600.0f, right = 0.0f, bottom = 0.0f;
        for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
            GuiControl* child = panel->GetChild(i);
            if (!child || !Contains(child->GetName(), "TextLabel")) continue;
            child->SetOpacity(f);
            left = std::min(left, static_cast<float>(child->GetX()));
            top = std::min(top, static_cast<float>(child->GetY()));
            right = std::max(right, static_cast<float>(child->GetX() + child->GetWidth()));
            bottom = std::max(bottom, static_cast<float>(child->GetY() + child->GetHeight()));
        }
        // Opacity follows f on every tick, but the salute and stars come only on the tick the
        // stage begins.
        if (!begins) return;
        const float bw = right - left, bh = bottom - top;
        if (cues) cues->PlayCue(kCueWinLevelMenuSalute, left + bw / 2.0f, top + bh / 2.0f, 0.0f, -1, -1, 0);
        const float c = bw / kThirds;
        // Fourteen stars land in the box; the first three replace x with a spot a quarter into
        // third i. Example: bw 300 gives c 100, and star 1 sits at left + 125 plus Rand(50).
        for (int32_t i = 0; i < kFirstStageStars; ++i) {
            float x = left + Rand(bw);
            const float y = top + Rand(bh);
            if (i < kThirds) x = left + static_cast<float>(i) * c + c / 4.0f + Rand(c / 2.0f);
            stars->emplace_back(x, y, 0.0f);
        }
        return;
    }
    // The last stage also brings in the quote and the name label, at the same level as its
    // heading.
    if (stage == kStageCount - 1) {
        quoteAlpha_ = f;
        if (GuiControl* name = panel->FindChild("Label11")) name->SetOpacity(f);
    }
    // Stages 1 to 3 map to Label03, Label04 and Label10; entry 0 of kStageLabels is null and is
    // not reached, since stage 0 returns above.
    GuiControl* label = panel->FindChild(kStageLabels[stage]);
    if (!label) return;
    label->SetOpacity(f);
    if (!begins) return;
    // The salute is placed on the drawn text, centered in the label, not on the label box.
    // Example: a label at x 100, 300 wide, with tw 200 gives tx 150, and the sound plays at x 250.
    const float tw = TextWidth(label->GetFontIndex(), label->GetText()) * label->GetBaseTextScale();
    const float tx = static_cast<float>(label->GetX()) + (static_cast<float>(label->GetWidth()) - tw) / 2.0f;
    const float ly = static_cast<float>(label->GetY());
    const float lh = static_cast<float>(label->GetHeight());
    if (cues) cues->PlayCue(kCueWinLevelMenuSalute, tx + tw / 2.0f, ly + lh / 2.0f, 0.0f, -1, -1, 0);
    const float c = tw / kThirds;
    // Seven stars over the text's span, the first three one per third as in stage 0.
    for (int32_t i = 0; i < kLabelStageStars; ++i) {
        float x = tx + Rand(tw);
        const float y = ly + Rand(lh);
        if (i < kThirds) x = tx + static_cast<float>(i) * c + c / 4.0f + Rand(c / 2.0f);
        stars->emplace_back(x, y, 0.0f);
    }
}

void WinLevelMenuPanel::AddStar(const D3DXVECTOR3& at) {
    // Size is 40 plus Rand(25); the random starting life staggers the stars of one burst, and each
    // advances life at its own step.
    auto* star = new Effect(at.x, at.y, 0.0f, kStarSize + Rand(kStarSizeRange), false);
    star->sprite_ = GetServices().sprites.effectStar01;
    star->normalBlend_ = 0;
    star->red_ = star->green_ = star->blue_ = 1.0f;
    star->life_ = Rand(kStarStartRange);
    star->lifeStep_ = kStarStep + Rand(kStarStepRange);
    AddEffect(star);
}

int32_t WinLevelMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Render(now, device);
    // Nothing of the featured customer is drawn until stage 3 raises quoteAlpha_; it is then drawn
    // at the panel's alpha_ times the quote level.
    if (quoteAlpha_ <= 0.0f) return 0;
    featured_.Draw(device, *layout_, alpha_ * quoteAlpha_);
    return 0;
}

// Only an open screen can be completed; the next Update then begins every remaining stage at once,
// with their salutes and stars.
bool WinLevelMenuPanel::CompleteReveal() {
    if (state_ != kMenuOpen) return false;
    revealTime_ = kRevealDone;
    quoteAlpha_ = 1.0f;
    return true;
}

int32_t WinLevelMenuPanel::OnKeyDown(uint16_t key) {
    // While the screen is open the input both completes the reveal and goes on to the base
    // handler; while it is opening or closing the input is refused with E_FAIL. OnChar and
    // OnMouseDown follow the same rule.
    return CompleteReveal() ? MenuPanel::OnKeyDown(key) : E_FAIL;
}

int32_t WinLevelMenuPanel::OnChar(uint8_t character) {
    return CompleteReveal() ? MenuPanel::OnChar(character) : E_FAIL;
}

int32_t WinLevelMenuPanel::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    return CompleteReveal() ? MenuPanel::OnMouseDown(x, y, button) : E_FAIL;
}

namespace {

// The continue of a won level: the level done, the counter on, the settings saved; to the map, or to the
// campaign-won screen once the last level is done.
void ContinueAfterWin(MenuPanel* screen) {
    if (!screen) return;
    // Without a running level nothing is recorded or saved, but the screen still closes.
    if (RunningLevel()) {
        if (PlayerProfile* player = CurrentPlayer()) player->RecordWin();
        SaveFrontEndSettings();
    }
    screen->Close(kActionMap);
    // Close sets the map action first. When SyncLevelLists reports true, advanceFlag_ is cleared
    // and SetNextAction replaces that action with the campaign-won screen.
    PlayerProfile* player = CurrentPlayer();
    if (player && player->SyncLevelLists()) {
        player->advanceFlag_ = 0;
        screen->SetNextAction(kActionWinGame);
    }
}

}  // namespace

void RecordWinBeforeClosing() {
    // The screen's continue records the win: one still open, not closing after its continue, holds a win
    // the game would forget when it closes on it.
    for (int32_t id : {kScreenWinLevel, kScreenWinLevelLast, kScreenWinTutorialLevel}) {
        const MenuPanel* screen = FindMenuScreen(id);
        // The first of the three screens found in a state other than closing, with a level
        // running, records the win. At most one win is recorded, and nothing is saved here.
        if (!screen || screen->GetState() == kMenuClosing || !RunningLevel()) continue;
        if (PlayerProfile* player = CurrentPlayer()) player->RecordWin();
        return;
    }
}

int32_t OnWinLevelContinue(GuiControl*, int32_t, int32_t, int32_t) {
    // One callback serves both won screens: the ordinary one first, else the last-level one.
    MenuPanel* screen = FindMenuScreen(kScreenWinLevel);
    ContinueAfterWin(screen ? screen : FindMenuScreen(kScreenWinLevelLast));
    return 0;
}

int32_t OnWinTutorialLevelContinue(GuiControl*, int32_t, int32_t, int32_t) {
    ContinueAfterWin(FindMenuScreen(kScreenWinTutorialLevel));
    return 0;
}

int32_t OnWinLevelToMap(GuiControl*, int32_t, int32_t, int32_t) {
    // Closes only the ordinary won screen. Settings are saved even when that screen is not found,
    // and no win is recorded here.
    if (MenuPanel* screen = FindMenuScreen(kScreenWinLevel)) screen->Close(kActionMap);
    SaveFrontEndSettings();
    return 0;
}

int32_t OnWinLevelToFreePlay(GuiControl*, int32_t, int32_t, int32_t) {
    // The last-level screen's route to free play; it saves the settings as the map route does.
    if (MenuPanel* screen = FindMenuScreen(kScreenWinLevelLast)) screen->Close(kActionFreePlayMenu);
    SaveFrontEndSettings();
    return 0;
}

// ---- Day end ----

DayEndScreen::DayEndScreen(int32_t id, const char* panelName, const ResultPanelLayout* layout)
    : panelName_(panelName), layout_(layout) {
    framed_ = 1;
    dimmed_ = 1;
    screenId_ = id;
    opaque_ = 0;
    // layout must be non-null, because its content height less the 10 margin sizes the screen at
    // once: a content height of 310 gives 300.
    SetSize(kResultWidth, static_cast<float>(layout->contentHeight - kFrameMargin));
}

int32_t DayEndScreen::Setup() {
    GuiControl* panel = AttachPanel(panelName_);
    if (!panel) return 0;
    // Without a running level the counts keep their earlier values, which are 0 on a new screen.
    if (const Level* level = RunningLevel()) {
        customersServed_ = level->GetCustomersServed();
        customersGaveUp_ = level->GetCustomersGaveUp();
    }
    // FillLabels runs after the counts are read, since each subclass prints them.
    FillLabels(panel);
    featured_.ChooseQuote();
    SetEscapeTo(panel->FindChild("Button01"));
    FeaturedCustomer::FillNameLabel(panel->FindChild("Label11"));
    return 0;
}

int32_t DayEndScreen::Render(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Render(now, device);
    // Unlike the won screens, the customer is drawn from the start, at the panel's own alpha.
    featured_.Draw(device, *layout_, alpha_);
    return 0;
}

int32_t ScorePercent(int32_t score, int32_t target) {
    if (target <= 0) return 0;
    // Example: 1500 of 2000 gives 75. The product is taken in 64 bits so a large score times 100
    // does not wrap, and the division truncates toward zero.
    return static_cast<int32_t>(static_cast<int64_t>(score) * 100 / target);
}

LostDayMenuPanel::LostDayMenuPanel() : DayEndScreen(kScreenLostDay, "LostDayMenuPanel01", &g_lostDayLayout) {}

void LostDayMenuPanel::FillLabels(GuiControl* panel) {
    if (const Level* level = RunningLevel()) {
        // Score, target and day come from the running level, and the day is the 0-based index plus
        // one. Without a level the day is 1 and score and target keep their values.
        score_ = static_cast<int32_t>(level->GetShownScore());
        scoreTarget_ = level->GetScoreTarget();
        dayNumber_ = level->GetDayIndex() + 1;
    } else {
        dayNumber_ = 1;
    }
    // Example: day index 2 shows day 3, with 7 − 3 = 4 days left.
    daysLeft_ = kDaysInLevel - dayNumber_;
    // The shadow and main titles get the same text and scale, measured in font 3 and shrunk only
    // past 400: a 480-wide title gets 0.833.
    for (const char* name : {"Label01_Shadow", "Label01"}) {
        FillLabel(panel, name, kTextLostDayTitle, {dayNumber_});
        if (GuiControl* title = GetServiceText(kTextLostDayTitle) ? panel->FindChild(name) : nullptr)
            title->SetTextScale(CappedScale(TextWidth(kTitleFont, title->GetText()), kTitleCap, 1.0f));
    }
    // The counter uses the first string of text 182's list, not GetServiceText; a missing or empty
    // list leaves the label untouched.
    const std::vector<std::string>* counter =
        GetServices().texts ? GetServices().texts->GetTextStrings(kTextLostDayCounter) : nullptr;
    GuiControl* dayCounter = panel->FindChild("TextLabelDayCounter");
    if (counter && !counter->empty() && dayCounter) {
        dayCounter->SetText(FormatText((*counter)[0].c_str(), {dayNumber_}).c_str());
        const int32_t t = static_cast<int32_t>(TextWidth(dayCounter->GetFontIndex(), dayCounter->GetText()) *
                                               dayCounter->GetBaseTextScale());
        // Centers the counter on the width held in the clock service: with a width of 800 and text
        // 200 wide, x is 300.
        dayCounter->SetX((GetServices().clock.width - t) / 2);
    }
    FillLabel(panel, "Label03", kTextLostDayServed, {customersServed_});
    FillLabel(panel, "Label04", kTextLostDayGaveUp, {customersGaveUp_});
    FillLabel(panel, "Label05", kTextLostDayDaysLeft, {daysLeft_});
    // Label06 takes the whole percent and the target, for example 75 and 2000.
    FillLabel(panel, "Label06", kTextLostDayScore, {ScorePercent(score_, scoreTarget_), scoreTarget_});
    if (GuiControl* score = GetServiceText(kTextLostDayScore) ? panel->FindChild("Label06") : nullptr) {
        const float w = TextWidth(kTitleFont, score->GetText());
        // Unlike CappedScale, the test uses the width at 0.7: a 600-wide text would be 420 wide,
        // past 400, so its scale becomes 400/600 ≈ 0.667.
        score->SetTextScale(w * kScoreScale >= kTitleCap ? kTitleCap / w : kScoreScale);
    }
}

LostDayViewMenuPanel::LostDayViewMenuPanel()
    : DayEndScreen(kScreenLostDayView, "LostDayViewMenuPanel01", &g_lostDayViewLayout) {}

void LostDayViewMenuPanel::FillLabels(GuiControl* panel) {
    // Without a running level the money keeps its earlier value, which is 0 on a new screen.
    if (const Level* level = RunningLevel()) money_ = static_cast<int32_t>(level->GetMoney());
    FillLabel(panel, "Label03", kTextLostDayViewServed, {customersServed_});
    FillLabel(panel, "Label04", kTextLostDayViewGaveUp, {customersGaveUp_});
    FillLabel(panel, "Label05", kTextLostDayViewMoney, {money_});
}

LostDayFreePlayMenuPanel::LostDayFreePlayMenuPanel()
    : DayEndScreen(kScreenLostDayFreePlay, "LostDayFreePlayMenuPanel01", &g_lostDayFreePlayLayout) {}

void LostDayFreePlayMenuPanel::FillLabels(GuiControl* panel) {
    FillLabel(panel, "Label03", kTextLostDayFreePlayServed, {customersServed_});
    FillLabel(panel, "Label04", kTextLostDayFreePlayGaveUp, {customersGaveUp_});
}

namespace {

// Continue: the screen fades out while the next day starts.
void StartNextDay(int32_t id) {
    MenuPanel* screen = FindMenuScreen(id);
    if (!screen) return;
    // The state moves straight to closing, with no next action passed as Close takes one, and the
    // running level starts its next day under the fading screen.
    screen->SetState(kMenuClosing);
    if (Level* level = RunningLevel()) level->NewDay();
}

}  // namespace

int32_t OnLostDayViewContinue(GuiControl*, int32_t, int32_t, int32_t) {
    StartNextDay(kScreenLostDayView);
    return 0;
}

int32_t OnLostDayViewToMap(GuiControl*, int32_t, int32_t, int32_t) {
    // Closes to the map without saving settings, unlike the won screens' map route.
    if (MenuPanel* screen = FindMenuScreen(kScreenLostDayView)) screen->Close(kActionMap);
    return 0;
}

int32_t OnLostDayFreePlayContinue(GuiControl*, int32_t, int32_t, int32_t) {
    StartNextDay(kScreenLostDayFreePlay);
    return 0;
}

int32_t OnLostDayFreePlayToMenu(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* screen = FindMenuScreen(kScreenLostDayFreePlay);
    if (!screen) return 0;
    // The free-play screen deletes the level as it opens: the shop is kept first, as the in-game menu's
    // exits keep it.
    if (Level* level = RunningLevel()) level->SaveFreePlayShop();
    screen->Close(kActionFreePlayMenu);
    return 0;
}

int32_t OnLostDayContinue(GuiControl*, int32_t, int32_t, int32_t) {
    StartNextDay(kScreenLostDay);
    return 0;
}

int32_t OnLostDayToMap(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* screen = FindMenuScreen(kScreenLostDay)) screen->Close(kActionMap);
    return 0;
}

int32_t OnLostDayRestart(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* screen = FindMenuScreen(kScreenLostDay);
    if (!screen) return 0;
    if (Level* level = RunningLevel()) {
        // Both mode flags are cleared before Start, so the restarted level runs with them off; the
        // screen closes even when no level is running.
        g_freePlayMode = 0;
        g_reviewMode = 0;
        level->Start();
    }
    screen->SetState(kMenuClosing);
    return 0;
}
