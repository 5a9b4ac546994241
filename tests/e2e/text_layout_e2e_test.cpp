// Every screen the screen factory makes, and the streets with their HUD, tooltips, cards, goal list, tutor
// and advisor, drawn with the generated data set through the game's own layout code, with every glyph each
// text queues watched: a text must lie on the screen, a button's caption on its picture, a text on a framed
// window inside the window (not across its edge), no text may cover another, and none may be drawn smaller
// than reads. Texts under another screen's window or dim layer are not read there and are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "game/screen_factory.h"
#include "graphics/bitmap_font.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "platform/gfx/d3d_device.h"
#include "screen_walk.h"
#include "world/build_menu_node.h"

namespace {

using e2e::GameE2ETest;
using e2e::kOpenFrames;
using e2e::kRevealFrames;
using e2e::ScreenCase;

constexpr float kScreenWidth = 800.0f, kScreenHeight = 600.0f;
// Below this opacity a text is a shadow or still fading in.
constexpr float kShadowAlpha = 0.5f;
// A glyph cell drawn lower than this (ascent and descent together) no longer reads.
constexpr float kSmallestCell = 7.5f;
// Rounding slack: texts are placed on whole pixels, half a pixel off.
constexpr float kSlack = 1.0f;
// Two lines whose cells share less than this share of the smaller cell's height only touch at their leading.
constexpr float kOverlapShare = 0.3f;
// A pixel this close to a text's colour in each channel shows the text's ink.
constexpr int kNear = 24;

struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

// One text as one draw call queued it: its glyph cells, in screen pixels.
struct TextRun {
    std::string text;
    const char* pointer = nullptr;  // compared only: it may dangle once the frame is drawn
    uint32_t colour = 0;
    float alpha = 1.0f;
    float scale = 1.0f;
    const BitmapFont* font = nullptr;
    std::vector<Box> glyphs;
    Box box;
};

bool SameLayer(const TextRun& a, const TextRun& b) {
    return a.text == b.text && std::fabs(a.box.x0 - b.box.x0) <= 2.5f && std::fabs(a.box.y0 - b.box.y0) <= 2.5f;
}

bool Collide(const TextRun& a, const TextRun& b) {
    for (const Box& g : a.glyphs)
        for (const Box& h : b.glyphs) {
            const float w = std::min(g.x1, h.x1) - std::max(g.x0, h.x0);
            const float ht = std::min(g.y1, h.y1) - std::max(g.y0, h.y0);
            const float smaller = std::min(g.y1 - g.y0, h.y1 - h.y0);
            if (w > kSlack && ht > kOverlapShare * smaller) return true;
        }
    return false;
}

class TextLayoutE2ETest : public GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(1));
        // The text is copied now: a text drawn from a temporary is gone once the frame is drawn.
        watch_.seen = [this](const GlyphDraw& g) { glyphs_.push_back({g, g.text ? g.text : ""}); };
        BitmapFont::SetGlyphWatch(&watch_);
    }
    void TearDown() override {
        BitmapFont::SetGlyphWatch(nullptr);
        GameE2ETest::TearDown();
    }

    // The glyphs of the last frame cut into texts: a glyph starts a new text when its text, colour or line
    // differs from the one before or when it lies left of it.
    std::vector<TextRun> Runs() const {
        std::vector<TextRun> runs;
        for (const SeenGlyph& seen : glyphs_) {
            const GlyphDraw& g = seen.draw;
            const Box box{g.x, g.y, g.x + g.width, g.y + g.height};
            TextRun* last = runs.empty() ? nullptr : &runs.back();
            if (!last || last->pointer != g.text || last->colour != g.colour || last->font != g.font ||
                std::fabs(last->box.y0 - g.y) > 0.01f || g.x < last->glyphs.back().x0) {
                TextRun run;
                run.text = seen.text;
                run.pointer = g.text;
                run.colour = g.colour & 0xFFFFFFu;
                run.alpha = g.alpha;
                run.font = g.font;
                run.scale = g.font && g.font->GetCellHeight() > 0
                                ? g.height / static_cast<float>(g.font->GetCellHeight())
                                : 1.0f;
                run.box = box;
                runs.push_back(run);
                last = &runs.back();
            }
            last->glyphs.push_back(box);
            last->box.x0 = std::min(last->box.x0, box.x0);
            last->box.y0 = std::min(last->box.y0, box.y0);
            last->box.x1 = std::max(last->box.x1, box.x1);
            last->box.y1 = std::max(last->box.y1, box.y1);
        }
        return runs;
    }

    // Whether a text shows in its own colour: the frame drawn once more without it loses a pixel of that
    // colour in its glyph cells. A text under another screen's window changes nothing there, and one under
    // its dim layer has no pixel of its own colour: neither is read there.
    bool Shows(const TextRun& run, const std::vector<uint32_t>& withTexts) {
        watch_.hide = [&](const GlyphDraw& g) {
            return g.text && run.text == g.text && std::fabs(g.y - run.box.y0) <= 0.01f;
        };
        const HRESULT drawn = Frame();
        watch_.hide = nullptr;
        EXPECT_EQ(drawn, 0);
        const IDirect3DDevice8& device = *app_->GetDevice();
        const int width = device.BackBufferWidth(), height = device.BackBufferHeight();
        const uint32_t* without = device.BackBuffer();
        // A back-buffer pixel (red in bits 16..23) near the text's colour (red in bits 0..7).
        auto near = [&](uint32_t pixel) {
            const uint32_t c = run.colour;
            return std::abs(static_cast<int>((pixel >> 16) & 0xFFu) - static_cast<int>(c & 0xFFu)) <= kNear &&
                   std::abs(static_cast<int>((pixel >> 8) & 0xFFu) - static_cast<int>((c >> 8) & 0xFFu)) <= kNear &&
                   std::abs(static_cast<int>(pixel & 0xFFu) - static_cast<int>((c >> 16) & 0xFFu)) <= kNear;
        };
        for (const Box& g : run.glyphs)
            for (int y = std::max(0, static_cast<int>(g.y0)); y < std::min(height, static_cast<int>(g.y1) + 1); ++y)
                for (int x = std::max(0, static_cast<int>(g.x0)); x < std::min(width, static_cast<int>(g.x1) + 1);
                     ++x) {
                    const size_t at = static_cast<size_t>(y) * width + x;
                    if (near(withTexts[at]) && !near(without[at])) return true;
                }
        return false;
    }

    // Draws the frame as it stands and checks every text in it. Failures name the screen.
    void Check(const std::string& screen) {
        glyphs_.clear();
        ASSERT_EQ(Frame(), 0);
        Save(("layout_" + screen + ".png").c_str());
        ++checked_;
        const std::vector<TextRun> runs = Runs();
        const IDirect3DDevice8& device = *app_->GetDevice();
        const std::vector<uint32_t> withTexts(
            device.BackBuffer(), device.BackBuffer() + device.BackBufferWidth() * device.BackBufferHeight());
        std::vector<GuiControl*> controls;
        for (int i = 0; i < app_->GetGuiManager().GetTopLevelCount(); ++i) {
            GuiControl* panel = app_->GetGuiManager().GetTopLevel(i);
            if (panel && panel->IsVisible()) panel->CollectFlat(controls);
        }
        const e2e::WindowRect window = e2e::TopWindow(*game_);
        std::map<size_t, bool> shows;
        auto shown = [&](size_t i) {
            auto it = shows.find(i);
            if (it == shows.end()) it = shows.emplace(i, Shows(runs[i], withTexts)).first;
            return it->second;
        };
        auto fail = [&](const std::string& what) {
            if (reported_.insert(screen + what).second) failures_.push_back(screen + ": " + what);
        };
        auto name = [](const TextRun& r) {
            char at[64];
            std::snprintf(at, sizeof(at), " (at %.0f,%.0f to %.0f,%.0f, scale %.2f)", r.box.x0, r.box.y0, r.box.x1,
                          r.box.y1, r.scale);
            return "\"" + r.text + "\"" + at;
        };
        std::vector<size_t> read;  // the texts meant to be read: no shadows, no fades
        for (size_t i = 0; i < runs.size(); ++i) {
            const TextRun& r = runs[i];
            if (r.alpha < kShadowAlpha) continue;
            bool shadow = false;
            for (const TextRun& other : runs)
                if (&other != &r && r.colour == 0 && other.colour != 0 && SameLayer(r, other)) shadow = true;
            if (!shadow) read.push_back(i);
        }
        for (size_t i : read) {
            const TextRun& r = runs[i];
            if (r.box.x0 < -kSlack || r.box.y0 < -kSlack || r.box.x1 > kScreenWidth + kSlack ||
                r.box.y1 > kScreenHeight + kSlack)
                fail(name(r) + " runs off the screen");
            if (r.glyphs.front().y1 - r.glyphs.front().y0 < kSmallestCell && shown(i))
                fail(name(r) + " is drawn too small to read");
            // A button's or panel's caption stays on its picture; a label draws none, so only the panel
            // around it bounds its text.
            for (GuiControl* c : controls) {
                if (!c->IsVisible() || c->GetText() != r.pointer || c->GetTextureIndex() < 0) continue;
                const float x0 = static_cast<float>(c->GetAbsX()), x1 = x0 + static_cast<float>(c->GetWidth());
                if ((r.box.x0 < x0 - kSlack || r.box.x1 > x1 + kSlack) && shown(i))
                    fail(name(r) + " runs past its picture " + c->GetName());
            }
            // A text across the edge of the screen's framed window: partly on it, partly off it.
            if (window.framed) {
                const bool inside = r.box.x0 >= window.x - kSlack && r.box.x1 <= window.x + window.w + kSlack &&
                                    r.box.y0 >= window.y - kSlack && r.box.y1 <= window.y + window.h + kSlack;
                const bool outside = r.box.x1 <= window.x || r.box.x0 >= window.x + window.w ||
                                     r.box.y1 <= window.y || r.box.y0 >= window.y + window.h;
                if (!inside && !outside && shown(i)) fail(name(r) + " runs past the window's edge");
            }
        }
        for (size_t a = 0; a < read.size(); ++a)
            for (size_t b = a + 1; b < read.size(); ++b) {
                const TextRun& ra = runs[read[a]];
                const TextRun& rb = runs[read[b]];
                if (SameLayer(ra, rb) || !Collide(ra, rb)) continue;
                if (shown(read[a]) && shown(read[b])) fail(name(ra) + " and " + name(rb) + " overlap");
            }
    }

    // The screen at rest, then with the pointer on each visible button in turn (a hovered caption may
    // grow).
    void CheckScreen(const std::string& name, bool hover = true) {
        MoveTo(799, 599);
        Check(name);
        if (!hover) return;
        std::vector<GuiControl*> controls;
        for (int i = 0; i < app_->GetGuiManager().GetTopLevelCount(); ++i) {
            GuiControl* panel = app_->GetGuiManager().GetTopLevel(i);
            if (panel && panel->IsVisible()) panel->CollectFlat(controls);
        }
        for (GuiControl* c : controls) {
            if (!c->IsVisible() || !c->IsEnabled() || !c->GetText() || c->GetText()[0] == '\0') continue;
            if (std::string(c->GetName()).rfind("Button", 0) != 0) continue;
            if (c->GetWidth() <= 0 || c->GetHeight() <= 0) continue;
            MoveTo(c->GetAbsX() + c->GetWidth() / 2, c->GetAbsY() + c->GetHeight() / 2);
            if (c->GetMouseState() != kGuiMouseHover) continue;
            Check(name + "_" + c->GetName() + "_hover");
        }
        MoveTo(799, 599);
    }

    // The card of every object the build menu offers in its first `tabs` tabs, tab by tab, with the pointer
    // on each icon in turn.
    void CheckBuildMenuCards(const std::string& name, int tabs) {
        for (int tab = 0; tab < tabs; ++tab) {
            const float tabX = BuildMenuNode::kFirstTabX + static_cast<float>(tab) * BuildMenuNode::kTabStep +
                               (tab > 0 ? BuildMenuNode::kLaterTabExtraStep : 0.0f);
            ClickAt(static_cast<int>(tabX + BuildMenuNode::kTabWidth / 2.0f),
                    static_cast<int>(BuildMenuNode::kTabY + BuildMenuNode::kTabHeight / 2.0f));
            Settle(kOpenFrames);
            for (int icon = 0; icon < BuildMenuNode::kVisibleIcons; ++icon) {
                const int column = icon / BuildMenuNode::kGridRows, row = icon % BuildMenuNode::kGridRows;
                MoveTo(static_cast<int>(BuildMenuNode::kGridX +
                                        static_cast<float>(column) * BuildMenuNode::kColumnStep +
                                        BuildMenuNode::kIconWidth / 2.0f),
                       static_cast<int>(BuildMenuNode::kGridY + static_cast<float>(row) * BuildMenuNode::kRowStep +
                                        BuildMenuNode::kIconHitHeight / 2.0f));
                Settle(30);
                Check(name + "_" + std::to_string(tab) + "_" + std::to_string(icon));
            }
        }
        MoveTo(799, 599);
    }

    std::string Report() const {
        std::ostringstream out;
        for (const std::string& f : failures_) out << f << "\n";
        return out.str();
    }

    // A glyph as the watch saw it, with its text; the pointer in `draw` only tells one draw call's text
    // from another's.
    struct SeenGlyph {
        GlyphDraw draw;
        std::string text;
    };
    GlyphWatch watch_;
    std::vector<SeenGlyph> glyphs_;
    std::vector<std::string> failures_;
    std::set<std::string> reported_;
    int checked_ = 0;
};

