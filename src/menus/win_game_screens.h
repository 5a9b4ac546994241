// The end of the campaign: the campaign-won screen (screen 10) with the closing story, a five-second
// reveal and a glowing bottom line, and the small choice over it (screen 39): a new player or the main
// menu.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"
#include "menus/text_area.h"

class GuiControl;

class WinGamePanel : public MenuPanel {
public:
    WinGamePanel();

    int32_t Setup() override { return 0; }
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnKeyUp(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) override;

    float GetReveal() const { return reveal_; }
    float GetBottomAlpha() const { return bottomAlpha_; }
    const TextArea& GetStory() const { return story_; }
    const TextArea& GetTitle() const { return title_; }
    const TextArea& GetBottomLine() const { return bottomLine_; }

private:
    int32_t TakeInput();
    void FitStory();

    float reveal_ = 0.0f;
    float bottomAlpha_ = 0.0f;
    float pulse_ = 0.0f;
    float pulseSpeed_ = 0.06f;
    TextArea story_;
    TextArea title_;
    TextArea bottomLine_;
};

class AfterWinMenuPanel : public MenuPanel {
public:
    AfterWinMenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    float GetTextScale() const { return textScale_; }
    int32_t GetTextTop() const { return textTop_; }

private:
    // The height of one story line at the text scale, rounded.
    int32_t LineStep() const;

    float textScale_ = 0.7f;
    int32_t textTop_ = 0;
};

int32_t OnAfterWinNewPlayer(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnAfterWinMainMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Wired to nothing: closes the campaign-won screen towards the main menu and saves the settings.
int32_t OnWinGameToMainMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
