// The game object's host while the game runs: the application's answers, plus the players of the
// runtime and the font manager's text widths.
#include "app/app_shell_host.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game_host.h"
#include "game/settings_file.h"
#include "graphics/font_manager.h"

namespace {

// The players come from the runtime, text widths from the font manager.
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

private:
    GameRuntime& rt_;
};

}  // namespace

std::shared_ptr<GameShellHost> MakeRuntimeShellHost(GameRuntime& runtime) {
    return std::make_shared<RuntimeShellHost>(runtime);
}
