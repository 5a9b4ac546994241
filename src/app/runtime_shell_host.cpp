// The game object's host while the game runs: the application's answers, plus the textures, the quad
// queue and the players of the runtime.
#include "app/app_shell_host.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game_host.h"
#include "game/settings_file.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"

namespace {

// The game object's host: the application's answers, plus the textures, quads and players of the runtime.
class RuntimeShellHost : public AppShellHost {
public:
    explicit RuntimeShellHost(GameRuntime& runtime) : AppShellHost(runtime.GetApp()), rt_(runtime) {}

    int32_t GetPlayerCount() override { return rt_.GetPlayerData().GetPlayerCount(); }
    const char* GetCurrentPlayerName() override {
        const PlayerProfile* player = rt_.GetPlayerData().GetCurrentPlayer();
        return player ? player->name_.c_str() : nullptr;
    }
    void FillLevelRecords() override { rt_.GetPlayerData().FillLevelRecords(); }
    float GetTextWidth(int32_t font, const char* text) override {
        return static_cast<float>(rt_.GetApp().GetFontManager().GetTextWidth(font, text));
    }
    Texture* GetTexture(int32_t index) override { return rt_.GetTextureManager().GetTexture(index); }
    bool IsTextureLoaded(Texture* texture) override { return texture && texture->IsLoaded(); }
    void LoadTexture(Texture* texture) override {
        if (texture) texture->EnsureLoaded();
    }
    IDirect3DTexture8* GetD3DTexture(Texture* texture) override {
        return texture ? texture->GetD3DTexture() : nullptr;
    }
    int32_t GetTextureWidth(Texture* texture) override { return texture ? texture->GetWidth() : 0; }
    int32_t GetTextureHeight(Texture* texture) override { return texture ? texture->GetHeight() : 0; }
    float PixelToU(Texture* texture, int32_t x) override { return texture ? texture->PixelToU(x) : 0.0f; }
    float PixelToV(Texture* texture, int32_t y) override { return texture ? texture->PixelToV(y) : 0.0f; }
    bool GetFrameTextureAtTime(int32_t sprite, float t, SpriteFrame* out) override {
        if (!out) return false;
        out->texture = rt_.GetApp().GetAnimTextureManager().GetFrameTextureAtTime(sprite, t, out->rect);
        return out->texture != nullptr;
    }
    bool GetFrameTexture(int32_t sprite, int32_t frame, SpriteFrame* out) override {
        if (!out) return false;
        out->texture = rt_.GetApp().GetAnimTextureManager().GetFrameTexture(sprite, frame, out->rect);
        return out->texture != nullptr;
    }
    void QueueQuad(const QuadRequest& request) override {
        RawQuadVertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const QuadVertex& from = request.vertices[i];
            vertices[i] = {from.x, from.y, from.z, from.rhw, from.color, from.u, from.v};
        }
        rt_.QueueRawQuad(request.stateBlock, request.texture, vertices);
    }

private:
    GameRuntime& rt_;
};

}  // namespace

std::shared_ptr<GameShellHost> MakeRuntimeShellHost(GameRuntime& runtime) {
    return std::make_shared<RuntimeShellHost>(runtime);
}