TEST_F(TextLayoutE2ETest, EveryTextOfTheFrontEndFitsWhereItIsDrawn) {
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    WalkFrontEndScreens([&](const ScreenCase& s) { CheckScreen(s.name); }, kRevealFrames);
    EXPECT_GT(checked_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
}

// The second lesson's street with its HUD, goal list and tutor panel, a tooltip of the HUD and of the goal
// list, then every screen that opens over a street.
TEST_F(TextLayoutE2ETest, EveryTextOverTheStreetFitsWhereItIsDrawn) {
    StartToMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    CheckScreen("map");
    ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
    CheckScreen("start_level");
    Level* level = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBriefedLessonStreet(&level));
    MoveTo(400, 250);
    Check("street");
    MoveTo(13 + 28, 379 + 28);
    Settle(30);
    Check("street_tooltip");
    if (HoverGoalList(*level)) Check("street_goal_tooltip");
    // The lesson's tutor holds the other tabs shut: the first tab's cards here.
    CheckBuildMenuCards("street_card", 1);
    MoveTo(799, 599);
    Settle(kOpenFrames);
    WalkStreetScreens([&](const ScreenCase& s) { CheckScreen(s.name, false); });
    EXPECT_GT(checked_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
}

// The first career street, where no tutor speaks but the advisor does: its briefing with its longer goal
// list, the street with the advisor's hint, and the card of every object of each tab (a locked tab stays
// shut and keeps the one before it open).
TEST_F(TextLayoutE2ETest, EveryCardOfTheBuildMenuFitsWhereItIsDrawn) {
    home_->Put("settings.dat", e2e::SettingsWithPlayerAt(3));
    StartToMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
    CheckScreen("career_start_level", false);
    Control("StartLevelMenuPanel01", "Button01")->SimulateClick();
    Settle();
    // A notice the street brings up (the new tabs) is read and closed.
    for (int i = 0; i < 3 && !Stack().empty(); ++i) {
        CheckScreen("career_notice_" + std::to_string(Stack().back()), false);
        game_->GetScreen(game_->GetScreenCount() - 1)->Close(0);
        Settle();
    }
    ASSERT_TRUE(Stack().empty());
    Settle(kRevealFrames);
    Check("career_street");
    CheckBuildMenuCards("career_card", 3);
    EXPECT_GT(checked_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
}

// Each campaign level's point on the map with its board, and its briefing with its goal list; after the last
// level is won, the board of a finished campaign.
class EachLevelTextLayoutE2ETest : public TextLayoutE2ETest, public ::testing::WithParamInterface<int32_t> {};

constexpr int32_t kCampaignLevels = 6;

TEST_P(EachLevelTextLayoutE2ETest, TheMapsBoardAndTheBriefingFitWhereTheyAreDrawn) {
    const int32_t counter = GetParam();
    const bool won = counter == kCampaignLevels;
    home_->Put("settings.dat", e2e::SettingsWithPlayerAt(won ? kCampaignLevels - 1 : counter, won));
    StartToMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const std::string level = won ? std::string("campaign_won") : "level" + std::to_string(counter);
    CheckScreen(level + "_map");
    ASSERT_EQ(Control("MapMenuPanel01", "Button02")->IsVisible(), !won);
    if (!won) {
        ASSERT_NO_FATAL_FAILURE(OpenNextLevelsBriefing());
        CheckScreen(level + "_start_level");
    }
    EXPECT_GT(checked_, 0);
    EXPECT_TRUE(failures_.empty()) << Report();
}

INSTANTIATE_TEST_SUITE_P(Campaign, EachLevelTextLayoutE2ETest, ::testing::Range(0, kCampaignLevels + 1));

}  // namespace
