// The two screens that open the game: the start-up screen after loading (screen 24), whose two lines fade
// over the loading picture until a key, a click or ten seconds lead on, and the main menu (screen 1), the
// hub of the front end, with its play caption and the callbacks of its buttons.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class GuiControl;

class AfterLoadingPanel : public MenuPanel {
public:
    AfterLoadingPanel();

    int32_t Setup() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;

    float GetTimer() const { return timer_; }

private:
    // Closes and opens the main menu, and the new-player dialog over it when there is no player.
    int32_t MoveOn();
    int32_t TakeInput();
    void DrawFirstText(float alpha) const;
    void DrawSecondText(float alpha) const;

    float timer_ = 0.0f;
};

// The play button's caption fitted: at least 250 and at most 400 pixels wide.
struct PlayCaptionFit {
    int32_t width = 0;
    float scale = 1.0f;
};
PlayCaptionFit FitPlayCaption(int32_t textWidth);

class MainMenuPanel : public MenuPanel {
public:
    MainMenuPanel();

    int32_t Setup() override;
    // "Play", or the finished campaign's caption once the current player has won it; the button is centred.
    void UpdatePlayCaption();
    // After every selection of the game's player data (also one leaving no current player).
    void OnCurrentPlayerChanged() override { UpdatePlayCaption(); }
};

int32_t OnMainMenuSelectPlayer(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMainMenuPlay(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMainMenuFreePlay(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMainMenuOptions(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMainMenuExit(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Wired to nothing: looks the main menu up.
int32_t FindMainMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
