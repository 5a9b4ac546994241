// The application's managers, real, over the fake device, files and sound output, reached through the
// services object as the game reaches them. A test adds what it needs (pictures, sprites, fonts, texts,
// controls) and reads back what happened: the queued quads, the cues played, the cursor it set.
//
// ServicesWorld owns the managers and points GetServices() at them; its destructor resets the services.
// ServicesFixture is a test fixture holding one.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_cue_table.h"
#include "audio/sound_system.h"
#include "audio/sound_test_support.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_table.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/fake_graphics_hosts.h"
#include "graphics/fake_texture_host.h"
#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "graphics/texture_anim_host.h"
#include "graphics/texture_manager.h"
#include "gui/gui_manager.h"
#include "platform/sound/sound_mixer.h"

// One cue played: its id and where it sounds.
struct PlayedCue {
    int32_t cue = -1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool looping = false;
};

// The size of the sheet a test sprite is cut from.
struct SheetSize {
    int width = 64, height = 32;
};

class ServicesWorld {
public:
    ServicesWorld() {
        SetAnimTextureHost(&animHost);
        animHost.readWholeFile = [this](const std::string& name, std::vector<uint8_t>* bytes) {
            return graphicsHosts.ReadFile(name.c_str(), bytes);
        };
        LoadCueTable();
        PointServicesHere();
    }
    // Points the services object at this world's managers (a later world may have taken it over).
    void PointServicesHere() {
        Services& services = GetServices();
        services.textures = &textures;
        services.animations = &animations;
        services.fonts = &fonts;
        services.quads = &quads;
        services.cursor = &cursor;
        services.sound = &sound;
        services.cues = &cues;
        services.gui = &gui;
        services.texts = &texts;
        services.clock = FrameClock{};
    }
    ~ServicesWorld() {
        ResetServices();
        gui.Clear();
        quads.DeleteAll();
    }
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    // ---- Pictures ----
    // A texture of the texture manager showing a width x height picture; not loaded until first used.
    Texture* AddPicture(const std::string& name, int width, int height) {
        device.images[name] = SolidImage(width, height, {200, 100, 50});
        const int32_t index = textures.AddTexture(name.c_str(), 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
        return textures.GetTexture(index);
    }
    // A texture whose picture is missing: it never gets a device texture.
    Texture* AddMissingPicture(const std::string& name) {
        const int32_t index = textures.AddTexture(name.c_str(), 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
        return textures.GetTexture(index);
    }
    // A one-frame animation "<name>.png" whose frame is the frameWidth x frameHeight rectangle at (left,
    // top) of a sheetWidth x sheetHeight sheet; the animation's index.
    int32_t AddSprite(const std::string& name, int32_t frameWidth, int32_t frameHeight, int32_t left,
                      int32_t top, SheetSize sheet = {}) {
        const int sheetWidth = sheet.width, sheetHeight = sheet.height;
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        graphicsHosts.files[upper + ".DAT"] = Words({frameWidth, frameHeight, 1, 1, 0, left, top});
        device.images[upper + "_part00.PNG"] = SolidImage(sheetWidth, sheetHeight, {10, 20, 30});
        return animations.AddAnimTexture((name + ".png").c_str(), 1, 0, -1, 0, 1, 0, 0);
    }
    // The sheet texture of a sprite's frame.
    Texture* SpriteSheet(int32_t sprite) {
        int32_t rect[4] = {};
        return animations.GetFrameTexture(sprite, 0, rect);
    }

    // ---- Fonts ----
    // A font in which every character is `advance` pixels wide; its index.
    int32_t AddFixedFont(int32_t advance, int32_t cellHeight = 16) {
        const std::string file = "fixed" + std::to_string(fonts.GetCount()) + ".dat";
        BitmapFont font("maker", "none.dat");
        font.SetCellHeight(cellHeight);
        for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
            FontGlyph& g = font.MutableGlyph(i);
            g.b = advance, g.advance = advance, g.atlasX = 0;
        }
        graphicsHosts.files[file] = font.EncodeDescription("fixed.png");
        return fonts.AddFont(file.c_str(), file.c_str());
    }

    // ---- Texts ----
    void SetTexts(const std::map<int32_t, std::string>& entries) {
        std::vector<TextListEntry> owned(entries.size());
        std::vector<const TextListEntry*> pointers;
        size_t i = 0;
        for (const auto& [id, text] : entries) {
            owned[i].id = id;
            owned[i].text = text;
            pointers.push_back(&owned[i++]);
        }
        const std::vector<uint8_t> bytes = TextTable::Write(pointers);
        texts.Load(bytes);
    }

    // ---- What happened ----
    // Copies of the quads queued this frame, in order.
    std::vector<TexturedQuad> Quads() const {
        std::vector<TexturedQuad> out;
        for (const TexturedQuad* quad : quads.Current()) out.push_back(*quad);
        return out;
    }
    void ClearQuads() {
        quads.EndFrame();
        quads.EndFrame();
    }
    // The cues played since the last call, in order.
    std::vector<PlayedCue> TakeCues() {
        std::vector<PlayedCue> out;
        for (int32_t id = nextSoundId_; id < nextSoundId_ + 1000; ++id) {
            const SoundInstance* played = sound.GetSound(id);
            if (!played) continue;
            PlayedCue c;
            auto it = cueOfWave_.find(played->GetWaveIndex());
            c.cue = it == cueOfWave_.end() ? -1 : it->second;
            played->GetPosition(&c.x, &c.y, &c.z);
            c.looping = played->IsLooping() != 0;
            out.push_back(c);
            nextSoundId_ = id + 1;
        }
        return out;
    }
    std::vector<int32_t> TakeCueIds() {
        std::vector<int32_t> ids;
        for (const PlayedCue& c : TakeCues()) ids.push_back(c.cue);
        return ids;
    }
    // Starts a looping sound; false once something has stopped it.
    int32_t StartLoopingSound() {
        return sound.Play(cues.GetCue(firstCue_)->variants[0]->waveIndex, 1, -1, nullptr);
    }
    bool IsPlaying(int32_t soundId) const { return sound.GetSound(soundId) != nullptr; }

    // Declared first, gone last: the managers release their textures through them.
    sound_test::ScopedSoundServices soundFiles;
    FakeTextureHost device;
    FakeGraphicsHosts graphicsHosts;
    TextureAnimHost animHost{&textures};
    TextureManager textures;
    AnimTextureManager animations;
    FontManager fonts;
    QuadQueue quads;
    MouseCursor cursor;
    SoundSystem sound;
    SoundCueTable cues{sound};
    GuiManager gui;
    TextTable texts;

private:
    // One row per named cue, each with a wave of its own, so a played sound names its cue.
    void LoadCueTable() {
        SoundMixer::SetOutputOpener(nullptr);
        std::string csv = "cue;file;loop;positional;volume;pan;tag\r\n\r\nnames;of;the;columns\r\n";
        for (int32_t id = 0; id < kSoundCueCount; ++id) {
            const char* name = SoundCueTable::CueName(id);
            if (!name || !*name) continue;
            const std::string file = "cue" + std::to_string(id) + ".wav";
            sound_test::Files()["sound\\" + file] = sound_test::WaveFile(std::vector<int16_t>(32 + id, 500));
            csv += std::string(name) + ";" + file + "\r\n";
            // The object selection sound asks for its variant by tag, strictly.
            if (id == kCueSelectDevice)
                for (int32_t tag = 0; tag < 20; ++tag)
                    csv += std::string(name) + ";" + file + ";;;;;" + std::to_string(tag) + "\r\n";
        }
        sound_test::Files()[kSoundTableFile] = std::vector<uint8_t>(csv.begin(), csv.end());
        EXPECT_EQ(sound.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
        EXPECT_EQ(cues.LoadSoundTable(), 0);
        firstCue_ = -1;
        for (int32_t id = 0; id < kSoundCueCount; ++id) {
            const SoundCue* cue = cues.GetCue(id);
            if (!cue || cue->variants.empty() || cue->variants[0]->waveIndex < 0) continue;  // music
            cueOfWave_[cue->variants[0]->waveIndex] = id;
            if (firstCue_ < 0) firstCue_ = id;
        }
        // Sounds are numbered in the order they start: a probe marks where this world's begin.
        nextSoundId_ = sound.Play(cues.GetCue(firstCue_)->variants[0]->waveIndex, 0, -1, nullptr) + 1;
        sound.StopAllSounds();
    }

    std::map<int32_t, int32_t> cueOfWave_;
    int32_t firstCue_ = -1;
    int32_t nextSoundId_ = 0;
};

class ServicesFixture : public testing::Test {
protected:
    void SetUp() override { world_ = std::make_unique<ServicesWorld>(); }
    void TearDown() override { world_.reset(); }

    ServicesWorld& World() { return *world_; }

    std::unique_ptr<ServicesWorld> world_;
};
