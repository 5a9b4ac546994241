// Shared fakes of the catalogue tests: sprite and texture names, a level, injected random draws.
#pragma once

#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "audio/sound_globals.h"
#include "game/catalog_services.h"
#include "game/data_hooks.h"
#include "game/game_data.h"
#include "game/level_view.h"
#include "platform/os.h"
#include "platform/random.h"

inline std::string UpperName(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct DrawCall {
    float x, y, w, h;
    int32_t sprite;
    float t;
    int32_t r, g, b;
    float alpha;
    int32_t flags;
};

// Names registered by a test, matched without regard to case like the managers do.
class FakeServices : public CatalogServices {
public:
    FakeServices() { SetCatalogServices(this); }
    ~FakeServices() override { SetCatalogServices(nullptr); }

    int32_t AddSprite(const std::string& name, int32_t w = 0, int32_t h = 0) {
        int32_t id = next_++;
        sprites[UpperName(name)] = id;
        frames[id] = {w, h};
        return id;
    }
    int32_t AddTexture(const std::string& name) {
        int32_t id = next_++;
        textures[UpperName(name)] = id;
        return id;
    }
    int32_t FindAnimTexture(const char* name) override {
        auto it = sprites.find(UpperName(name));
        return it == sprites.end() ? -1 : it->second;
    }
    int32_t FindTexture(const char* name) override {
        auto it = textures.find(UpperName(name));
        return it == textures.end() ? -1 : it->second;
    }
    int32_t GetAnimFrameWidth(int32_t id) override { return frames[id].first; }
    int32_t GetAnimFrameHeight(int32_t id) override { return frames[id].second; }
    int32_t AnimHitTest(int32_t sprite, float, float x, float y, float) override {
        hitQueries.push_back({x, y, 0, 0, sprite, 0, 0, 0, 0, 0, 0});
        return opaque ? 1 : 0;
    }
    HRESULT DrawSpriteFrame(void*, int32_t, float x, float y, float w, float h, int32_t sprite, float t,
                            int32_t r, int32_t g, int32_t b, float alpha, int32_t flags) override {
        draws.push_back({x, y, w, h, sprite, t, r, g, b, alpha, flags});
        return S_OK;
    }
    // Fonts: every character is `charWidth` wide and the font `lineHeight` high.
    float GetTextWidth(int32_t, const char* text) override {
        return charWidth * static_cast<float>(std::string(text).size());
    }
    float GetTextHeight(int32_t, const char*) override { return lineHeight; }
    void EnsureAnimLoaded(int32_t id) override { loaded.push_back("sprite " + std::to_string(id)); }
    void EnsureTextureLoaded(int32_t id) override { loaded.push_back("texture " + std::to_string(id)); }

    std::map<std::string, int32_t> sprites, textures;
    std::map<int32_t, std::pair<int32_t, int32_t>> frames;
    std::vector<DrawCall> draws, hitQueries;
    std::vector<std::string> loaded;
    bool opaque = true;
    float charWidth = 10.0f;
    float lineHeight = 20.0f;

private:
    int32_t next_ = 100;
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
        g_gameData = &data;
        g_currentLevel = 0;
        g_freePlayMode = 0;
        g_numberFormat = 0;
        g_soundPanFactor = 0.0f;
    }
    ~DataScope() {
        SetRandStubForTest(nullptr);
        os::SetProgramFolderForTest("");
        g_gameData = nullptr;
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
