/*
 * Checks the level, free-play and view briefing screens and their row of character-type icons
 * against fixed pixel layouts on an 800-wide screen. The fixture starts a recording level whose
 * scenario is titled "Corner" and described "Busy". It also points the new-type sign at a 4 x 4
 * picture and restores the saved sprite id in TearDown. Each test calls OfferTypes before it
 * builds a screen, because a screen's width and height already reflect the offered types right
 * after construction. OpenNow puts a screen straight into the open state so mouse moves and
 * renders work without stepping the fade.
 */
#include "menus/briefing_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "game/character_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "level/level.h"
#include "menus/map_fixture.h"
#include "platform/window.h"

namespace map_test {
namespace {

class BriefingTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Levels come from the recording constructor, so StartLevel makes a Level whose scenario
        // the tests can retitle.
        SetLevelConstructor(shell_test::ConstructRecordingLevel);
        DeclareMapPanels();
        game_->StartLevel();
        level_ = dynamic_cast<Level*>(game_->GetLevel());
        ASSERT_NE(level_, nullptr);
        level_->GetScenario()->SetTitle("Corner");
        level_->GetScenario()->SetDescription("Busy");
        // The old sign id is kept so TearDown can put it back after this test swaps in its own
        // picture.
        savedSign_ = GetServices().sprites.menuNewSign01;
        World().AddPicture("menu_new_sign01.bmp", 4, 4);
        // The sign now resolves to the 4 x 4 picture, which lets the sign test find its quads by
        // texture through DrawnAt.
        GetServices().sprites.menuNewSign01 = World().textures.FindTexture("menu_new_sign01.bmp");
    }
    void TearDown() override {
        GetServices().sprites.menuNewSign01 = savedSign_;
        MapFixture::TearDown();
    }
    // n character types, every one offered; each icon a 50 x 46 picture whose texel (10, 10) is clear.
    void OfferTypes(int32_t n) {
        // Clearing first lets a case loop call this again and end with exactly n types.
        auto& types = scope_.data.GetCatalog().characterTypes_;
        types.clear();
        for (int32_t i = 0; i < n; ++i) {
            auto type = std::make_unique<CharacterType>();
            const std::string name = "type" + std::to_string(i) + "_menu.bmp";
            TextureImage image = SolidImage(50, 46, {10, 20, 30, 255}, true);
            // The hover test probes this clear texel to show that a transparent pixel inside the
            // hit box does not hover.
            SetImagePixel(image, 10, 10, {0, 0, 0, 0});
            World().device.images[name] = image;
            Texture* icon = World().AddMissingPicture(name);
            icon->Load();
            type->sprites_[CharacterType::kMenuSlot] = World().textures.FindTexture(name.c_str());
            // Both menu slots use one texture, so whichever slot the row draws, DrawnAt finds it
            // through the icon kept in icons_.
            type->sprites_[CharacterType::kMenuHSlot] = type->sprites_[CharacterType::kMenuSlot];
            type->minimumPace_ = 1.0f;
            type->maximumPace_ = 3.0f;
            icons_.push_back(icon);
            types.push_back(std::move(type));
        }
        // One availability entry per type, all 1, so every type appears in the row.
        level_->GetScenario()->characterAvailability_.assign(static_cast<size_t>(n), 1);
    }
    IDirect3DDevice8* Device() { return reinterpret_cast<IDirect3DDevice8*>(&device_); }
    // Top-left corners of the quads drawn with a texture.
    std::vector<std::pair<float, float>> DrawnAt(Texture* texture) {
        // Quads with no texture are skipped before the comparison, and the result keeps the order
        // of World().Quads(), so the sign test can list its two signs left to right.
        std::vector<std::pair<float, float>> out;
        for (const TexturedQuad& q : World().Quads())
            if (q.texture && q.texture == texture->GetD3DTexture())
                out.emplace_back(q.vertices[0].x + 0.5f, q.vertices[0].y + 0.5f);  // pixel centres
        return out;
    }
    // With the state open and alpha 1, a screen takes mouse moves and draws as fully shown without
    // any Update steps.
    static void OpenNow(MenuPanel& screen) {
        screen.Show();
        screen.SetState(kMenuOpen);
        screen.SetAlpha(1.0f);
    }

