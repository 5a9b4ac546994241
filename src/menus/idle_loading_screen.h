// A loading screen for one level's pictures (screen 36): one load step per frame lights the letters of the
// loading text and loads the level's queued sprites and textures; the music fades out while it opens, and
// once it has closed the level opens its briefing.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class IdleLoadingMenuPanel : public MenuPanel {
public:
    static constexpr int32_t kLastStep = 12;

    IdleLoadingMenuPanel();

    int32_t Setup() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    // One step of the loading; E_FAIL once every step is done.
    int32_t LoadStep();

    int32_t GetLoadStep() const { return loadStep_; }
    // How many letters of a text of n letters are lit before step `step`.
    static int32_t LitLetters(int32_t step, int32_t n);

private:
    void LightLetters(int32_t lit);
    // Loads queued items until `target` are done, at least one.
    static void LoadUntil(uint32_t target);

    int32_t loadStep_ = 0;
    int32_t letters_ = 0;
};
