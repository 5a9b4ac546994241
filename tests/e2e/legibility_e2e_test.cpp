// Every screen the screen factory makes, and the street with its HUD, tooltips, goal list, advisor's and
// tutor's boxes and selection panels, drawn through the software device with the generated data set: each
// text must read on the pictures under it. Each screen is drawn with its texts (saved as a picture), and, at
// the same moment, without each text and with it drawn in black; inside every glyph's box at least 90 % of
// the pixels under the text must reach the contrast the text needs (WCAG 2 relative luminance): 4.5 : 1, or
// 3 : 1 for texts 24 pixels high or more, taken from what the text drew, not from the colour it asked for
// (legibility_measure.h). A text's shadow or glow is taken as part of it, and the label of a disabled control
// is not read. A text's capitals (and figures) stand at least 6 pixels high. Controls are measured at rest and
// with the pointer over each of them in turn. Each test prints every screen's lowest contrast, that reached
// on 90 % of its worst glyph's box, the height of its smallest letters (the rows of ink the tallest glyph of
// its smallest text shows on the screen) and how many glyphs lay under what was drawn over them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/services.h"
#include "base/text_table.h"
#include "e2e_fixture.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/game_panel_ids.h"
#include "game/object_type.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "graphics/bitmap_font.h"
#include "gui/gui_control.h"
#include "gui/gui_menu_button.h"
#include "legibility_measure.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "level/level_records.h"
#include "level/level_test_access.h"
#include "level/multi_line_text_effect.h"
#include "level/rising_text_effect.h"
#include "level/tooltip_request.h"
#include "menus/briefing_screens.h"
#include "menus/briefing_type_row.h"
#include "menus/menu_panel.h"
#include "platform/gfx/d3d_device.h"
#include "platform/sdl/sdl_event_translator.h"
#include "screen_walk.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

using e2e::GameE2ETest;
using e2e::kOpenFrames;
using e2e::kRevealFrames;
using e2e::ScreenCase;
using e2e::WindowRect;

// Frames for the start-up screen to open and fade its prompt in fully (its timer passes 2 after some 63).
constexpr int kPromptFrames = 70;
// Frames the career street is given for its advisor to speak.
constexpr int kAdvisorFrames = 1000;
// Frames the career street is given for customers to come in and show what they think.
constexpr int kCustomerFrames = 3000;
// A customer's thought is written in red while she wants something, else in white (0x00BBGGRR).
constexpr uint32_t kThoughtRed = 0x2828FFu;
constexpr uint32_t kWhite = 0xFFFFFFu;
// Below this opacity a glyph is a shadow under its text, or a text still fading in (for the figure's test).
constexpr float kShadowAlpha = 0.5f;

