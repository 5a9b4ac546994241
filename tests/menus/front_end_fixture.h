// A game object with the real front-end screens and the stage-4 front-end panels declared over the
// services world: fixed-width fonts, the game's texts for these screens, recording application requests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_test_support.h"
#include "game/game_shell_test_support.h"
#include "game/options_record.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/front_end_panels.h"
#include "menus/front_end_host.h"
#include "menus/screen_constructors.h"

namespace front_end_test {

// Every glyph is this wide in every font; a cell is 16 high.
constexpr int32_t kAdvance = 10;

class FrontEndFixture : public shell_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetScreenConstructor(ConstructMenuScreen);
        for (int i = 0; i < 5; ++i) World().AddFixedFont(kAdvance);
        World().SetTexts(
            {{0, "No player"},    {11, "Player"},      {34, "Shopkeeper"},     {108, "Options"},
             {109, "Sound"},      {110, "Music"},      {111, "Own cursor"},    {112, "Full screen"},
             {113, "OK"},         {114, "Player: "},   {115, "Change player"}, {116, "Play"},
             {117, "Free play"},  {118, "Options"},    {120, "Quit"},          {121, "Type your name"},
             {122, "Cancel"},     {123, "OK"},         {124, "Players"},       {125, "Select"},
             {126, "New player"}, {127, "Delete"},     {128, "Close"},         {129, "Delete?"},
             {130, "Delete"},     {131, "Keep"},       {132, "Taken"},         {133, "OK"},
             {249, "Won!"},       {251, "New player"}, {252, "Main menu"},     {254, "Play again"}});
        g_options = OptionsRecord();
        g_options.soundVolume_ = 0.5f;
        g_options.musicVolume_ = 0.25f;
        FrontEndHost& host = GetFrontEndHost();
        host.requestQuit = [this](int32_t flag) { quits.push_back(flag); };
        host.setFullscreen = [this](int32_t flag) { fullscreenCalls.push_back(flag); };
        host.showSystemCursor = [this](bool show) { cursorCalls.push_back(show); };
        host.saveSettings = [this] { ++saves; };
        host.loginName = [this] { return loginName; };
        GetServices().displayChoice.get = [](int32_t* fullscreen, int32_t* adapter, int32_t* device,
                                       int32_t* mode) {
            *fullscreen = runsFullscreen;
            *adapter = *device = *mode = 0;
        };
        runsFullscreen = 0;
        scope_.SetCampaignLevels(3);
    }
    void TearDown() override {
        GetFrontEndHost() = FrontEndHost{};
        GetServices().displayChoice.get = nullptr;
        g_options = OptionsRecord();
        GameFixture::TearDown();
    }

    // Declares the front-end panels of stage 4, in their order.
    void DeclarePanels() {
        ControlDeclaration d;
        DeclareOptionsPanel01(d);
        DeclareDupNameMenuPanel01(d);
        DeclareDeletePlayerMenuPanel01(d);
        DeclareCreatePlayerMenuPanel01(d);
        DeclareAfterWinMenuPanel01(d);
        DeclareSelectPlayerMenuPanel01(d);
        DeclareMainMenuPanel01(d);
    }

    // One frame step 40 ms later.
    void Step() {
        now_ += 40;
        SetTime(now_);
        game_->FrameMove(now_, nullptr);
    }
    // Steps until every screen on the stack has finished fading in or out (at most 100 steps).
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            bool busy = false;
            for (int32_t k = 0; k < game_->GetScreenCount(); ++k)
                busy = busy || game_->GetScreen(k)->GetState() != kMenuOpen;
            if (!busy) return;
            Step();
        }
    }
    ShellScreen* Open(int32_t id) {
        ShellScreen* screen = game_->PushScreen(id, nullptr);
        Settle();
        return screen;
    }
    GuiControl* Control(const char* panel, const char* name) {
        GuiControl* p = World().gui.FindByName(panel);
        return p ? p->FindChild(name) : nullptr;
    }
    // A press on a declared control, as the mouse gives it.
    void Click(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << name;
        control->SimulateClick();
    }
    std::string NameOf(int32_t i) const { return players_.GetPlayer(i)->name_; }

    static inline int32_t runsFullscreen = 0;
    std::vector<int32_t> quits;
    std::vector<int32_t> fullscreenCalls;
    std::vector<bool> cursorCalls;
    int saves = 0;
    std::string loginName = "alice";
    uint32_t now_ = 1000;
    DataScope scope_;
};

}  // namespace front_end_test
