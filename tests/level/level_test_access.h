// Test access to a level's state: what a level's own work sets in play (its clock, speed, goals, figures and
// fades), set directly, so a test can put a level in the state it needs. A friend of `Level`.
#pragma once

#include <memory>
#include <vector>

#include "level/level.h"
#include "world/customer.h"

class LevelTestAccess {
public:
    explicit LevelTestAccess(Level& level) : level_(level) {}

    // The speed buttons set it with their input; tests set it directly.
    void SetSpeedMode(int32_t mode) { level_.speedMode_ = mode; }
    // The goals decide it with their own work; tests set it directly.
    void SetGoalsMet(int32_t met) { level_.goalsMet_ = met; }
    void SetCatalogLocked(int32_t locked) { level_.catalogLocked_ = locked; }
    // The tools' orientations; the input sets them with the mouse wheel, tests directly.
    void SetToolOrientations(int32_t device, int32_t floor, int32_t wall) {
        level_.deviceToolRotation_ = device;
        level_.floorToolRotation_ = floor;
        level_.wallToolSide_ = wall;
    }
    // Where a day of the level stands; the tick and the day's end move it, tests set it directly.
    void SetClock(float clock) { level_.clock_ = clock; }
    void SetDayEndScreenAllowed(int32_t allowed) { level_.dayEndScreenAllowed_ = allowed; }
    void SetCategoryStat(int32_t category, const CategoryStat& stat) {
        if (category >= 0 && category < static_cast<int32_t>(level_.categoryStats_.size()))
            level_.categoryStats_[static_cast<size_t>(category)] = stat;
    }
    // The sell tool's button sets it with its input; tests set it directly.
    void SetSellTool(int32_t on) { level_.sellTool_ = on; }
    // The tick recounts it; tests set it directly.
    void SetShopValue(int32_t value) { level_.shopValue_ = value; }
    // The start and the tick set these; tests set them directly.
    void SetClock(float clock, float dayEnd) {
        level_.clock_ = clock;
        level_.dayEnd_ = dayEnd;
    }
    void SetShopOpenFade(float fade) { level_.shopOpenFade_ = fade; }
    void SetIdleTip(int32_t on, float delay) {
        level_.idleTipsOn_ = on;
        level_.idleTipDelay_ = delay;
    }
    void SetTabNotice(int32_t pending, float delay) {
        level_.tabNoticePending_ = pending;
        level_.tabNoticeDelay_ = delay;
    }
    void SetAdvisorTalkLevel(float level) { level_.advisor_.talkLevel = level; }
    void SetRotationCount(int32_t n) { level_.rotationCount_ = n; }
    // The start builds the category demand and the tick recounts the placed objects; tests set them.
    void AddCategoryDemand(int32_t category, int32_t checkoutCategory) {
        auto entry = std::make_unique<CategoryDemand>();
        entry->category = category;
        entry->checkoutCategory = checkoutCategory;
        level_.categoryDemand_.push_back(std::move(entry));
    }
    void UnlockCategory(int32_t category) {
        if (category < 0 || category >= kCategoryCount) return;
        level_.unlockedCategories_.resize(kCategoryCount, 0);
        level_.unlockedCategories_[static_cast<size_t>(category)] = 1;
    }
    void SetPlacedCount(int32_t category, int32_t n) {
        if (category >= 0 && category < static_cast<int32_t>(level_.placedCountsByCategory_.size()))
            level_.placedCountsByCategory_[static_cast<size_t>(category)] = n;
    }
    // What the tick animates and the HUD shows; the tick sets them, tests directly.
    void SetHudState(float shopOpenFade, float clock, float dayEnd) {
        level_.shopOpenFade_ = shopOpenFade;
        level_.clock_ = clock;
        level_.dayEnd_ = dayEnd;
    }
    void SetShownMoney(float money) { level_.shownMoney_ = money; }
    void SetShopPoints(float shown, float target) {
        level_.shownShopPoints_ = level_.shopPoints_ = shown;
        level_.shopPointsTarget_ = target;
    }
    void SetCatalogOpenFade(float fade) { level_.catalogOpenFade_ = fade; }
    void SetFocusCircle(float alpha, float x, float y, float radius) {
        level_.focusCircleAlpha_ = alpha;
        level_.focusCircleCentre_ = D3DXVECTOR3(x, y, 0.0f);
        level_.focusCircleRadius_ = radius;
    }
    // The advisor's box: the tick runs these; tests set them directly.
    void SetHintBoxState(float talkLevel, float hintsFade, int32_t hintsOn) {
        level_.advisor_.talkLevel = talkLevel;
        level_.hintsFade_ = hintsFade;
        level_.hintsOn_ = hintsOn;
    }
    // The start refreshes it; tests set it directly.
    void SetBackgroundTexture(int32_t id) { level_.backgroundTexture_ = id; }
    void SetBlockingShown(const std::vector<int32_t>& ids, float fade) {
        level_.blockingListShown_ = ids;
        level_.deviceTooltipFade_ = fade;
    }
    void SetTutorialStepCount(int32_t n) { level_.tutorialStepCount_ = n; }
    // Deletes the customer of that id (the tick deletes the removed ones itself). Returns 0.
    int32_t DeleteCustomer(int32_t id) {
        const int32_t index = level_.CustomerIndexOf(id);
        if (index < 0) return 0;
        level_.customers_.erase(level_.customers_.begin() + index);
        level_.FreeCustomerIdMap();
        return 0;
    }
    // The day's figures the day-end screens read; the tick and the goals set them in play, tests directly.
    void SetDayFigures(float shownScore, float scoreTarget, int32_t dayIndex) {
        level_.shownScore_ = shownScore;
        level_.scoreTarget_ = scoreTarget;
        level_.dayIndex_ = dayIndex;
    }

private:
    Level& level_;
};
