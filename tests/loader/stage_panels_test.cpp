/*
 * Tests the declarations of stage four, stage five and the two loading panels. They check the
 * order of top-level panels against the stage tables, which panels enter the preload list, the
 * state pairs recorded, where the reload panel places its letters, and how logos from
 * logo_desc.dat are attached. Each test builds a ControlDeclaration whose loading texture chooses
 * between the loading picture and the logo list. LogoFile writes that logo list in memory, and
 * TearDown returns the panel index and serial globals to -1 so that no test sees another test's
 * values.
 */
#include "loader/panels/stage_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_panel_ids.h"
#include "gui/gui_panel.h"
#include "loader/loading_panels.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/loading_panel_declarations.h"
#include "loader/declaration_fixture.h"
#include "platform/byte_io.h"

namespace {

using services_test::GlyphWidth;

// Writes the logo list as 32-bit integers: the count, then for each logo its name length, the
// name's bytes, x and y. An empty name writes a length of 0 and no bytes.
std::vector<uint8_t> LogoFile(const std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>>& logos) {
    ByteWriter w;
    w.I32(static_cast<int32_t>(logos.size()));
    for (const auto& [name, at] : logos) {
        w.I32(static_cast<int32_t>(name.size()));
        for (char c : name) w.U8(static_cast<uint8_t>(c));
        w.I32(at.first);
        w.I32(at.second);
    }
    return w.Bytes();
}

class StagePanelsTest : public services_test::DeclarationFixture {
protected:
    void TearDown() override {
        // These globals are set by the declarations and persist between tests, so each is reset to
        // -1 before the base fixture tears down.
        for (int32_t* global : {&g_gamePanel02Index, &g_gamePanel01Index, &g_tutorButton01Serial,
                                &g_tutorButton03Serial, &g_tutorPanel01Serial, &g_tutorPanel01Button01Serial})
            *global = -1;
        DeclarationFixture::TearDown();
    }
    // As the tests show, a loading texture of 5 gives the reload panel loading.jpg and leaves the
    // logo list unread, while -1 gives back01.jpg and reads logo_desc.dat.
    ControlDeclaration MakeDeclaration(int32_t loadingTexture) {
        ControlDeclaration d;
        d.SetLoadingTexture(loadingTexture);
        return d;
    }
    // preload_ holds top-level indices, so the names come back in preload order.
    std::vector<std::string> PreloadNames() const {
        std::vector<std::string> names;
        for (int32_t i : preload_) names.push_back(gui_.GetTopLevel(i)->GetName());
        return names;
    }
};

TEST_F(StagePanelsTest, StageFourDeclaresItsPanelsInTableOrderAndPreloadsAllButTheReloadPanel) {
    // Text 7 is the loading text; its 12 letters become the reload panel's letter labels.
    SetTexts({{7, "abcdefghijkl"}});
    ControlDeclaration d = MakeDeclaration(5);
    DeclareStage4Panels(d);

    // Every entry is declared: a menu panel without its controls yet is declared bare.
    std::vector<std::string> declared, preloaded;
    for (const StagePanel& p : Stage4Panels()) {
        // Entries not marked for declaration are skipped unless they are registered for preload;
        // only the reloading-state entry stays out of the preload list.
        if (!p.declare && p.registration != PanelRegistration::kPreload) continue;
        declared.push_back(p.name);
        if (p.registration != PanelRegistration::kReloadingState) preloaded.push_back(p.name);
    }
    ASSERT_EQ(Stage4Panels().size(), 18u);
    EXPECT_EQ(TopLevelNames(), declared);
    EXPECT_EQ(declared.front(), "LoadingPanel02");
    EXPECT_EQ(declared.back(), "GamePanel01");
    EXPECT_EQ(PreloadNames(), preloaded);
    EXPECT_EQ(preloaded.front(), "AfterLoadingPanel01");
    const int32_t last = gui_.GetTopLevelCount() - 1;
    // The first state pair belongs to the reload panel at index 0, and the other two belong to the
    // last two top-level panels.
    EXPECT_EQ(States(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {6, last - 1}, {6, last}}));
    // Starts at 1 because the reload panel at index 0 is visible and uses its own picture.
    for (int32_t i = 1; i < gui_.GetTopLevelCount(); ++i) {
        EXPECT_EQ(gui_.GetTopLevel(i)->IsVisible(), 0) << TopLevelNames()[static_cast<size_t>(i)];
        EXPECT_STREQ(gui_.GetTopLevel(i)->GetImageName(), "blank.bmp");
    }
    EXPECT_TRUE(files_.reads.empty()) << "with loading.jpg the logo list is not opened";
}

// Stage five does not depend on the loading texture, and every one of its panels is preloaded in
// declaration order.
TEST_F(StagePanelsTest, StageFiveDeclaresItsElevenPanelsInOrder) {
    ControlDeclaration d = MakeDeclaration(-1);
    DeclareStage5Panels(d);
    const std::vector<std::string> expected = {
        "StartNewFreeShopMenuPanel01", "ExitGameMenuPanel01",        "LostDayMenuPanel01",
        "LostDayFreePlayMenuPanel01",  "LostDayViewMenuPanel01",     "WinLevelMenuPanel01",
        "WinTutorialLevelMenuPanel01", "SkipTutorialLevelMenuPanel01", "LostLevelMenuPanel01",
        "InfoMenuPanel01",             "EndLevelMenuPanel01"};
    EXPECT_EQ(TopLevelNames(), expected);
    EXPECT_EQ(PreloadNames(), expected);
}