    Level* level_ = nullptr;
    // Icons in the order OfferTypes made them, indexed like the catalog's types.
    std::vector<Texture*> icons_;
    int32_t savedSign_ = -1;
    int device_ = 0;
};

// Expected row layout for n offered types: how many icons stand in the top row, that row's left x
// and the second row's, the width the row needs and the height it adds to a screen.
struct RowCase {
    int32_t n;
    int32_t firstCount;
    int32_t firstX, secondX;
    float width, extra;
};

TEST_F(BriefingTest, IconsStandInOneRowUpToEightElseInTwoCentredRows) {
    // With 9 types the top row holds 4. Its span is 3 x 53 + 50 = 209, and adding 10 gives the
    // width 219. (800 - 209) / 2 = 295.5 puts the first icon at x 296. The 5 icons below span 262,
    // and (800 - 262) / 2 = 269. A second row raises the extra height from 99 to 148.
    const RowCase cases[] = {
        {1, 1, 375, 0, 60, 99},      {8, 8, 190, 0, 431, 99},      {9, 4, 296, 269, 219, 148},
        {15, 7, 216, 190, 378, 148}, {20, 10, 137, 137, 537, 148},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.n);
        OfferTypes(c.n);
        CustomerTypeRow row;
        row.List(*level_->GetScenario());
        EXPECT_EQ(row.FirstRowCount(), c.firstCount);
        // The width follows the top row alone: with 15 types the wider second row of 8 is ignored,
        // and the width is 6 x 53 + 50 + 10 = 378.
        EXPECT_EQ(row.NeededWidth(), c.width);
        EXPECT_EQ(row.ExtraHeight(), c.extra);
        EXPECT_EQ(row.Place(0, 300).x, c.firstX);
        EXPECT_EQ(row.Place(0, 300).y, 300);
        if (c.n > 1) {
            // Icons stand 53 apart: a 50-wide icon and a gap of 3.
            EXPECT_EQ(row.Place(1, 300).x - row.Place(0, 300).x, 53);
        }
        if (c.n > 8) {
            EXPECT_EQ(row.Place(c.firstCount, 300).x, c.secondX);
            // The second row starts 49 below the first, the same 49 the extra height grows by.
            EXPECT_EQ(row.Place(c.firstCount, 300).y, 349);
            EXPECT_EQ(row.Place(c.n - 1, 300).x, c.secondX + 53 * (c.n - c.firstCount - 1));
        }
        StartLevelMenuPanel screen;
        // A screen is never narrower than 440, so only the 20-type row, 537 wide, widens it.
        EXPECT_EQ(screen.GetWidth(), std::max(440.0f, c.width));
        // For one row and no goals this is 215 + 55 + 99 = 369.
        EXPECT_EQ(screen.GetHeight(), 215.0f + 0.0f + 55.0f + c.extra) << "no goals: a goal block of 0";
    }
}

TEST_F(BriefingTest, NewSignsStandOverTheIconsOfNewTypes) {
    OfferTypes(3);
    level_->GetScenario()->newCharacterFlags_ = {0, 1};  // type 2 is past the list: new as well
    StartLevelMenuPanel screen;
    OpenNow(screen);
    // The flag list is shorter than the type list and is padded with 1, so the third type counts
    // as new.
    EXPECT_EQ(screen.GetTypeRow().NewFlags(), (std::vector<int32_t>{0, 1, 1}));
    // Clearing first leaves only this render's quads for DrawnAt.
    World().ClearQuads();
    ASSERT_EQ(screen.Render(0, Device()), 0);
    const int32_t top = screen.GetTypeRowTop();
    const int32_t x0 = 322;  // (800 - 156) / 2
    EXPECT_EQ(DrawnAt(icons_[1]), (std::vector<std::pair<float, float>>{{x0 + 53.0f, float(top)}}));
    Texture* sign = World().textures.GetTexture(GetServices().sprites.menuNewSign01);
    // Each sign sits 9 left of and 11 above its new icon's top-left corner. Icons 1 and 2 are at
    // x0 + 53 and x0 + 106, and icon 0, which is not new, gets none.
    EXPECT_EQ(DrawnAt(sign), (std::vector<std::pair<float, float>>{{x0 + 53 - 9.0f, top - 11.0f},
                                                                   {x0 + 106 - 9.0f, top - 11.0f}}));
}

