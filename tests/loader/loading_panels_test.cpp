/*
 * Tests the loading-panel builder and the logo-list reader against FakePanelHost, which answers
 * the builder's queries about screen, texts, font widths, files and textures, and records every
 * panel, state and preload call. LogoFile writes a logo list as an int32 count, then for each
 * entry an int32 name length, the name's bytes without terminator, and x and y. The count is
 * written as given, so it can disagree with the entries that follow. Built panels are handed to
 * the host, which deletes them.
 */
#include "loader/loading_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_control.h"
#include "platform/byte_io.h"

namespace {

std::vector<uint8_t> LogoFile(const std::vector<LogoEntry>& entries, int32_t count) {
    ByteWriter w;
    w.I32(count);
    for (const LogoEntry& e : entries) {
        const std::string name = e.hasName ? std::string(e.name.data()) : std::string();
        w.I32(static_cast<int32_t>(name.size()));
        for (char c : name) w.U8(static_cast<uint8_t>(c));
        w.I32(e.x);
        w.I32(e.y);
    }
    return w.Bytes();
}

LogoEntry Logo(const char* name, int32_t x, int32_t y) {
    LogoEntry e;
    e.hasName = name != nullptr;
    // The name keeps its terminating null, which the std::string(e.name.data()) in LogoFile relies
    // on; without a name, hasName stays false and LogoFile writes length 0.
    if (name) e.name.assign(name, name + std::strlen(name) + 1);
    e.x = x;
    e.y = y;
    return e;
}

// Letters are as wide as their position in the alphabet plus 10, so every x can be checked.
class FakePanelHost : public LoadingPanelHost {
public:
    ~FakePanelHost() override {
        for (GuiControl* c : topLevel) delete c;
    }
    int32_t GetScreenWidth() override { return 800; }
    // Only text id 7 is known, and an empty text answers null just as an unknown id does.
    const char* GetText(int32_t id) override { return id == 7 && !text.empty() ? text.c_str() : nullptr; }
    int32_t GetTextWidth(int32_t font, const char* t) override {
        // The builder must measure with font 3; any other font fails the running test.
        EXPECT_EQ(font, 3);
        int32_t w = 0;
        for (const char* p = t; *p; ++p) w += LetterWidth(*p);
        return w;
    }
    static int32_t LetterWidth(char c) { return 10 + (c - 'a'); }
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        // The name is recorded before the failure check, so opened shows whether the logo list was
        // asked for even when no file exists.
        opened.push_back(name);
        if (!hasLogoFile) return false;
        *bytes = logoBytes;
        return true;
    }
    int32_t FindTexture(const char* name) override {
        auto it = textures.find(name);
        return it == textures.end() ? -1 : it->second;
    }
    int32_t AddLogoTexture(const char* name) override {
        // Ids follow the registry size: with old.png preset at 0, new.png gets 1. Only names added
        // here land in registered.
        const int32_t index = static_cast<int32_t>(textures.size());
        textures[name] = index;
        registered.push_back(name);
        return index;
    }
    int32_t AddTopLevel(GuiControl* panel) override {
        topLevel.push_back(panel);
        // The first panel gets 40, so seeing 40 in statePanels shows that the builder passes this
        // return value on.
        return static_cast<int32_t>(topLevel.size()) - 1 + 40;
    }
    void AddStatePanel(int32_t state, int32_t index) override { statePanels.push_back({state, index}); }
    void AddPreloadPanel(int32_t index) override { preload.push_back(index); }

    std::string text = "abcdefghij";
    bool hasLogoFile = true;
    std::vector<uint8_t> logoBytes;
    std::map<std::string, int32_t> textures;
    std::vector<std::string> registered;
    std::vector<std::string> opened;
    std::vector<GuiControl*> topLevel;
    std::vector<std::pair<int32_t, int32_t>> statePanels;
    std::vector<int32_t> preload;
};

// One expected build per instance: whether the lit letters are visible, the panel's name, and the
// state it must be attached to.
struct PanelCase {
    const char* label;
    bool reload;
    int32_t litVisible;
    const char* panelName;
    int32_t state;
};

class LetterRowTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(LetterRowTest, ShadowsThenUnlitLitPairsCentredByTheTextWidth) {
    const PanelCase& c = GetParam();
    FakePanelHost host;
    host.hasLogoFile = false;
    GuiControl* panel = BuildLoadingPanel01(host, 5);
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->GetName(), c.panelName);
    EXPECT_STREQ(panel->GetImageName(), "loading.jpg");
    EXPECT_EQ(host.statePanels, (std::vector<std::pair<int32_t, int32_t>>{{c.state, 40}}));
    EXPECT_TRUE(host.opened.empty()) << "with loading.jpg the logo list is not opened";

    // The host's default text abcdefghij gives ten letters, so the panel has 3 x 10 = 30 children.
    const int32_t n = 10;
    ASSERT_EQ(panel->GetChildCount(), 3 * n);
    // Widths 10..19 sum to 145: the row starts at (800 - 145) / 2 = 327.
    int32_t x = 327;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t w = FakePanelHost::LetterWidth(static_cast<char>('a' + i));
        GuiControl* shadow = panel->GetChild(i);
        // Pairs start after the ten shadows: for 'c' (i = 2), unlit is child 14 and lit is child
        // 15.
        GuiControl* unlit = panel->GetChild(n + 2 * i);
        GuiControl* lit = panel->GetChild(n + 2 * i + 1);
        // The shadow sits 2 to the right and 2 below its letter (552 against 550), at 0.4 opacity.
        EXPECT_EQ(shadow->GetX(), x + 2) << i;
        EXPECT_EQ(shadow->GetY(), 552);
        EXPECT_FLOAT_EQ(shadow->GetOpacity(), 0.4f);
        EXPECT_EQ(shadow->IsVisible(), 1);
        for (GuiControl* l : {unlit, lit}) {
            EXPECT_EQ(l->GetX(), x) << i;
            EXPECT_EQ(l->GetY(), 550);
            EXPECT_EQ(l->GetWidth(), w);
            EXPECT_EQ(l->GetHeight(), w);
            EXPECT_FLOAT_EQ(l->GetTextScale(), 1.0f);
            EXPECT_EQ(std::string(l->GetText()), std::string(1, static_cast<char>('a' + i)));
        }
        EXPECT_EQ(unlit->IsVisible(), 0);
        EXPECT_EQ(lit->IsVisible(), c.litVisible);
        // Each letter starts where the previous one ended: 'a' at 327, 'b' at 337, 'c' at 348.
        x += w;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, LetterRowTest,
                         ::testing::Values(PanelCase{"startup", false, 0, "LoadingPanel01", 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

// Argument -1 gives back01.jpg and reads the logo list. The text ab gives 2 x 3 = 6 letter
// children, and the two logos follow as children 6 and 7. old.png is already a texture, so only
// new.png is registered.
TEST(LoadingPanelsTest, WithoutLoadingPictureTheStartupPanelGetsTheLogos) {
    FakePanelHost host;
    host.text = "ab";
    host.textures["old.png"] = 0;
    host.logoBytes = LogoFile({Logo("old.png", 10, 20), Logo("new.png", 30, 40)}, 2);
    GuiControl* panel = BuildLoadingPanel01(host, -1);
    EXPECT_STREQ(panel->GetImageName(), "back01.jpg");
    EXPECT_EQ(host.registered, std::vector<std::string>{"new.png"});
    ASSERT_EQ(panel->GetChildCount(), 6 + 2);
    EXPECT_STREQ(panel->GetChild(6)->GetImageName(), "old.png");
    EXPECT_EQ(panel->GetChild(7)->GetX(), 30);
}

// A count beyond the data stops at the entries present, a cut-off y reads as 0, and a name longer
// than the data takes the bytes that remain. A negative count or no bytes at all yields no
// entries.
TEST(LogoDescTest, DamagedFilesNeverMakeEntriesPastTheirEnd) {
    const std::vector<uint8_t> one = LogoFile({Logo("a.png", 1, 2)}, 1);
    std::vector<uint8_t> hugeCount = LogoFile({Logo("a.png", 1, 2)}, 0x7FFFFFFF);
    std::vector<uint8_t> cutInY(one.begin(), one.end() - 4);
    std::vector<uint8_t> longName = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 'y'};
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        size_t entries;
        std::string firstName;
        int32_t firstY;
    } cases[] = {
        {"whole", one, 1, "a.png", 2},
        {"count larger than the file", hugeCount, 1, "a.png", 2},
        {"missing y reads as zero", cutInY, 1, "a.png", 0},
        {"name longer than the file", longName, 1, "xy", 0},
        {"negative count", LogoFile({}, -3), 0, "", 0},
        {"empty file", {}, 0, "", 0},
    };
    for (const auto& c : cases) {
        const std::vector<LogoEntry> entries = ReadLogoDesc(c.bytes);
        ASSERT_EQ(entries.size(), c.entries) << c.label;
        if (!entries.empty()) {
            EXPECT_EQ(std::string(entries[0].Name()), c.firstName) << c.label;
            EXPECT_EQ(entries[0].y, c.firstY) << c.label;
        }
    }
    // An entry written without a name reads back with a null Name(), while its x is still read.
    const std::vector<LogoEntry> noName = ReadLogoDesc(LogoFile({Logo(nullptr, 7, 8)}, 1));
    ASSERT_EQ(noName.size(), 1u);
    EXPECT_EQ(noName[0].Name(), nullptr);
    EXPECT_EQ(noName[0].x, 7);
}

}  // namespace