TEST_F(StagePanelsTest, ReloadPanelHoldsShadowsThenUnlitLitPairsInTheOrderTheReloaderLights) {
    SetTexts({{7, "abcdefghijkl"}});
    ControlDeclaration d = MakeDeclaration(5);
    GuiPanel* panel = DeclareLoadingPanel02(d);
    EXPECT_STREQ(panel->GetImageName(), "loading.jpg");
    EXPECT_EQ(panel->IsVisible(), 1);
    EXPECT_TRUE(preload_.empty());
    EXPECT_EQ(States(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));

    // One letter for each character of "abcdefghijkl".
    const int32_t n = 12;
    // Three labels per letter: a shadow, an unlit copy and a lit copy, found through the child
    // index helpers.
    ASSERT_EQ(panel->GetChildCount(), 3 * n);
    // Widths 10..21 sum to 186: the row starts at (800 - 186) / 2 = 307.
    int32_t x = 307;
    for (int32_t i = 0; i < n; ++i) {
        const char letter = static_cast<char>('a' + i);
        // The letter's glyph width is used for both its width and its height.
        const int32_t w = GlyphWidth(letter);
        GuiControl* shadow = panel->GetChild(ShadowLetterChild(i));
        GuiControl* unlit = panel->GetChild(UnlitLetterChild(n, i));
        GuiControl* lit = panel->GetChild(LitLetterChild(n, i));
        // Shadows sit 2 right and 2 down from the letters (552 against 550) at opacity 0.4. Letter
        // 'c', for example, is at 307 + 10 + 11 = 328 and its shadow at 330.
        EXPECT_EQ(shadow->GetX(), x + 2) << i;
        EXPECT_EQ(shadow->GetY(), 552);
        EXPECT_FLOAT_EQ(shadow->GetOpacity(), 0.4f);
        EXPECT_EQ(shadow->IsVisible(), 1);
        for (GuiControl* l : {shadow, unlit, lit}) {
            EXPECT_STREQ(l->GetName(), "LLabel");
            EXPECT_EQ(std::string(l->GetText()), std::string(1, letter));
            EXPECT_EQ(l->GetWidth(), w);
            EXPECT_EQ(l->GetHeight(), w);
            EXPECT_FLOAT_EQ(l->GetTextScale(), 1.0f);
        }
        for (GuiControl* l : {unlit, lit}) {
            EXPECT_EQ(l->GetX(), x) << i;
            EXPECT_EQ(l->GetY(), 550);
        }
        // Unlit letters start hidden, lit ones visible; the reloader's first step sets both.
        EXPECT_EQ(unlit->IsVisible(), 0);
        EXPECT_EQ(lit->IsVisible(), 1);
        x += w;
    }
}

TEST_F(StagePanelsTest, WithoutLoadingPictureBothPanelsGetEveryLogoAndEachPictureRegistersOnce) {
    // Two letters give six letter labels, so the logos start at child 6 of the reload panel.
    SetTexts({{7, "ab"}});
    const int32_t old = textures_.AddTexture("old.png", {});
    // old.png is already registered, new.png is not, and the third logo has an empty name.
    files_.files["logo_desc.dat"] = LogoFile({{"old.png", {10, 20}}, {"new.png", {30, 40}}, {"", {50, 60}}});
    ControlDeclaration d = MakeDeclaration(-1);
    GuiPanel* reload = DeclareLoadingPanel02(d);
    GuiPanel* after = DeclareAfterLoadingPanel01(d);
    EXPECT_STREQ(reload->GetImageName(), "back01.jpg");
    // Each panel reads the logo list itself, so the file is read twice.
    EXPECT_EQ(files_.reads, (std::vector<std::string>{"logo_desc.dat", "logo_desc.dat"}));
    EXPECT_EQ(textures_.FindTexture("old.png"), old);
    // old.png keeps its texture, new.png is added once although both panels use it, and the empty
    // name registers nothing, leaving two textures.
    EXPECT_EQ(textures_.GetCount(), 2);
    EXPECT_GE(textures_.FindTexture("new.png"), 0);
    // Only the after-loading panel is preloaded, and it starts hidden.
    EXPECT_EQ(PreloadNames(), std::vector<std::string>{"AfterLoadingPanel01"});
    EXPECT_EQ(after->IsVisible(), 0);

    ASSERT_EQ(reload->GetChildCount(), 6 + 3);
    ASSERT_EQ(after->GetChildCount(), 3);
    const struct {
        const char* image;
        int32_t x;
        int32_t y;
    } logos[] = {{"old.png", 10, 20}, {"new.png", 30, 40}, {nullptr, 50, 60}};
    for (int32_t i = 0; i < 3; ++i) {
        for (GuiControl* logo : {reload->GetChild(6 + i), after->GetChild(i)}) {
            EXPECT_STREQ(logo->GetName(), "LogoPanel");
            EXPECT_EQ(logo->GetX(), logos[i].x);
            EXPECT_EQ(logo->GetY(), logos[i].y);
            if (logos[i].image) {
                EXPECT_STREQ(logo->GetImageName(), logos[i].image);
            } else {
                // A logo with an empty name is still placed, but it has no image.
                EXPECT_EQ(logo->GetImageName(), nullptr);
            }
        }
    }
}

// With no texts and no logo_desc.dat, both panels are still declared in order but have no
// children.
TEST_F(StagePanelsTest, MissingLogoFileAndMissingLoadingTextDeclareThePanelsBare) {
    ControlDeclaration d = MakeDeclaration(-1);
    GuiPanel* reload = DeclareLoadingPanel02(d);
    GuiPanel* after = DeclareAfterLoadingPanel01(d);
    EXPECT_EQ(reload->GetChildCount(), 0);
    EXPECT_EQ(after->GetChildCount(), 0);
    EXPECT_EQ(TopLevelNames(), (std::vector<std::string>{"LoadingPanel02", "AfterLoadingPanel01"}));
}

}  // namespace