TEST_F(BriefingTest, OnlyOpaqueIconPixelsInsideTheHitBoxTakeTheHover) {
    OfferTypes(2);
    StartLevelMenuPanel screen;
    OpenNow(screen);
    // Place gives the icon's top-left corner, so each case below is an offset into the second
    // icon.
    const IconPlace at = screen.GetTypeRow().Place(1, screen.GetTypeRowTop());
    struct HoverCase {
        int32_t dx, dy, hovered;
    };
    // The hit box is 50 x 44, from (0, 0) to (49, 43), two rows short of the 46-high picture. (10,
    // 10) lies inside it but is clear, so it hovers nothing (-1).
    const HoverCase cases[] = {{5, 5, 1},   {10, 10, -1}, {0, 0, 1},  {49, 43, 1},
                               {50, 5, -1}, {5, 44, -1},  {-1, 5, -1}};
    for (const HoverCase& c : cases) {
        screen.OnMouseMove(at.x + c.dx, at.y + c.dy, 0, 0);
        EXPECT_EQ(screen.GetHoveredType(), c.hovered) << c.dx << "," << c.dy;
    }
    // Once closing, the screen refuses mouse moves with E_FAIL.
    screen.SetState(kMenuClosing);
    EXPECT_EQ(screen.OnMouseMove(at.x, at.y, 0, 0), E_FAIL);
}

TEST_F(BriefingTest, TooltipsFadeInAndOutAndBothShowWhileCrossing) {
    OfferTypes(2);
    StartLevelMenuPanel screen;
    OpenNow(screen);
    const int32_t top = screen.GetTypeRowTop();
    const IconPlace first = screen.GetTypeRow().Place(0, top);
    const IconPlace second = screen.GetTypeRow().Place(1, top);
    // One Update before the hover, so the three steps that follow are the only steps in which the
    // first tooltip grows.
    uint32_t now = 1000;
    screen.Update(now, nullptr);
    screen.OnMouseMove(first.x + 1, first.y + 1, 0, 0);
    for (int i = 0; i < 3; ++i) screen.Update(now += 40, nullptr);
    // Fading in adds 0.14 alpha per 40 ms step: three steps give 0.42.
    EXPECT_NEAR(screen.GetTypeRow().TooltipAlpha()[0], 0.42f, 1e-5f);
    EXPECT_NEAR(screen.GetTypeRow().TooltipPhase()[0], 0.3f, 1e-5f) << "0.05 x the middle speed 2 per step";
    screen.OnMouseMove(second.x + 1, second.y + 1, 0, 0);
    screen.Update(now += 40, nullptr);
    // Fading out is faster, 0.2 a step: 0.42 falls to 0.22 while the second tooltip reaches 0.14
    // in the same step, so both are drawn.
    EXPECT_NEAR(screen.GetTypeRow().TooltipAlpha()[0], 0.22f, 1e-5f);
    EXPECT_NEAR(screen.GetTypeRow().TooltipAlpha()[1], 0.14f, 1e-5f);
    screen.Render(now, Device());
    const auto& entries = screen.GetTooltipEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The tooltip anchors at the icon's horizontal centre, 25 into the 50-wide icon, and 3 above
    // its top.
    EXPECT_EQ(entries[0]->x, first.x + 25);
    EXPECT_EQ(entries[0]->y, first.y - 3);
    EXPECT_EQ(entries[0]->titleFont, 0);
    EXPECT_EQ(entries[0]->bodyFont, 1);
    EXPECT_FLOAT_EQ(entries[0]->titleScale, 0.75f);
    EXPECT_FLOAT_EQ(entries[0]->bodyScale, 0.65f);
    const CharacterType* hovered = screen.GetDrawnHoveredType();
    EXPECT_EQ(hovered, scope_.data.GetCharacterType(1));
    // The hovered type's entry comes last, so it is drawn over the one still fading.
    const auto order = TooltipDrawOrder(entries, hovered);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1]->characterType, hovered) << "the hovered tooltip lies on top";
    // Two more steps take 0.22 down by 0.4, held at 0. After that the faded tooltip is not drawn,
    // and one entry is left.
    for (int i = 0; i < 2; ++i) screen.Update(now += 40, nullptr);
    EXPECT_EQ(screen.GetTypeRow().TooltipAlpha()[0], 0.0f);
    screen.Render(now, Device());
    EXPECT_EQ(screen.GetTooltipEntries().size(), 1u);
}

