// A fixture that points the services object at real managers built over the test fakes: textures over
// the in-memory texture device, fonts whose glyph widths are known, a GUI manager, a text table, control
// sounds drawn at random, and files held in memory. Declarations and screens run against it as they run
// in the game.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_system.h"
#include "base/file_source.h"
#include "base/services.h"
#include "base/text_list_entry.h"
#include "base/text_table.h"
#include "graphics/font_manager.h"
#include "graphics/texture_manager.h"
#include "gui/fake_gui_backend.h"
#include "gui/gui_manager.h"
#include "graphics/fake_graphics_hosts.h"
#include "graphics/fake_texture_host.h"
#include "base/utility.h"
#include "platform/random.h"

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

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"font05.dat", "font04.dat", "font06.dat", "font08.dat", "font09.dat"})
            graphics_.files[f] = KnownWidthFont();
        fonts_.AddGameFonts();
        SetGuiBackend(&backend_);
        SetGuiManager(&gui_);
        Services& s = GetServices();
        s.textures = &textures_;
        s.fonts = &fonts_;
        s.gui = &gui_;
        s.texts = &texts_;
        s.sound = &sound_;
        s.files = &files_;
        s.clock.width = 800;
        s.clock.height = 600;
        SRand(1);
    }
    void TearDown() override {
        ResetServices();
        gui_.Clear();
        SetGuiManager(nullptr);
        SetGuiBackend(nullptr);
    }

    // Replaces the text table with these texts (id, text) and string lists (id, lines).
    void SetTexts(const std::vector<std::pair<int, std::string>>& texts,
                  const std::vector<std::pair<int, std::vector<std::string>>>& lists = {}) {
        std::vector<std::unique_ptr<TextListEntry>> owned;
        for (const auto& [id, text] : texts) {
            owned.push_back(std::make_unique<TextListEntry>());
            owned.back()->id = id;
            owned.back()->text = text;
        }
        for (const auto& [id, lines] : lists) {
            owned.push_back(std::make_unique<TextListEntry>());
            owned.back()->id = id;
            owned.back()->kind = 1;
            owned.back()->strings = lines;
        }
        std::vector<const TextListEntry*> entries;
        for (const auto& e : owned) entries.push_back(e.get());
        texts_.Load(TextTable::Write(entries));
    }

    // Names of the top-level controls, in order.
    std::vector<std::string> TopLevelNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < gui_.GetTopLevelCount(); ++i) names.push_back(gui_.GetTopLevel(i)->GetName());
        return names;
    }

    texture_fakes::FakeTextureHost textureDevice_;
    FakeGraphicsHosts graphics_;
    CueGuiBackend backend_;
    TextureManager textures_;
    FontManager fonts_;
    GuiManager gui_;
    TextTable texts_;
    SoundSystem sound_;
    MemoryFiles files_;
};

}  // namespace services_test
