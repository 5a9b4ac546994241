/*
 * Checks the layout that DeclareMapPanels gives the map and briefing panels. Each panel's children
 * must stand in the order and number its child enum's kCount names. Fitted widths, text scales and
 * positions follow from the texts set through World().SetTexts, which every sizing test calls
 * before declaring. Texts measure 10 pixels a glyph, so the worked numbers below count glyphs
 * times ten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/map_fixture.h"

namespace map_test {
namespace {

using MapPanelsTest = MapFixture;

// One panel's expected children: the name looked up, the count its enum gives, and the child names
// in index order. children must hold at least count names, because the loop indexes it up to count
// without checking its size.
struct PanelOrder {
    const char* panel;
    int32_t count;
    std::vector<const char*> children;
};

TEST_F(MapPanelsTest, ChildrenStandInTheOrderTheirEnumsName) {
    DeclareMapPanels();
    const PanelOrder panels[] = {
        {"StartViewLevelMenuPanel01",
         static_cast<int32_t>(StartViewLevelChild::kCount),
         {"Label01_Shadow", "Label01", "Button01"}},
        {"StartFreePlayMenuPanel01",
         static_cast<int32_t>(StartFreePlayChild::kCount),
         {"Label01_Shadow", "Label01", "LinePanel01", "LinePanel02", "LinePanel04", "Label03", "Label05",
          "Button01"}},
        {"StartLevelMenuPanel01",
         static_cast<int32_t>(StartLevelChild::kCount),
         {"Label01_Shadow", "Label01", "LinePanel01", "LinePanel02", "LinePanel03", "LinePanel04", "Label03",
          "Label04", "Label05", "Button01"}},
        {"EnableTab2And3MenuPanel01",
         static_cast<int32_t>(TabsNoticeChild::kCount),
         {"Label01_Shadow", "Label01", "LinePanel02", "Button02", "Button03", "Button04", "Button01"}},
        {"MapMenuPanel01",
         static_cast<int32_t>(MapChild::kCount),
         {"Button01", "Button02", "Button03", "Button04"}},
        {"ReplayMenuPanel01",
         static_cast<int32_t>(ReplayChild::kCount),
         {"Label03_Shadow", "Label03", "Label04_Shadow", "Label04", "Button01", "Button02"}},
        {"ViewLevelMenuPanel01",
         static_cast<int32_t>(ViewLevelChild::kCount),
         {"Label03_Shadow", "Label03", "PanelListBox01", "ListBox01", "Button01", "Button02"}},
    };
    // The ASSERTs end the whole test on a missing panel or a wrong count, before GetChild is
    // indexed past the real children.
    for (const PanelOrder& p : panels) {
        GuiControl* panel = World().gui.FindByName(p.panel);
        ASSERT_NE(panel, nullptr) << p.panel;
        // Every declared panel starts hidden; the screens show them later.
        EXPECT_EQ(panel->IsVisible(), 0);
        ASSERT_EQ(panel->GetChildCount(), p.count) << p.panel;
        for (int32_t i = 0; i < p.count; ++i)
            EXPECT_STREQ(panel->GetChild(i)->GetName(), p.children[static_cast<size_t>(i)]) << p.panel;
    }
    // The briefings' lines all stand at one place until the screen moves them.
    for (const char* line : {"LinePanel01", "LinePanel02", "LinePanel03", "LinePanel04"}) {
        EXPECT_EQ(Control("StartLevelMenuPanel01", line)->GetX(), 184);
        EXPECT_EQ(Control("StartLevelMenuPanel01", line)->GetY(), 155);
    }
    // The notice's one line stands at x 163, not at the briefing lines' 184.
    EXPECT_EQ(Control("EnableTab2And3MenuPanel01", "LinePanel02")->GetX(), 163);
}

TEST_F(MapPanelsTest, FixedWidthMapButtonsShrinkLongTexts) {
    // Text 151 is 30 glyphs (300 pixels) and Button01 squeezes it into 170, giving scale 170/300.
    // Text 153 is 24 glyphs (240 pixels), which is not over Button03's limit of 240, so its scale
    // stays 1.
    World().SetTexts({{151, std::string(30, 'b')}, {152, "Play"}, {153, std::string(24, 's')}});
    DeclareMapPanels();
    GuiControl* back = Control("MapMenuPanel01", "Button01");
    EXPECT_EQ(back->GetWidth(), 150);
    EXPECT_EQ(back->GetX(), 29);
    EXPECT_FLOAT_EQ(back->GetTextScale(), 170.0f / 300.0f);
    EXPECT_FLOAT_EQ(Control("MapMenuPanel01", "Button03")->GetTextScale(), 1.0f)
        << "240 is not more than 240";
    // Button02 keeps its fixed 228 x 80 whatever its short text measures.
    EXPECT_EQ(Control("MapMenuPanel01", "Button02")->GetWidth(), 228);
    EXPECT_EQ(Control("MapMenuPanel01", "Button02")->GetHeight(), 80);
    EXPECT_EQ(Control("MapMenuPanel01", "Button03")->GetX(), Control("MapMenuPanel01", "Button04")->GetX());
}

TEST_F(MapPanelsTest, TheNoticesCaptionIsFittedAndItsBoxesStandRightOfIt) {
    World().SetTexts({{175, std::string(70, 'c')}});
    DeclareMapPanels();
    GuiControl* caption = Control("EnableTab2And3MenuPanel01", "Button02");
    // 700 pixels at 0.7 is 489 in single precision, capped to 430.
    EXPECT_EQ(caption->GetWidth(), 430);
    // The boxes stand 20 pixels past the capped caption: 160 + 430 + 20 = 610.
    EXPECT_EQ(caption->GetX(), 160);
    EXPECT_EQ(caption->GetY(), 372);
    for (const char* box : {"Button03", "Button04"}) {
        GuiControl* b = Control("EnableTab2And3MenuPanel01", box);
        EXPECT_EQ(b->GetX(), 610);
        EXPECT_EQ(b->GetY(), 372);
        EXPECT_EQ(b->GetWidth(), 30);
        EXPECT_EQ(b->GetHeight(), 28);
    }
}

TEST_F(MapPanelsTest, TheFreePlayTitlesAreCentredInTheirColumns) {
    // Text 209 is 31 glyphs (310 pixels) and text 210 is 20 glyphs (200 pixels).
    World().SetTexts({{209, std::string(31, 't')}, {210, std::string(20, 'd')}});
    DeclareMapPanels();
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label03")->GetX(), 68);  // (380 - 310) / 2 + 33
    // The shadow stands two pixels right of its label.
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label03_Shadow")->GetX(), 70);
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label03")->GetY(), 50);
    // 200 pixels at 0.85: 170 wide, (280 - 170) / 2 + 475.
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label04")->GetWidth(), 170);
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label04")->GetX(), 530);
    // The 0.85 scale holds even though 200 pixels would fit the 280 column unscaled.
    EXPECT_FLOAT_EQ(Control("ReplayMenuPanel01", "Label04")->GetTextScale(), 0.85f);
    EXPECT_EQ(Control("ReplayMenuPanel01", "Label04_Shadow")->GetY(), 266);
}

}  // namespace
}  // namespace map_test