class LegibilityE2ETest : public GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        PutPlayerAt(1);
        watch_.seen = [this](const GlyphDraw& g) { glyphs_.push_back({g, g.text ? g.text : ""}); };
        BitmapFont::SetGlyphWatch(&watch_);
    }
    void TearDown() override {
        BitmapFont::SetGlyphWatch(nullptr);
        GameE2ETest::TearDown();
    }

    // One player, "Ann", at the given level (1: the second lesson), with the system's pointer: the game's
    // own pointer would be drawn over the control it hovers.
    void PutPlayerAt(int32_t counter) {
        PlayerData players;
        players.ReadSettings(nullptr, 0, nullptr);
        players.SelectPlayer(players.AddPlayer("Ann"));
        players.GetCurrentPlayer()->levelCounter_ = counter;
        OptionsRecord options;
        options.customCursor_ = 0;
        const std::vector<uint8_t> bytes = players.WriteSettings(&options);
        home_->Put("settings.dat", std::string(bytes.begin(), bytes.end()));
    }

    // Each HUD button with a tooltip, hovered until its tooltip is up.
    void MeasureHudTooltips(Level& level, const std::string& street) {
        for (int32_t i = 0; i < level.GetHudButtonCount(); ++i) {
            const HudButton* button = level.GetHudButton(i);
            if (!button || !button->shown || button->tooltipLines.empty()) continue;
            MoveTo(static_cast<int>(button->x + button->width / 2),
                   static_cast<int>(button->y + button->height / 2));
            Settle(30);
            Measure(street + " with HUD button " + std::to_string(i) + "'s tooltip",
                    "legible_" + street + "_hud_tooltip_" + std::to_string(i) + ".png");
        }
        MoveTo(799, 599);
    }

    // ---- Texts that come and go: tooltips, cards, rising texts ----

    // Each line of text the frame as it stands draws, with the greatest opacity any of its glyphs is drawn
    // at: the frame is drawn once more.
    std::map<std::string, float> DrawnTexts() {
        glyphs_.clear();
        EXPECT_EQ(Frame(), 0);
        std::map<std::string, float> drawn;
        for (const SeenGlyph& g : glyphs_) drawn[g.text] = std::max(drawn[g.text], g.draw.alpha);
        glyphs_.clear();
        return drawn;
    }

    // The frame measured with the clock held, so that nothing moves or fades between its drawings, once
    // each of `texts` is seen drawn in it at full strength: a text missing or still fading fails the test,
    // so that the frame is not measured without it. What is measured is what the frame was raised to show,
    // `texts` and `alsoShown` (the label of the control hovered): the rest of the screen was measured at
    // rest, and what the tooltip, card or sign now covers of it is not there to be read.
    void MeasureShowing(const std::string& screen, const std::string& picture,
                        const std::vector<std::string>& texts, const std::vector<std::string>& alsoShown = {}) {
        EXPECT_FALSE(texts.empty()) << screen << ": no text to look for";
        app_->Pause();
        const std::map<std::string, float> drawn = DrawnTexts();
        for (const std::string& text : texts) {
            const auto it = drawn.find(text);
            if (it == drawn.end())
                ADD_FAILURE() << screen << ": \"" << text << "\" is not drawn";
            else
                EXPECT_GE(it->second, 1.0f) << screen << ": \"" << text << "\" is drawn still fading";
        }
        std::set<std::string> shown(texts.begin(), texts.end());
        shown.insert(alsoShown.begin(), alsoShown.end());
        Measure(screen, picture, &shown);
        app_->Resume();
        ++showing_;
    }

    // The lines of every tooltip the level drew in the last frame at full strength (separators left out).
    static std::vector<std::string> FullTooltipLines(const Level& level) {
        std::vector<std::string> lines;
        for (const auto& request : level.GetTooltipRequests()) {
            if (!request->lines || request->alpha < 1.0f) continue;
            for (const std::string& line : *request->lines)
                if (!line.empty() && line != Level::TooltipSeparatorLine()) lines.push_back(line);
        }
        return lines;
    }

    // Each control that has a tooltip, or a text and a name of a button or a field, with the pointer on it
    // (for a tooltip, until the tooltip is up; its lines must then be drawn).
    void MeasureHoveredControls(const std::string& name) {
        std::vector<GuiControl*> controls;
        for (int i = 0; i < app_->GetGuiManager().GetTopLevelCount(); ++i) {
            GuiControl* panel = app_->GetGuiManager().GetTopLevel(i);
            if (panel && panel->IsVisible()) panel->CollectFlat(controls);
        }
        for (GuiControl* c : controls) {
            if (!c->IsVisible() || c->GetWidth() <= 0 || c->GetHeight() <= 0 || !Shown(*c)) continue;
            const auto* button = dynamic_cast<const GuiMenuButton*>(c);
            std::vector<std::string> tooltip;
            if (button)
                for (const std::string& line : button->GetTooltipLines())
                    if (!line.empty()) tooltip.push_back(line);
            const std::string control = c->GetName();
            const bool labelled = c->IsEnabled() && c->GetText() && c->GetText()[0] != '\0' &&
                                  (control.rfind("Button", 0) == 0 || control.rfind("Edit", 0) == 0);
            if (!labelled && tooltip.empty()) continue;
            MoveTo(c->GetAbsX() + c->GetWidth() / 2, c->GetAbsY() + c->GetHeight() / 2);
            const std::string screen = name + " with the pointer on " + control;
            const std::string picture = "legible_" + name + "_" + control + "_hover.png";
            if (tooltip.empty()) {
                if (c->GetMouseState() != kGuiMouseHover) continue;
                Measure(screen, picture);
                continue;
            }
            for (int frame = 0; frame < kTooltipFrames && button->GetTooltipFade() < 1.0f; ++frame)
                ASSERT_EQ(Frame(), 0);
            EXPECT_GE(button->GetTooltipFade(), 1.0f) << screen << ": the tooltip did not come up";
            std::vector<std::string> label;
            if (c->GetText() && c->GetText()[0] != '\0') label.emplace_back(c->GetText());
            MeasureShowing(screen + "'s tooltip", picture, tooltip, label);
        }
        MoveTo(799, 599);
    }

    // Whether a control and every panel it lies in are shown.
    static bool Shown(const GuiControl& c) {
        for (const GuiControl* p = &c; p; p = p->GetParent())
            if (!p->IsVisible()) return false;
        return true;
    }

    // On a briefing with a row of customer portraits, each portrait with the pointer on it until its
    // tooltip, the customer type's name and description, is up.
    void MeasurePortraitTooltips(const std::string& name) {
        const int32_t n = game_->GetScreenCount();
        const auto* briefing =
            n > 0 ? dynamic_cast<const TypeRowBriefing*>(game_->GetScreen(n - 1)) : nullptr;
        if (!briefing) return;
        const CustomerTypeRow& row = briefing->GetTypeRow();
        const GameData& data = *GetServices().gameData;
        for (int32_t i = 0; i < row.Count(); ++i) {
            const CharacterType* type = data.GetCharacterType(row.TypeIds()[static_cast<size_t>(i)]);
            ASSERT_NE(type, nullptr);
            const std::string screen = name + " with customer portrait " + std::to_string(i) + "'s tooltip";
            // A point of the portrait that the row answers for it (its picture is opaque there).
            const IconPlace at = row.Place(i, briefing->GetTypeRowTop());
            int hx = -1, hy = -1;
            for (int y = at.y; y < at.y + CustomerTypeRow::kHitHeight && hx < 0; y += 2)
                for (int x = at.x + CustomerTypeRow::kIconWidth / 2;
                     x < at.x + CustomerTypeRow::kIconWidth && hx < 0; x += 2)
                    if (row.HitTest(x, y, briefing->GetTypeRowTop()) == i) hx = x, hy = y;
            ASSERT_GE(hx, 0) << screen << ": no point of the portrait answers";
            MoveTo(hx, hy);
            const auto alpha = [&] { return row.TooltipAlpha()[static_cast<size_t>(i)]; };
            for (int frame = 0; frame < kTooltipFrames && alpha() < 1.0f; ++frame) ASSERT_EQ(Frame(), 0);
            EXPECT_GE(alpha(), 1.0f) << screen << ": the tooltip did not come up";
            std::vector<std::string> texts = {type->name_};
            for (const std::string& line : type->description_)
                if (!line.empty()) texts.push_back(line);
            MeasureShowing(screen, "legible_" + name + "_portrait_" + std::to_string(i) + ".png", texts);
            ++portraits_;
        }
        MoveTo(799, 599);
    }

    // Each catalogue tab with the pointer on it until its tooltip is up.
    void MeasureTabTooltips(Level& level, const std::string& street) {
        auto& roots = level.BuildMenuRoots();
        for (size_t i = 0; i < roots.size(); ++i) {
            BuildMenuNode& tab = *roots[i];
            const std::string screen = street + " with catalogue tab " + std::to_string(i) + "'s tooltip";
            ASSERT_TRUE(PointInto(tab.position_.x, tab.position_.y, BuildMenuNode::kTabWidth,
                                  BuildMenuNode::kTabHeight, [&] { return tab.tabHovered_ != 0; }))
                << screen << ": no point of the tab answers";
            for (int frame = 0; frame < kTooltipFrames && tab.tooltipAlpha_ < 1.0f; ++frame)
                ASSERT_EQ(Frame(), 0);
            ASSERT_GE(tab.tooltipAlpha_, 1.0f) << screen << ": the tooltip did not come up";
            MeasureShowing(screen, "legible_" + street + "_tab_tooltip_" + std::to_string(i) + ".png",
                           FullTooltipLines(level));
        }
        MoveTo(799, 599);
    }

    // The card of a catalogue item, with the pointer on its icon until the card is up: its name, its
    // description and the line of its price.
    void MeasureItemCard(BuildMenuNode& item, const std::string& screen, const std::string& picture) {
        const ObjectType* type = item.GetOfferedType();
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(PointInto(item.position_.x, item.position_.y, BuildMenuNode::kIconWidth,
                              BuildMenuNode::kIconHitHeight, [&] { return item.hovered_ != 0; }))
            << screen << ": no point of the icon answers";
        for (int frame = 0; frame < kTooltipFrames && item.cardFade_ < 1.0f; ++frame) ASSERT_EQ(Frame(), 0);
        ASSERT_GE(item.cardFade_, 1.0f) << screen << ": the card did not come up";
        std::vector<std::string> texts = {type->name_};
        for (const std::string& line : type->description_)
            if (!line.empty()) texts.push_back(line);
        // The price line is its label and the price.
        app_->Pause();
        const std::map<std::string, float> drawn = DrawnTexts();
        app_->Resume();
        const std::string price = FormatNumber(std::to_string(type->price_).c_str());
        for (const auto& [text, alpha] : drawn)
            if (text.size() > price.size() &&
                text.compare(text.size() - price.size(), price.size(), price) == 0 &&
                text[text.size() - price.size() - 1] == ' ')
                texts.push_back(text);
        EXPECT_GT(texts.size(), 1 + type->description_.size()) << screen << ": no price line " << price;
        MeasureShowing(screen, picture, texts);
    }

    // The pointer moved into the box (x, y, w, h), at its middle, then over a grid across it, until `on`
    // answers (a tab or an icon answers only where its picture is opaque); false when no point does.
    bool PointInto(float x, float y, float w, float h, const std::function<bool()>& on) {
        std::vector<std::pair<float, float>> points = {{0.5f, 0.5f}};
        for (int i = 1; i < 6; ++i)
            for (int j = 1; j < 6; ++j) points.emplace_back(i / 6.0f, j / 6.0f);
        for (const auto& [fx, fy] : points) {
            MoveTo(static_cast<int>(x + w * fx), static_cast<int>(y + h * fy));
            if (on()) return true;
        }
        return false;
    }

    // The notices a street brings up over itself (the new-tabs notice, a briefing's followers), each closed.
    void CloseNotices() {
        for (int i = 0; i < 3 && !Stack().empty(); ++i) {
            game_->GetScreen(game_->GetScreenCount() - 1)->Close(0);
            Settle();
        }
        ASSERT_TRUE(Stack().empty());
    }

    // A player past the lessons, from the main menu through the map and the next level's briefing into the
    // first career street, its notices closed.
    void StartFirstCareerStreet(Level** level) {
        PutPlayerAt(3);
        StartToMainMenu();
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
        Control("StartLevelMenuPanel01", "Button01")->SimulateClick();
        Settle();
        ASSERT_NO_FATAL_FAILURE(CloseNotices());
        *level = dynamic_cast<Level*>(game_->GetLevel());
        ASSERT_NE(*level, nullptr);
    }

    // Frames for a tooltip or a card to come up fully, and for a sign to rise and fade away (some 67).
    static constexpr int kTooltipFrames = 60;
    static constexpr int kSignFrames = 100;
    int showing_ = 0;    // frames measured once the texts they were for were seen drawn
    int portraits_ = 0;  // customer portraits' tooltips measured

    // ---- Measuring ----
    struct SeenGlyph {
        GlyphDraw draw;
        std::string text;
    };

    // One text as a font drew it in one go: its glyphs (indices into the frame's), in order.
    struct Line {
        std::vector<size_t> glyphs;
        std::string text;
        uint32_t colour = 0;
        float alpha = 1.0f;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // around its glyphs' boxes
    };
    // A text with the copies of it drawn as part of how it looks (its shadow, its glow): the lines of one
    // string drawn less than a line's height apart, whatever their offset. Its main line, the one read, is
    // the most opaque one that is not black; a black text with no copy in another colour is read itself.
    struct Text {
        std::vector<size_t> lines;
        size_t main = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // The frame's glyphs as lines: a line ends where the next glyph is of another text or draw.
    static std::vector<Line> LinesOf(const std::vector<SeenGlyph>& glyphs) {
        std::vector<Line> lines;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphDraw& g = glyphs[i].draw;
            const GlyphDraw* last = i > 0 ? &glyphs[i - 1].draw : nullptr;
            if (!last || last->text != g.text || glyphs[i - 1].text != glyphs[i].text || g.x <= last->x ||
                last->y != g.y || last->colour != g.colour || last->alpha != g.alpha) {
                lines.push_back({{}, glyphs[i].text, g.colour & 0xFFFFFFu, g.alpha, g.x, g.y, g.x, g.y});
            }
            Line& line = lines.back();
            line.glyphs.push_back(i);
            line.x0 = std::min(line.x0, g.x), line.y0 = std::min(line.y0, g.y);
            line.x1 = std::max(line.x1, g.x + g.width), line.y1 = std::max(line.y1, g.y + g.height);
        }
        return lines;
    }

    static std::vector<Text> TextsOf(const std::vector<Line>& lines) {
        std::vector<size_t> group(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) group[i] = i;
        const auto root = [&](size_t i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j) {
                const Line &a = lines[i], &b = lines[j];
                const float reach = std::max(a.y1 - a.y0, b.y1 - b.y0);
                if (a.text == b.text && std::fabs(a.x0 - b.x0) < reach && std::fabs(a.y0 - b.y0) < reach)
                    group[root(j)] = root(i);
            }
        std::map<size_t, Text> byRoot;
        for (size_t i = 0; i < lines.size(); ++i) {
            Text& text = byRoot[root(i)];
            const Line& line = lines[i];
            if (text.lines.empty()) {
                text.main = i;
                text.x0 = line.x0, text.y0 = line.y0, text.x1 = line.x1, text.y1 = line.y1;
            }
            text.lines.push_back(i);
            text.x0 = std::min(text.x0, line.x0), text.y0 = std::min(text.y0, line.y0);
            text.x1 = std::max(text.x1, line.x1), text.y1 = std::max(text.y1, line.y1);
            const Line& main = lines[text.main];
            const bool black = line.colour == 0, mainBlack = main.colour == 0;
            if ((mainBlack && !black) || (black == mainBlack && line.alpha > main.alpha)) text.main = i;
        }
        std::vector<Text> texts;
        for (auto& entry : byRoot) texts.push_back(std::move(entry.second));
        return texts;
    }

    // The labels of the disabled controls shown: not meant to be read.
    std::vector<const GuiControl*> DisabledControls() {
        std::vector<GuiControl*> controls;
        for (int i = 0; i < app_->GetGuiManager().GetTopLevelCount(); ++i) {
            GuiControl* panel = app_->GetGuiManager().GetTopLevel(i);
            if (panel && panel->IsVisible()) panel->CollectFlat(controls);
        }
        std::vector<const GuiControl*> disabled;
        for (const GuiControl* c : controls)
            if (c->IsVisible() && !c->IsEnabled() && c->GetText() && c->GetText()[0] != '\0') disabled.push_back(c);
        return disabled;
    }
    static bool LabelOf(const Line& line, const std::vector<const GuiControl*>& disabled) {
        const float cx = (line.x0 + line.x1) / 2, cy = (line.y0 + line.y1) / 2;
        return std::any_of(disabled.begin(), disabled.end(), [&](const GuiControl* c) {
            return line.text == c->GetText() && cx >= c->GetAbsX() && cx <= c->GetAbsX() + c->GetWidth() &&
                   cy >= c->GetAbsY() && cy <= c->GetAbsY() + c->GetHeight();
        });
    }

    // The frame drawn again at the same moment with no screen's dim layer: the pixels that change lie under
    // a dim layer, behind the screen that brought it up, not meant to be read. Empty: no layer is drawn.
    std::vector<uint32_t> WithoutDimLayers() {
        std::vector<MenuPanel*> dimmed;
        for (int i = 0; i < game_->GetScreenCount(); ++i) {
            auto* panel = dynamic_cast<MenuPanel*>(game_->GetScreen(i));
            if (panel && panel->IsDimmed()) dimmed.push_back(panel);
        }
        if (dimmed.empty()) return {};
        for (MenuPanel* panel : dimmed) panel->SetDimmed(0);
        std::vector<uint32_t> frame = Redraw({}, {});
        for (MenuPanel* panel : dimmed) panel->SetDimmed(1);
        return frame;
    }
    static bool UnderDimLayer(const Text& text, const std::vector<uint32_t>& withTexts,
                              const std::vector<uint32_t>& undimmed, int width, int height) {
        if (undimmed.empty()) return false;
        for (int y = std::max(0, static_cast<int>(text.y0)); y < std::min(height, static_cast<int>(text.y1)); ++y)
            for (int x = std::max(0, static_cast<int>(text.x0)); x < std::min(width, static_cast<int>(text.x1)); ++x)
                if (withTexts[static_cast<size_t>(y) * width + x] != undimmed[static_cast<size_t>(y) * width + x])
                    return true;
        return false;
    }

    // A glyph of the frame, as the font reports it each time the frame is drawn.
    using GlyphKey = std::tuple<float, float, uint32_t, float, std::string>;
    static GlyphKey KeyOf(const GlyphDraw& g) { return {g.x, g.y, g.colour, g.alpha, g.text ? g.text : ""}; }
    static GlyphKey KeyOf(const SeenGlyph& g) { return {g.draw.x, g.draw.y, g.draw.colour, g.draw.alpha, g.text}; }

    // The frame drawn again at the same moment (the game's clock not moved on), with the glyphs `hide` picks
    // left out and those `black` picks in opaque black.
    std::vector<uint32_t> Redraw(const std::set<GlyphKey>& hide, const std::set<GlyphKey>& black) {
        watch_.hide = [&](const GlyphDraw& g) { return hide.count(KeyOf(g)) != 0; };
        watch_.inBlack = [&](const GlyphDraw& g) { return black.count(KeyOf(g)) != 0; };
        const HRESULT drawn = app_->RenderFrame();
        watch_.hide = nullptr;
        watch_.inBlack = nullptr;
        glyphs_.clear();
        EXPECT_EQ(drawn, 0);
        const IDirect3DDevice8& device = *app_->GetDevice();
        return {device.BackBuffer(), device.BackBuffer() + device.BackBufferWidth() * device.BackBufferHeight()};
    }

    // Draws the frame as it stands (saved as `picture`), then, for each text, again without it and with it
    // in black (texts far enough apart not to touch each other's measure at once), and checks every glyph of
    // each text against the pixels under it, and the height of its capitals. Not measured: a text whose
    // opacity moved since the frame before (in the middle of a fade), one under a screen's dim layer, the
    // label of a disabled control, a glyph that nothing of shows even in black (covered). Failures name the
    // screen.
    // `only`, when given: the texts to measure in the frame, the rest left out.
    void Measure(const std::string& screen, const std::string& picture,
                 const std::set<std::string>* only = nullptr) {
        // A frame before, to tell a text in the middle of a fade (its opacity moves from one frame to the
        // next) from one drawn at part opacity: the first is measured once its fade has ended, not here.
        glyphs_.clear();
        ASSERT_EQ(Frame(), 0);
        std::map<std::pair<std::string, uint32_t>, std::set<float>> before;
        for (const SeenGlyph& g : glyphs_) before[{g.text, g.draw.colour}].insert(g.draw.alpha);
        glyphs_.clear();
        ASSERT_EQ(Frame(), 0);
        Save(picture.c_str());
        const IDirect3DDevice8& shown = *app_->GetDevice();
        const int width = shown.BackBufferWidth(), height = shown.BackBufferHeight();
        const std::vector<uint32_t> withTexts(shown.BackBuffer(), shown.BackBuffer() + width * height);
        const std::vector<SeenGlyph> glyphs = glyphs_;
        glyphs_.clear();
        ++measured_;
        const std::vector<Line> lines = LinesOf(glyphs);
        std::vector<Text> texts = TextsOf(lines);
        const std::vector<const GuiControl*> disabled = DisabledControls();
        const std::vector<uint32_t> undimmed = WithoutDimLayers();
        Lowest& lowest = lowest_[screen];
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [&](const Text& t) {
                                       const Line& main = lines[t.main];
                                       if (only && only->count(main.text) == 0) return true;
                                       // Drawn at no opacity, a text draws nothing.
                                       if (main.alpha <= 0.0f) return true;
                                       const auto was = before.find({main.text, glyphs[main.glyphs[0]].draw.colour});
                                       if (was != before.end() && was->second.count(main.alpha) == 0) {
                                           ++lowest.fading;
                                           return true;
                                       }
                                       if (!UnderDimLayer(t, withTexts, undimmed, width, height))
                                           return LabelOf(main, disabled);
                                       ++lowest.dimmed;
                                       return true;
                                   }),
                    texts.end());
        // The texts in turns: two texts share one when neither's quads (a few pixels of margin around their
        // boxes) reach the pixels the other's glyphs are measured on (its boxes and its rim's reach).
        constexpr float kApart = 8.0f;
        std::vector<std::vector<size_t>> turns;
        for (size_t t = 0; t < texts.size(); ++t) {
            const auto apart = [&](size_t other) {
                return texts[t].x1 + kApart <= texts[other].x0 || texts[other].x1 + kApart <= texts[t].x0 ||
                       texts[t].y1 + kApart <= texts[other].y0 || texts[other].y1 + kApart <= texts[t].y0;
            };
            auto turn = std::find_if(turns.begin(), turns.end(), [&](const std::vector<size_t>& in) {
                return std::all_of(in.begin(), in.end(), apart);
            });
            if (turn == turns.end()) turn = turns.insert(turns.end(), std::vector<size_t>{});
            turn->push_back(t);
        }
        const std::vector<char> characters = CharactersOf(glyphs);
        std::set<std::string> reported;
        for (const std::vector<size_t>& turn : turns) {
            std::set<GlyphKey> hide, black;
            for (size_t t : turn)
                for (size_t l : texts[t].lines)
                    for (size_t i : lines[l].glyphs) {
                        hide.insert(KeyOf(glyphs[i]));
                        if (lines[l].colour != 0) black.insert(KeyOf(glyphs[i]));
                    }
            const std::vector<uint32_t> withoutTexts = Redraw(hide, {});
            const std::vector<uint32_t> inBlack = Redraw({}, black);
            const legibility::Frames frames{width, height, withTexts.data(), withoutTexts.data(), inBlack.data()};
            for (size_t t : turn) {
                const Line& line = lines[texts[t].main];
                int tallest = 0, capitals = 0;
                bool measured = false;
                for (size_t i : line.glyphs) {
                    // A space has no ink to read; a stop, comma, colon or quote mark is a dot or two that the
                    // filter of a shrunk text softens more than any letter, read with the words beside it.
                    if (characters[i] == ' ' || std::strchr(".,:;'`\"", characters[i]) != nullptr) continue;
                    const GlyphDraw& g = glyphs[i].draw;
                    const legibility::GlyphBox box{g.x, g.y, g.width, g.height, line.colour};
                    legibility::Seen seen = legibility::Seen::kOffScreen;
                    const std::optional<legibility::Reading> reading = legibility::Reached(frames, box, &seen);
                    if (seen == legibility::Seen::kCovered) ++lowest.covered;
                    if (!reading) continue;
                    measured = true;
                    const int rows = legibility::InkRows(frames, box);
                    tallest = std::max(tallest, rows);
                    if (std::isupper(static_cast<unsigned char>(characters[i])) ||
                        std::isdigit(static_cast<unsigned char>(characters[i])))
                        capitals = std::max(capitals, rows);
                    const double need = legibility::Needed(g.height);
                    const double reached = reading->contrast;
                    if (reached < lowest.ratio) lowest.ratio = reached, lowest.text = line.text;
                    if (reached >= need || !reported.insert(line.text).second) continue;
                    char failure[500];
                    std::snprintf(failure, sizeof(failure),
                                  "%s: \"%s\" (colour %06X drawn as %06X, %.0f px high, at %.0f,%.0f%s%s) reads at "
                                  "%.2f : 1 on 90 %% of its glyph box, needs %.1f : 1",
                                  screen.c_str(), line.text.c_str(), line.colour, reading->ink & 0xFFFFFFu,
                                  g.height, g.x, g.y, reading->rim ? ", rim seen" : "",
                                  reading->invisible ? ", shows only drawn in black" : "", reached, need);
                    failures_.push_back(failure);
                }
                if (!measured) continue;
                if (tallest > 0 && tallest < lowest.letterRows)
                    lowest.letterRows = tallest, lowest.letterText = line.text;
                if (capitals > 0 && capitals < legibility::kSmallestCapitals &&
                    reported.insert(line.text + " (capitals)").second) {
                    char failure[400];
                    std::snprintf(failure, sizeof(failure),
                                  "%s: \"%s\" (colour %06X, at %.0f,%.0f) has capitals %d px high, needs %d px",
                                  screen.c_str(), line.text.c_str(), line.colour, line.x0, line.y0, capitals,
                                  legibility::kSmallestCapitals);
                    failures_.push_back(failure);
                }
            }
        }
        // The glyphs of the frame measured, for the caller to see what it showed.
        glyphs_ = glyphs;
    }

    // The screen at rest with the pointer in a corner, then with the pointer on each visible button or
    // field and on each control with a tooltip (`hover`), and on a briefing on each customer portrait.
    void MeasureScreen(const std::string& name, bool hover = true) {
        MoveTo(799, 599);
        Measure(name, "legible_" + name + ".png");
        if (hover) MeasureHoveredControls(name);
        MeasurePortraitTooltips(name);
    }

    // Which character of its text each glyph draws: glyphs come in their text's order, one per character.
    static std::vector<char> CharactersOf(const std::vector<SeenGlyph>& glyphs) {
        std::vector<char> characters;
        size_t index = 0;
        const GlyphDraw* last = nullptr;
        for (const SeenGlyph& seen : glyphs) {
            const GlyphDraw& g = seen.draw;
            index = last && last->text == g.text && g.x > last->x ? index + 1 : 0;
            last = &g;
            characters.push_back(index < seen.text.size() ? seen.text[index] : '\0');
        }
        return characters;
    }

    WindowRect TopWindow() const { return e2e::TopWindow(*game_); }

    std::string Report() const {
        std::ostringstream out;
        for (const std::string& f : failures_) out << f << "\n";
        return out.str();
    }

    // Prints each screen's lowest contrast, that of the worst glyph measured on it, the height of its
    // smallest letters and how many glyphs were covered.
    void PrintLowest() const {
        for (const auto& [screen, lowest] : lowest_)
            std::printf("lowest contrast: %s: %.2f : 1 (\"%s\"); smallest letters %d px (\"%s\"); %d glyphs "
                        "covered, %d texts under a dim layer, %d fading\n",
                        screen.c_str(), lowest.ratio, lowest.text.c_str(),
                        lowest.letterRows == kNoLetters ? 0 : lowest.letterRows, lowest.letterText.c_str(),
                        lowest.covered, lowest.dimmed, lowest.fading);
    }

    static constexpr int kNoLetters = 1 << 30;
    struct Lowest {
        double ratio = 1e9;
        std::string text;
        int letterRows = kNoLetters;  // the smallest text's tallest letter, in rows of ink
        std::string letterText;
        int covered = 0;  // glyphs under what is drawn over them, not measured
        int dimmed = 0;   // texts under a dim layer, not measured
        int fading = 0;   // texts in the middle of a fade, not measured
    };
    GlyphWatch watch_;
    std::map<std::string, Lowest> lowest_;
    std::vector<SeenGlyph> glyphs_;
    std::vector<std::string> failures_;
    int measured_ = 0;
};

