// The intro (screen 37): the opening story before a player's first campaign level, five texts laid into
// fixed boxes over a full-screen picture, the last one pulsing; the first key or click once it is open
// leads on to the map (a release only when its press came on this screen).
#pragma once

#include <array>
#include <cstdint>

#include "menus/menu_panel.h"
#include "menus/text_area.h"

class IntroPanel : public MenuPanel {
public:
    static constexpr size_t kAreaCount = 5;

    IntroPanel();

    int32_t Setup() override { return 0; }
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnKeyUp(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) override;

    const TextArea& GetArea(size_t i) const { return areas_[i]; }
    float GetPulse() const { return pulse_; }
    float GetPulseSpeed() const { return pulseSpeed_; }

private:
    int32_t TakeInput();

    // 1 once a key or button was pressed while this screen was up.
    int32_t pressSeen_ = 0;
    float pulse_ = 0.0f;
    float pulseSpeed_ = 0.06f;
    std::array<TextArea, kAreaCount> areas_;
};
