// The results of a level: the won screens (9 and 11, and 12 for the tutorial levels) with their staged
// reveal, salutes and stars, and the day-end screens (7 campaign, 32 view mode, 35 free play) with the
// day's figures. Each shows the featured customer's portrait, name and saying.
#pragma once

#include <cstdint>
#include <vector>

#include "menus/featured_customer.h"
#include "menus/menu_panel.h"
#include "menus/result_panel_layout.h"

class GuiControl;

class WinLevelMenuPanel : public MenuPanel {
public:
    // The reveal: four stages of half a second, each opened by a salute and a burst of stars.
    static constexpr int32_t kStageCount = 4;
    static constexpr float kStageLength = 0.5f;
    static constexpr float kRevealPerStep = 0.04f;
    static constexpr float kRevealDone = 100.0f;
    static constexpr int32_t kFirstStageStars = 14;
    static constexpr int32_t kLabelStageStars = 7;

    explicit WinLevelMenuPanel(int32_t id);

    int32_t Setup() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;

    int32_t BuildResultText();

    float GetRevealTime() const { return revealTime_; }
    float GetQuoteAlpha() const { return quoteAlpha_; }
    int32_t GetCustomersServed() const { return customersServed_; }
    int32_t GetCustomersGaveUp() const { return customersGaveUp_; }
    const FeaturedCustomer& GetFeatured() const { return featured_; }

protected:
    WinLevelMenuPanel(int32_t id, const char* panelName, const ResultPanelLayout* layout);

private:
    // Completes the reveal at once; false while the screen is not open.
    bool CompleteReveal();
    // Shows the stage's controls at level f; when it begins, the salute and the star positions.
    void RevealStage(GuiControl* panel, int32_t stage, float f, bool begins, std::vector<D3DXVECTOR3>* stars);
    void AddStar(const D3DXVECTOR3& at);

    const char* panelName_;
    const ResultPanelLayout* layout_;
    FeaturedCustomer featured_;
    float quoteAlpha_ = 0.0f;
    int32_t customersServed_ = 0;
    int32_t customersGaveUp_ = 0;
    float revealTime_ = 0.0f;
};

class WinTutorialLevelMenuPanel : public WinLevelMenuPanel {
public:
    WinTutorialLevelMenuPanel();
};

// What the three day-end screens share: their setup and drawing.
class DayEndScreen : public MenuPanel {
public:
    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    const FeaturedCustomer& GetFeatured() const { return featured_; }
    int32_t GetCustomersServed() const { return customersServed_; }
    int32_t GetCustomersGaveUp() const { return customersGaveUp_; }

protected:
    DayEndScreen(int32_t id, const char* panelName, const ResultPanelLayout* layout);
    // Fills the screen's own labels from its figures.
    virtual void FillLabels(GuiControl* panel) = 0;

    int32_t customersServed_ = 0;
    int32_t customersGaveUp_ = 0;

private:
    const char* panelName_;
    const ResultPanelLayout* layout_;
    FeaturedCustomer featured_;
};

class LostDayMenuPanel : public DayEndScreen {
public:
    static constexpr int32_t kDaysInLevel = 7;
    LostDayMenuPanel();
    int32_t GetScore() const { return score_; }
    int32_t GetScoreTarget() const { return scoreTarget_; }
    int32_t GetDaysLeft() const { return daysLeft_; }
    int32_t GetDayNumber() const { return dayNumber_; }

private:
    void FillLabels(GuiControl* panel) override;
    int32_t score_ = 0;
    int32_t scoreTarget_ = 0;
    int32_t daysLeft_ = 0;
    int32_t dayNumber_ = 0;
};

class LostDayViewMenuPanel : public DayEndScreen {
public:
    LostDayViewMenuPanel();
    int32_t GetMoney() const { return money_; }

private:
    void FillLabels(GuiControl* panel) override;
    int32_t money_ = 0;
};

class LostDayFreePlayMenuPanel : public DayEndScreen {
public:
    LostDayFreePlayMenuPanel();

private:
    void FillLabels(GuiControl* panel) override;
};

// The score against its target in whole percent, computed in 64 bits; 0 for a target of 0 or less.
int32_t ScorePercent(int32_t score, int32_t target);

// The game closing on a won level's screen: records the win as the screen's continue would, ahead of the
// settings the close saves.
void RecordWinBeforeClosing();
int32_t OnWinLevelContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnWinTutorialLevelContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnWinLevelToMap(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnWinLevelToFreePlay(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayViewContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayViewToMap(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayFreePlayContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayFreePlayToMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayToMap(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostDayRestart(GuiControl* control, int32_t button, int32_t x, int32_t y);
