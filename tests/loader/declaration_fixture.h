// A fixture for declarations and screens: the application's managers of tests/services_fixture.h, with
// fonts whose glyph widths are known, control sounds drawn at random, and files held in memory. They run
// against it as they run in the game.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file_source.h"
#include "base/services.h"
#include "base/state_panel_group.h"
#include "base/text_list_entry.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "graphics/bitmap_font.h"
#include "gui/fake_gui_backend.h"
#include "gui/gui_control.h"
#include "platform/random.h"
#include "services_fixture.h"
#include "text_table_bytes.h"

namespace services_test {

// Files held in memory.
class MemoryFiles : public FileSource {
public:
    bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) override {
        reads.push_back(name);
        auto it = files.find(name);
        if (bytes) bytes->clear();
        if (it == files.end()) return false;
        if (bytes) *bytes = it->second;
        return true;
    }
    int FileExists(const char* name) override { return files.count(name) ? 1 : 0; }

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> reads;
};

// The controls draw their default sounds through the GUI backend: here each cue has five variants, one
// drawn at random as the cue table draws it, and every draw is recorded.
class CueGuiBackend : public FakeGuiBackend {
public:
    int32_t GetCueSoundId(int32_t cue, int32_t, int32_t) override {
        cueDraws.push_back(cue);
        return cue * 10 + RandomInt(5);
    }
};

// Letters 'a' to 'z' are 10 + their place in the alphabet wide; every other glyph is 10 wide. Cells are
// 16 high.
inline int32_t GlyphWidth(char c) {
    return c >= 'a' && c <= 'z' ? 10 + (c - 'a') : 10;
}

inline std::vector<uint8_t> KnownWidthFont() {
    BitmapFont font("maker", "none.dat");
    font.SetCellHeight(16);
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        g.advance = GlyphWidth(static_cast<char>(i + 32));
        g.b = g.advance;
    }
    return font.EncodeDescription("font.png");
}

// The application's managers (ServicesWorld) with what declarations and screens need on top: fonts of known
// glyph widths, a GUI backend that records its cue draws, and files in memory. Install puts them into the
// services object and the GUI layer; Uninstall takes them out again.
// The application's preload list and state groups, as the panel declarations fill them.
struct PanelLists {
    PanelLists() {
        for (int state = 0; state < kStatePanelGroupCount; ++state) {
            owned.push_back(std::make_unique<StatePanelGroup>(state));
            groups.push_back(owned.back().get());
        }
    }
    void PointServicesHere() {
        GetServices().preloadPanels = &preload;
        GetServices().statePanelGroups = &groups;
    }
    // (state, panel) of every group, state by state, each group in the order its panels came.
    std::vector<std::pair<int32_t, int32_t>> States() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const StatePanelGroup* group : groups)
            for (int panel : group->Panels()) out.push_back({group->GetState(), panel});
        return out;
    }

    std::vector<int> preload;
    std::vector<std::unique_ptr<StatePanelGroup>> owned;
    std::vector<StatePanelGroup*> groups;
};

struct ServicesRig {
    void Install() {
        world.PointServicesHere();
        panels.PointServicesHere();
        for (const char* f : {"font05.dat", "font04.dat", "font06.dat", "font08.dat", "font09.dat"})
            world.graphicsHosts.files[f] = KnownWidthFont();
        world.fonts.AddGameFonts();
        SetGuiBackend(&backend);
        SetGuiManager(&world.gui);
        previousFiles_ = GetServices().files;
        GetServices().files = &files;
        SRand(1);
    }
    void Uninstall() {
        GetServices().preloadPanels = nullptr;
        GetServices().statePanelGroups = nullptr;
        world.gui.Clear();
        SetGuiManager(nullptr);
        SetGuiBackend(nullptr);
        GetServices().files = previousFiles_;
    }

    // Replaces the text table with these texts (id, text) and string lists (id, lines).
    void SetTexts(const std::vector<std::pair<int32_t, std::string>>& list,
                  const std::vector<std::pair<int32_t, std::vector<std::string>>>& lists = {}) {
        world.texts.Load(TextTableBytes(list, lists));
    }

    // Names of the top-level controls, in order.
    std::vector<std::string> TopLevelNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < world.gui.GetTopLevelCount(); ++i)
            names.push_back(world.gui.GetTopLevel(i)->GetName());
        return names;
    }

    ServicesWorld world;
    PanelLists panels;
    CueGuiBackend backend;
    MemoryFiles files;
    TextureManager& textures = world.textures;
    GuiManager& gui = world.gui;

private:
    FileSource* previousFiles_ = nullptr;
};

class DeclarationFixture : public ::testing::Test {
protected:
    void SetUp() override { rig_.Install(); }
    void TearDown() override { rig_.Uninstall(); }

    void SetTexts(const std::vector<std::pair<int, std::string>>& list,
                  const std::vector<std::pair<int, std::vector<std::string>>>& lists = {}) {
        rig_.SetTexts(list, lists);
    }
    std::vector<std::string> TopLevelNames() const { return rig_.TopLevelNames(); }
    // What the declarations put into the application's state groups, state by state.
    std::vector<std::pair<int32_t, int32_t>> States() const { return rig_.panels.States(); }

    ServicesRig rig_;
    CueGuiBackend& backend_ = rig_.backend;
    TextureManager& textures_ = rig_.textures;
    GuiManager& gui_ = rig_.gui;
    MemoryFiles& files_ = rig_.files;
    // What the declarations put into the application's preload list.
    std::vector<int>& preload_ = rig_.panels.preload;
};

}  // namespace services_test