struct TitleCase {
    int32_t level;
    const char* title;
    const char* intro;
};

TEST_F(BriefingTest, CampaignTitleAndIntroductionFollowTheLevelIndex) {
    OfferTypes(3);
    // The level index picks the wording. Index 1 is the second tutorial, and indexes 3 and 4 are
    // career levels 1 and 2, so a career number is the index less 2. Only indexes 3 and 1 put a
    // leading word before the rest of the intro.
    const TitleCase cases[] = {{3, "Level 1: Street 3", "First Busy 0"},
                               {1, "Tutorial 2: Street 1", "Learn Busy 0"},
                               {4, "Level 2: Street 4", "Busy 0"}};
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before the screen is built, so each case gets a fresh screen that reads it.
        g_currentLevel = c.level;
        StartLevelMenuPanel screen;
        screen.Show();
        EXPECT_STREQ(Control("StartLevelMenuPanel01", "Label01")->GetText(), c.title);
        EXPECT_STREQ(Control("StartLevelMenuPanel01", "Label01_Shadow")->GetText(), c.title);
        std::string intro;
        // Intro lines are joined with single spaces, so the check does not depend on where the
        // text is split into lines.
        for (const std::string& line : screen.GetIntroLines()) intro += (intro.empty() ? "" : " ") + line;
        EXPECT_EQ(intro, c.intro);
        EXPECT_STREQ(Control("StartLevelMenuPanel01", "Label03")->GetText(), "Money: 0");
        // 215 + 55 + 99 high: the top at 115.5.
        EXPECT_EQ(screen.GetHeight(), 369.0f);
        // The title stands at the top 115.5 rounded to 116, with its shadow 2 lower; the money
        // line is 100 further down, at 216.
        EXPECT_EQ(Control("StartLevelMenuPanel01", "Label01")->GetY(), 116);
        EXPECT_EQ(Control("StartLevelMenuPanel01", "Label01_Shadow")->GetY(), 118);
        EXPECT_EQ(Control("StartLevelMenuPanel01", "Label03")->GetY(), 216);
        // From the goal top at 314, the icon row starts 60 lower and the button 61 below the row.
        EXPECT_EQ(screen.GetGoalTop(), 314);
        EXPECT_EQ(Control("StartLevelMenuPanel01", "LinePanel04")->IsVisible(), 1);
        EXPECT_EQ(screen.GetTypeRowTop(), 374);
        EXPECT_EQ(Control("StartLevelMenuPanel01", "Button01")->GetY(), 435);
        // Escape is bound to the close button, the same control the closing test clicks.
        EXPECT_EQ(screen.GetEscapeControl(), Control("StartLevelMenuPanel01", "Button01")->GetSerial());
    }
}