TEST_F(LegibilityE2ETest, EveryTextOfTheFrontEndReadsOnItsPictures) {
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    WalkFrontEndScreens([&](const ScreenCase& s) { MeasureScreen(s.name); });
    // The start-up screen's prompt once it has faded in fully.
    game_->PushScreen(kScreenAfterLoading, nullptr);
    Settle(kPromptFrames);
    Measure("after_loading_prompt", "legible_after_loading_prompt.png");
    EXPECT_EQ(lowest_.count("after_loading_prompt"), 1u) << "the start-up screen's prompt was not measured";
    EXPECT_GT(measured_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
    PrintLowest();
}

// The running street of the second lesson, with its HUD, goal list and tutor panel, a tooltip of the HUD and
// of the goal list, then every screen that opens over a street.
TEST_F(LegibilityE2ETest, EveryTextOverTheStreetReadsOnItsPictures) {
    StartToMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MeasureScreen("map");
    ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
    MeasureScreen("start_level");
    // The new-tabs notice the lesson's shop brings up is measured with the other screens below.
    Level* level = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBriefedLessonStreet(&level));
    MoveTo(400, 250);
    Measure("street", "legible_street.png");
    // Each HUD button's tooltip, once its delay has passed.
    MeasureHudTooltips(*level, "street");
    if (HoverGoalList(*level))
        Measure("street with the goal list's tooltip", "legible_street_goal_tooltip.png");
    MoveTo(799, 599);
    WalkStreetScreens([&](const ScreenCase& s) { MeasureScreen(s.name, false); });
    EXPECT_GT(measured_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
    PrintLowest();
}

// The first career street, where the advisor speaks: its briefing and the notices the street brings up, the
// street with the advisor's box, the hint bar once hints are off, each HUD button's tooltip, the customer
// panel with a customer's name, phrase and thought, and the device panel of each kind of object standing in
// the shop.
TEST_F(LegibilityE2ETest, EveryPanelOfACareerStreetReadsOnItsPictures) {
    PutPlayerAt(3);
    StartToMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
    MeasureScreen("career_start_level");
    Control("StartLevelMenuPanel01", "Button01")->SimulateClick();
    Settle();
    for (int i = 0; i < 3 && !Stack().empty(); ++i) {
        MeasureScreen("career_notice_" + std::to_string(Stack().back()), false);
        game_->GetScreen(game_->GetScreenCount() - 1)->Close(0);
        Settle();
    }
    ASSERT_TRUE(Stack().empty());
    auto* level = dynamic_cast<Level*>(game_->GetLevel());
    ASSERT_NE(level, nullptr);
    MoveTo(400, 250);
    Settle(kRevealFrames);
    Measure("career_street", "legible_career_street.png");
    // The advisor's box once she speaks, then the hint bar: hints off with the button in her box, and the
    // pointer on the bar's button until its tooltip is up.
    GuiControl* off = Control(game_panel::kGamePanel02, game_panel::kTutorButton01);
    ASSERT_NE(off, nullptr);
    for (int frame = 0; frame < kAdvisorFrames && !off->IsVisible(); ++frame) ASSERT_EQ(Frame(), 0);
    ASSERT_TRUE(off->IsVisible()) << "the advisor did not speak";
    Settle(kOpenFrames);
    Measure("career_street with the advisor's box", "legible_career_street_advisor.png");
    off->SimulateClick();
    Settle();
    GuiControl* on = Control(game_panel::kGamePanel02, game_panel::kTutorPanel01Button01);
    ASSERT_NE(on, nullptr);
    MoveTo(on->GetAbsX() + on->GetWidth() / 2, on->GetAbsY() + on->GetHeight() / 2);
    Settle(30);
    Measure("career_street with hints off", "legible_career_street_hints_off.png");
    MeasureHudTooltips(*level, "career_street");

    // The device panel of the first object of each kind, one that keeps stock placed on the first free
    // tile for it: the shop opens with none.
    const GameData& data = *GetServices().gameData;
    int32_t stocked = 0;
    while (stocked < data.GetObjectTypeCount() && data.GetObjectType(stocked)->stockSize_ <= 0) ++stocked;
    ASSERT_LT(stocked, data.GetObjectTypeCount()) << "no object keeps stock";
    bool placed = false;
    for (int32_t y = 0; y < level->GetRows() && !placed; ++y)
        for (int32_t x = 0; x < level->GetColumns() && !placed; ++x)
            if (level->CanPlaceDevice(x, y, data.GetObjectType(stocked)) && level->GetBlockingList().empty())
                placed = level->PlaceDevice(x, y, stocked) >= 0;
    ASSERT_TRUE(placed) << "no room for an object that keeps stock";
    Settle();
    // It may bring up the notice of new catalogue tabs, which holds the street: closed.
    for (int i = 0; i < 3 && !Stack().empty(); ++i) {
        game_->GetScreen(game_->GetScreenCount() - 1)->Close(0);
        Settle();
    }
    ASSERT_TRUE(Stack().empty());
    MoveTo(799, 599);
    std::set<int32_t> kinds;
    for (int32_t id = level->MinDeviceId(); id <= level->MaxDeviceId(); ++id) {
        const PlacedObject* device = level->FindDevice(id);
        if (!device || !kinds.insert(device->typeId_).second) continue;
        level->SetSelectedCustomer(-1);
        level->SetSelectedDevice(id);
        level->RefreshSelectionPanels();
        Settle(2);
        Measure("career_street with the device panel of kind " + std::to_string(device->typeId_),
                "legible_career_device_panel_" + std::to_string(device->typeId_) + ".png");
        // The panel's buttons are the same for every kind: each one's tooltip, on the first.
        if (kinds.size() == 1) MeasureHoveredControls("career_device_panel");
    }
    EXPECT_EQ(kinds.count(stocked), 1u);
    level->SetSelectedDevice(-1);

    // The customer panel: the clock set going fast, customers are selected in turn as they come, until one
    // shows her name, her phrase in white and her thought in red. (A customer who wants nothing has no
    // thought: the line is written white only then, and empty.)
    const HudButton* fast = level->GetHudButton(level_input::kHudFast);
    ASSERT_NE(fast, nullptr);
    ClickAt(static_cast<int>(fast->x + fast->width / 2), static_cast<int>(fast->y + fast->height / 2));
    MoveTo(799, 599);
    const auto drawn = [&](const char* text, uint32_t colour) {
        return std::any_of(glyphs_.begin(), glyphs_.end(), [&](const SeenGlyph& g) {
            return g.text == text && (g.draw.colour & 0xFFFFFFu) == colour;
        });
    };
    bool customerMeasured = false;
    for (int frame = 0; frame < kCustomerFrames && !customerMeasured; ++frame) {
        ASSERT_EQ(Frame(), 0);
        Customer* customer = level->FindCustomer(level->GetSelectedCustomerId());
        if (!customer) {
            if (level->GetCustomerCount() == 0) continue;
            customer = level->GetCustomer(frame % level->GetCustomerCount());
            level->SetSelectedCustomer(customer->id_);
            level->RefreshSelectionPanels();
            continue;
        }
        if (!customer->thoughtShown_ || !customer->thought_ || !*customer->thought_ || !customer->phrase_ ||
            !*customer->phrase_ || !customer->GetName())
            continue;
        const std::string name = customer->GetName(), phrase = customer->phrase_,
                          thought = customer->thought_;
        Measure("career_street with the customer panel", "legible_career_customer_panel.png");
        customerMeasured = drawn(name.c_str(), kWhite) && drawn(phrase.c_str(), kWhite) &&
                           drawn(thought.c_str(), kThoughtRed);
    }
    EXPECT_TRUE(customerMeasured) << "no customer's panel showed her name, phrase and thought";
    // The tooltip of each of the panel's buttons, with the clock of the street stopped so that she stays.
    const HudButton* pause = level->GetHudButton(level_input::kHudPause);
    ASSERT_NE(pause, nullptr);
    ClickAt(static_cast<int>(pause->x + pause->width / 2), static_cast<int>(pause->y + pause->height / 2));
    MeasureHoveredControls("career_customer_panel");
    level->SetSelectedCustomer(-1);
    level->RefreshSelectionPanels();

    EXPECT_GT(measured_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
    PrintLowest();
}

// The name entry, the delete question and the taken-name notice open low, with a figure standing on the
// window's top edge, over the main menu: the figure stood as high as the main menu's "Change player" line
// and hid its middle, and over the taken-name notice, whose window leaves the Play caption above it, she hid
// the caption's middle letters. Every glyph the window leaves above it, of the lines over the main menu's
// Play button (the player's name and "Change player") and of the Play caption, must still be seen: drawing
// the frame without the texts changes some pixel in its box.
TEST_F(LegibilityE2ETest, AFigureOnALowWindowLeavesThePlayersLinesOfTheMainMenuSeen) {
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    const GuiControl* play = Control("MainMenuPanel01", "Button02");
    ASSERT_NE(play, nullptr);
    const float linesEnd = static_cast<float>(play->GetAbsY() + play->GetHeight());
    for (const ScreenCase& s :
         {ScreenCase{kScreenCreatePlayer, "create_player"}, ScreenCase{kScreenDeletePlayer, "delete_player"},
          ScreenCase{kScreenDupName, "duplicate_name"}}) {
        SCOPED_TRACE(s.name);
        game_->PushScreen(s.id, nullptr);
        Settle(kOpenFrames);
        MoveTo(799, 599);
        glyphs_.clear();
        ASSERT_EQ(Frame(), 0);
        const std::vector<SeenGlyph> glyphs = glyphs_;
        const IDirect3DDevice8& device = *app_->GetDevice();
        const int width = device.BackBufferWidth(), height = device.BackBufferHeight();
        const std::vector<uint32_t> withTexts(device.BackBuffer(), device.BackBuffer() + width * height);
        watch_.hideTexts = true;
        ASSERT_EQ(Frame(), 0);
        watch_.hideTexts = false;
        const uint32_t* without = app_->GetDevice()->BackBuffer();
        const WindowRect window = TopWindow();
        ASSERT_TRUE(window.framed);
        int checked = 0;
        // A space, which has no ink to be seen, is left out.
        const std::vector<char> characters = CharactersOf(glyphs);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const SeenGlyph& seen = glyphs[i];
            const GlyphDraw& g = seen.draw;
            if (characters[i] == ' ') continue;
            if (g.alpha < kShadowAlpha || g.y + g.height > std::min(window.y, linesEnd)) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(g.x)));
            const int y0 = std::max(0, static_cast<int>(std::floor(g.y)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(g.x + g.width)));
            const int y1 = std::min(height, static_cast<int>(std::ceil(g.y + g.height)));
            if (x1 <= x0 || y1 <= y0) continue;
            bool shows = false;
            for (int y = y0; y < y1 && !shows; ++y)
                for (int x = x0; x < x1 && !shows; ++x) {
                    const size_t at = static_cast<size_t>(y) * width + x;
                    shows = withTexts[at] != without[at];
                }
            ++checked;
            EXPECT_TRUE(shows) << "a glyph of \"" << seen.text << "\" at " << g.x << "," << g.y << " to "
                               << g.x + g.width << "," << g.y + g.height << " is hidden (window top "
                               << window.y << ")";
        }
        EXPECT_GT(checked, 0);
        ShellScreen* top = game_->GetScreen(game_->GetScreenCount() - 1);
        if (top && top->GetScreenId() == s.id) top->Close(0);
        Settle(kOpenFrames);
    }
}

