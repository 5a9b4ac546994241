// The notice, shown while a level is played, that the second and third tabs of the build catalogue have
// opened (screen 29). Its check box stands for showing the notice again and writes the current player's
// notice flag at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/menu_panel.h"

class GuiControl;

class EnableTab2And3MenuPanel : public MenuPanel {
public:
    EnableTab2And3MenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    const std::vector<std::string>& GetTextLines() const { return textLines_; }
    float GetTextScale() const { return textScale_; }

private:
    std::vector<std::string> textLines_;
    float textScale_ = 1.0f;
};

int32_t OnTabsNoticeClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnTabsNoticeCheckOff(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnTabsNoticeCheckOn(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnTabsNoticeCheckToggle(GuiControl* control, int32_t button, int32_t x, int32_t y);