TEST(BriefingLines, TitlesAndMoneyLinesShrinkTo420Pixels) {
    // The title scale is min(1, 420 / width), so 840 pixels halve it.
    EXPECT_FLOAT_EQ(BriefingTitleScale(300), 1.0f);
    EXPECT_FLOAT_EQ(BriefingTitleScale(420), 1.0f);
    EXPECT_FLOAT_EQ(BriefingTitleScale(840), 0.5f);
    // The money line starts at 0.7 and shrinks only when 420 / width is smaller: 420 / 599 is just
    // over 0.7, while 420 / 700 is 0.6.
    EXPECT_FLOAT_EQ(BriefingMoneyScale(599), 0.7f);
    EXPECT_FLOAT_EQ(BriefingMoneyScale(650), 420.0f / 650.0f);
    EXPECT_FLOAT_EQ(BriefingMoneyScale(700), 0.6f);
}

TEST_F(BriefingTest, FreePlayBriefingShowsItsRowOnlyWithTypes) {
    for (int32_t n : {0, 3}) {
        SCOPED_TRACE(n);
        OfferTypes(n);
        StartFreePlayMenuPanel screen;
        screen.Show();
        EXPECT_EQ(screen.GetWidth(), 440.0f);
        // Without types, the row and its heading (LinePanel04, Label05) are hidden, and the height
        // drops by the row's 99, from 359 to 260.
        EXPECT_EQ(screen.GetHeight(), n ? 359.0f : 260.0f);
        EXPECT_EQ(Control("StartFreePlayMenuPanel01", "LinePanel04")->IsVisible(), n ? 1 : 0);
        EXPECT_EQ(Control("StartFreePlayMenuPanel01", "Label05")->IsVisible(), n ? 1 : 0);
        if (n) {
            EXPECT_EQ(screen.GetTypeRowTop(), 366);  // RoundNearest(120.5 + 270) - 25
        }
        EXPECT_STREQ(Control("StartFreePlayMenuPanel01", "Label01")->GetText(), "Shop Corner");
        EXPECT_STREQ(Control("StartFreePlayMenuPanel01", "Label03")->GetText(), "Cash 0");
        EXPECT_EQ(screen.GetIntroLines(), std::vector<std::string>{"Free play"});
    }
}

TEST_F(BriefingTest, ViewBriefingNamesTheCareerLevel) {
    // Index 5 is the third career level, so the view title reads View 3 followed by the scenario's
    // title.
    g_currentLevel = 5;
    StartViewLevelMenuPanel screen;
    screen.Show();
    EXPECT_STREQ(Control("StartViewLevelMenuPanel01", "Label01")->GetText(), "View 3: Corner");
    EXPECT_EQ(screen.GetIntroLines(), std::vector<std::string>{"About Busy"});
    EXPECT_EQ(screen.GetHeight(), 220.0f);
    // The top at 190: the title at RoundNearest(191).
    EXPECT_EQ(Control("StartViewLevelMenuPanel01", "Label01")->GetY(), 191);
    EXPECT_EQ(Control("StartViewLevelMenuPanel01", "Button01")->GetY(), 356);
}

TEST_F(BriefingTest, EachBriefingClosesByItsButtonOrEscape) {
    struct CloseCase {
        int32_t id;
        const char* panel;
    };
    const CloseCase cases[] = {{kScreenStartLevel, "StartLevelMenuPanel01"},
                               {kScreenStartFreePlay, "StartFreePlayMenuPanel01"},
                               {kScreenStartViewLevel, "StartViewLevelMenuPanel01"}};
    for (const CloseCase& c : cases) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.panel) + (escape ? " by Escape" : " by its button"));
            // Open pushes the screen and lets its fade-in finish, so the close starts from the
            // open state.
            ShellScreen* screen = Open(c.id);
            if (escape)
                game_->OnKeyDown(VK_ESCAPE);
            else
                Click(c.panel, "Button01");
            EXPECT_EQ(screen->GetState(), kMenuClosing);
            // Closing asks for no follow-up action, so stepping only fades the screen out and pops
            // it, leaving the stack empty within 20 steps.
            EXPECT_EQ(screen->GetNextAction(), 0);
            for (int i = 0; i < 20 && game_->GetScreenCount() > 0; ++i) Step();
            EXPECT_EQ(game_->GetScreenCount(), 0);
        }
    }
}

}  // namespace
}  // namespace map_test
