// Shared helpers of the catalogue tests: the real managers with sprite and texture names, a fake level,
// injected random draws.
#pragma once

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "audio/sound_globals.h"
#include "game/data_hooks.h"
#include "game/game_data.h"
#include "game/level_view.h"
#include "platform/os.h"
#include "platform/random.h"
#include "services_fixture.h"

inline std::string UpperName(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The real managers (services_fixture.h) with the sprites and pictures a catalogue test names, each under
// its full file name and found without regard to case as the records look them up.
class CatalogWorld : public ServicesWorld {
public:
    // Pictures are numbered from here up, clear of the sprites' numbers, as the records keep sprites and
    // pictures in one table of slots.
    static constexpr int32_t kFirstPicture = 100;

    CatalogWorld() {
        for (int32_t i = 0; i < kFirstPicture; ++i) {
            const std::string name = "unused picture " + std::to_string(i);
            textures.AddTexture(name.c_str(), 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
        }
    }

    // A sprite of `frames` w x h frames side by side on a sheet of its own, filled with `sheet` (opaque
    // when not given); its index in the animated-texture manager.
    int32_t AddSprite(const std::string& name, int32_t w = 8, int32_t h = 8, const TextureImage* sheet = nullptr,
                      int32_t frames = 1) {
        std::vector<int32_t> table{w, h, 1, frames};
        for (int32_t f = 0; f < frames; ++f) table.insert(table.end(), {0, f * w, 0});
        graphicsHosts.files[AnimTexture::FrameTableName(name.c_str())] = WordList(table);
        const std::string upper = AnimTexture::UpperAscii(name);
        std::string extension;
        const size_t at = AnimTexture::FindImageExtension(upper, &extension);
        if (at != std::string::npos) {
            device.images[AnimTexture::PartFileName(upper.substr(0, at), 0, extension)] =
                sheet ? *sheet : SolidImage(std::max(w * frames, 1), std::max(h, 1), {10, 20, 30, 255}, true);
        }
        return animations.AddAnimTexture(name.c_str(), 1, 0, -1, 0, 1, 0, 0);
    }
    // A 4 x 4 picture; its index in the texture manager.
    int32_t AddTexture(const std::string& name) {
        device.images[name] = SolidImage(4, 4, {200, 100, 50});
        return textures.AddTexture(name.c_str(), 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
    }
    int32_t FindAnimTexture(const std::string& name) const { return animations.FindAnimTexture(name.c_str()); }
    int32_t FindTexture(const std::string& name) const { return textures.FindTexture(name.c_str()); }
    // Whether a sprite's sheet, or a picture, holds its pixels on the device.
    bool SpriteLoaded(int32_t sprite) {
        const Texture* sheet = SpriteSheet(sprite);
        return sheet && sheet->IsLoaded();
    }
    bool TextureLoaded(int32_t texture) const {
        const Texture* t = textures.GetTexture(texture);
        return t && t->IsLoaded();
    }

private:
    static std::vector<uint8_t> WordList(const std::vector<int32_t>& words) {
        std::vector<uint8_t> bytes;
        for (int32_t w : words) {
            const uint32_t u = static_cast<uint32_t>(w);
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
        }
        return bytes;
    }
};

class FakeLevel : public LevelView {
public:
    float GetMoneySnapshot() const override { return money; }
    int32_t GetFreeFloorArea() const override { return freeArea; }
    float GetCategoryWeight(int32_t c) const override {
        auto it = weights.find(c);
        return it == weights.end() ? 1.0f : it->second;
    }
    int32_t IsCategoryUnlocked(int32_t c) const override { return unlocked.count(c) ? 1 : 0; }
    int32_t HasDeviceOfCategory(int32_t c) const override { return devices.count(c) ? 1 : 0; }

    float money = 0.0f;
    int32_t freeArea = 1000;
    std::map<int32_t, float> weights;
    std::map<int32_t, int> unlocked, devices;
};

// Installs a GameData as the running game's data and puts the hooks back afterwards.
struct DataScope {
    DataScope() {
        ResetDataHooks();
        GetServices().gameData = &data;
        g_currentLevel = 0;
        g_freePlayMode = 0;
        g_numberFormat = 0;
        g_soundPanFactor = 0.0f;
    }
    ~DataScope() {
        SetRandStubForTest(nullptr);
        os::SetProgramFolderForTest("");
        GetServices().gameData = nullptr;
        ResetDataHooks();
        g_numberFormat = 0;
    }
    // Makes `folder` the program folder until the end of the scope.
    void UseProgramFolder(const std::string& folder) {
        os::SetProgramFolderForTest(folder);
        os::ForgetListings();
    }
    // A campaign of n levels (layout names only).
    void SetCampaignLevels(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("level" + std::to_string(i));
        data.SetCampaignLayoutNames(names);
    }
    // Rand() gives these draws, then 0 (RandomInt(n) = draw / 32767 x n, RandomFloat the same).
    void ScriptRand(std::deque<int> draws) {
        randDraws = std::move(draws);
        SetRandStubForTest([this] {
            if (randDraws.empty()) return 0;
            int v = randDraws.front();
            randDraws.pop_front();
            return v;
        });
    }
    // Files served from memory instead of the program folder.
    void ServeFiles(std::map<std::string, std::vector<uint8_t>> served) {
        files = std::move(served);
        GetDataHooks().readFile = [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }

    GameData data;
    std::deque<int> randDraws;
    std::map<std::string, std::vector<uint8_t>> files;
};