// The first career street's catalogue: the tooltip of each tab and the card of an item (as the shop can pay
// for it, then with its price in red once the shop cannot), each measured once it is up at full strength,
// with the clock held while it is measured.
TEST_F(LegibilityE2ETest, TheCatalogueTabsTooltipsAndAnItemsCardOverAStreetRead) {
    Level* level = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstCareerStreet(&level));
    const std::string street = "career_street";

    MeasureTabTooltips(*level, street);

    // The first tab opened: the card of its first item, which the shop can pay for, then again once the
    // shop's money falls one short of its price, when the price is written in red.
    auto& roots = level->BuildMenuRoots();
    ASSERT_FALSE(roots.empty());
    BuildMenuNode& tab = *roots[0];
    ClickAt(static_cast<int>(tab.position_.x + BuildMenuNode::kTabWidth / 2),
            static_cast<int>(tab.position_.y + BuildMenuNode::kTabHeight / 2));
    ASSERT_EQ(tab.opened_, 1);
    BuildMenuNode* item = nullptr;
    for (int32_t i = 0; i < tab.GetChildCount() && !item; ++i) {
        BuildMenuNode* child = tab.GetChild(i);
        const ObjectType* type = child->GetOfferedType();
        if (child->visible_ && type && type->price_ > 0 &&
            static_cast<float>(type->price_) <= level->GetMoney())
            item = child;
    }
    ASSERT_NE(item, nullptr) << "the first tab offers nothing the shop can pay for";
    MeasureItemCard(*item, street + " with an item's card", "legible_career_street_item_card.png");
    const float money = level->GetMoney();
    MoveTo(799, 599);
    level->SetStartMoney(static_cast<float>(item->GetOfferedType()->price_ - 1));
    Settle(kOpenFrames);
    MeasureItemCard(*item, street + " with the card of an item too dear",
                    "legible_career_street_item_card_too_dear.png");
    level->SetStartMoney(money);
    MoveTo(400, 250);
    Settle(kOpenFrames);

    EXPECT_EQ(showing_, static_cast<int>(roots.size()) + 2);
    EXPECT_TRUE(failures_.empty()) << Report();
    PrintLowest();
}

