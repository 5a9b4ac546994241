// The catalogue records' services over the application's managers and the game's drawing shortcut, and
// the game object's data link over the game data.
#pragma once

#include "game/catalog_services.h"
#include "game/game.h"

class AnimTextureManager;
class FontManager;
class GameData;
class TextureManager;

class AppCatalogServices : public CatalogServices {
public:
    // Sprite frames are drawn through the game object in g_game; without one nothing is drawn.
    AppCatalogServices(AnimTextureManager& animations, TextureManager& textures, FontManager& fonts)
        : animations_(animations), textures_(textures), fonts_(fonts) {}

    int32_t FindAnimTexture(const char* name) override;
    int32_t FindTexture(const char* name) override;
    int32_t GetAnimFrameWidth(int32_t sprite) override;
    int32_t GetAnimFrameHeight(int32_t sprite) override;
    int32_t AnimHitTest(int32_t sprite, float t, float x, float y, float radius) override;
    HRESULT DrawSpriteFrame(void* device, int32_t stateBlock, float x, float y, float w, float h,
                            int32_t sprite, float t, int32_t r, int32_t g, int32_t b, float alpha,
                            int32_t flags) override;
    float GetTextWidth(int32_t font, const char* text) override;
    float GetTextHeight(int32_t font, const char* text) override;
    void EnsureAnimLoaded(int32_t sprite) override;
    void EnsureTextureLoaded(int32_t texture) override;

private:
    AnimTextureManager& animations_;
    TextureManager& textures_;
    FontManager& fonts_;
};

// Game::LoadData runs the game data's loading with the game's own steps in their places.
class AppDataLink : public GameDataLink {
public:
    explicit AppDataLink(GameData& data) : data_(data) {}
    HRESULT LoadData(const GameLoadSteps& steps) override;
    void Cleanup() override;

private:
    GameData& data_;
};