// The money text rising from an object just placed on the first career street, and each sign over the
// street, measured while it rises at full strength with the clock held.
TEST_F(LegibilityE2ETest, TheMoneyTextAndTheSignsOverAStreetRead) {
    Level* level = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstCareerStreet(&level));
    const std::string street = "career_street";
    MoveTo(400, 250);

    // The money text of an object placed on the first free tile for it: its price off, the shop points
    // it brings on.
    const GameData& data = *GetServices().gameData;
    int32_t stocked = 0;
    while (stocked < data.GetObjectTypeCount() && data.GetObjectType(stocked)->stockSize_ <= 0) ++stocked;
    ASSERT_LT(stocked, data.GetObjectTypeCount()) << "no object keeps stock";
    bool placed = false;
    for (int32_t y = 0; y < level->GetRows() && !placed; ++y)
        for (int32_t x = 0; x < level->GetColumns() && !placed; ++x)
            if (level->CanPlaceDevice(x, y, data.GetObjectType(stocked)) && level->GetBlockingList().empty())
                placed = level->PlaceDevice(x, y, stocked) >= 0;
    ASSERT_TRUE(placed) << "no room for an object that keeps stock";
    ASSERT_EQ(Frame(), 0);
    const MultiLineTextEffect* moneyText = nullptr;
    for (int32_t i = 0; i < level->GetEffectCount(); ++i)
        if (const auto* text = dynamic_cast<const MultiLineTextEffect*>(level->GetEffect(i)))
            moneyText = text;
    ASSERT_NE(moneyText, nullptr) << "placing the object raised no money text";
    std::vector<std::string> moneyLines;
    for (int32_t k = 0; k < MultiLineTextEffect::kLines; ++k)
        if (!moneyText->GetLine(k).empty()) moneyLines.push_back(moneyText->GetLine(k));
    MeasureShowing(street + " with the money text of an object placed",
                   "legible_career_street_money_text.png", moneyLines);
    // The object may bring up the notice of new catalogue tabs, which holds the street: closed.
    Settle();
    ASSERT_NO_FATAL_FAILURE(CloseNotices());

    // Each sign, raised as the tick raises it, measured while it rises at full strength, then left to fade
    // away before the next.
    const auto rising = [&] {
        for (int32_t i = 0; i < level->GetEffectCount(); ++i)
            if (dynamic_cast<const RisingTextEffect*>(level->GetEffect(i))) return true;
        return false;
    };
    LevelTestAccess access(*level);
    const float target = level->GetShopPointsTarget();
    ASSERT_GT(target, 1.0f);
    struct Sign {
        const char* name;
        int32_t text;  // the text list the sign's words come from
        std::function<void()> raise;
    };
    const Sign signs[] = {
        {"shop_class_up", 87, [&] { level->ApplyShopClassChange(0.0f, target); }},
        {"shop_class_down", 88, [&] { level->ApplyShopClassChange(target, target - 1.0f); }},
        {"goal_lost", 90,
         [&] { level->ApplyOutcomeChange(level->AreGoalsMet(), level->GetGoalFailed() != 0.0f ? 0 : 1, 0); }},
        {"goals_met", 89,
         [&] {
             access.SetGoalsMet(1);
             level->ApplyOutcomeChange(0, static_cast<int32_t>(level->GetGoalFailed()), 0);
         }},
    };
    int signsMeasured = 0;
    for (const Sign& sign : signs) {
        SCOPED_TRACE(sign.name);
        for (int frame = 0; frame < kSignFrames && rising(); ++frame) ASSERT_EQ(Frame(), 0);
        ASSERT_FALSE(rising()) << "the sign before did not fade away";
        const char* words = GetServiceText(sign.text);
        ASSERT_NE(words, nullptr);
        sign.raise();
        for (int frame = 0; frame < kSignFrames && !rising(); ++frame) ASSERT_EQ(Frame(), 0);
        ASSERT_TRUE(rising()) << "the sign did not come up";
        MeasureShowing(street + " with the sign \"" + words + "\"",
                       "legible_career_street_sign_" + std::string(sign.name) + ".png", {words});
        ++signsMeasured;
    }
    EXPECT_EQ(signsMeasured, 4);
    EXPECT_EQ(showing_, 4 + 1);
    EXPECT_TRUE(failures_.empty()) << Report();
    PrintLowest();
}

}  // namespace
