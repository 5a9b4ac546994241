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

    // The level looks its panels up by name when it is made; tests name the panels they build later.
    void SetHudPanels(std::vector<int32_t> panels) { level_.hud_.hudPanels = std::move(panels); }
    // The speed buttons set it with their input; tests set it directly.
    void SetSpeedMode(int32_t mode) { level_.day_.speedMode = mode; }
    // The goals decide it with their own work; tests set it directly.
    void SetGoalsMet(int32_t met) { level_.outcome_.goalsMet = met; }
    void SetCatalogLocked(int32_t locked) { level_.hud_.catalogLocked = locked; }
    // The tools' orientations; the input sets them with the mouse wheel, tests directly.
    void SetToolOrientations(int32_t device, int32_t floor, int32_t wall) {
        level_.tools_.deviceToolRotation = device;
        level_.tools_.floorToolRotation = floor;
        level_.tools_.wallToolSide = wall;
    }
    // Where a day of the level stands; the tick and the day's end move it, tests set it directly.
    void SetClock(float clock) { level_.day_.clock = clock; }
    void SetDayEndScreenAllowed(int32_t allowed) { level_.outcome_.dayEndScreenAllowed = allowed; }
    void SetCategoryStat(int32_t category, const CategoryStat& stat) {
        if (category >= 0 && category < static_cast<int32_t>(level_.categories_.categoryStats.size()))
            level_.categories_.categoryStats[static_cast<size_t>(category)] = stat;
    }
    // The sell tool's button sets it with its input; tests set it directly.
    void SetSellTool(int32_t on) { level_.tools_.sellTool = on; }
    // The tick recounts it; tests set it directly.
    void SetShopValue(int32_t value) { level_.cash_.shopValue = value; }
    // The start and the tick set these; tests set them directly.
    void SetClock(float clock, float dayEnd) {
        level_.day_.clock = clock;
        level_.day_.dayEnd = dayEnd;
    }
    void SetShopOpenFade(float fade) { level_.hud_.shopOpenFade = fade; }
    void SetIdleTip(int32_t on, float delay) {
        level_.outcome_.idleTipsOn = on;
        level_.outcome_.idleTipDelay = delay;
    }
    void SetTabNotice(int32_t pending, float delay) {
        level_.outcome_.tabNoticePending = pending;
        level_.outcome_.tabNoticeDelay = delay;
    }
    void SetAdvisorTalkLevel(float level) { level_.advice_.advisor.talkLevel = level; }
    void SetRotationCount(int32_t n) { level_.tools_.rotationCount = n; }
    // The start builds the category demand and the tick recounts the placed objects; tests set them.
    void AddCategoryDemand(int32_t category, int32_t checkoutCategory) {
        auto entry = std::make_unique<CategoryDemand>();
        entry->category = category;
        entry->checkoutCategory = checkoutCategory;
        level_.categories_.categoryDemand.push_back(std::move(entry));
    }
    void UnlockCategory(int32_t category) {
        if (category < 0 || category >= kCategoryCount) return;
        level_.categories_.unlockedCategories.resize(kCategoryCount, 0);
        level_.categories_.unlockedCategories[static_cast<size_t>(category)] = 1;
    }
    void SetPlacedCount(int32_t category, int32_t n) {
        if (category >= 0 &&
            category < static_cast<int32_t>(level_.categories_.placedCountsByCategory.size()))
            level_.categories_.placedCountsByCategory[static_cast<size_t>(category)] = n;
    }
    // What the tick animates and the HUD shows; the tick sets them, tests directly.
    void SetHudState(float shopOpenFade, float clock, float dayEnd) {
        level_.hud_.shopOpenFade = shopOpenFade;
        level_.day_.clock = clock;
        level_.day_.dayEnd = dayEnd;
    }
    void SetShownMoney(float money) { level_.cash_.shownMoney = money; }
    void SetShopPoints(float shown, float target) {
        level_.cash_.shownShopPoints = level_.cash_.shopPoints = shown;
        level_.cash_.shopPointsTarget = target;
    }
    void SetCatalogOpenFade(float fade) { level_.hud_.catalogOpenFade = fade; }
    void SetFocusCircle(float alpha, float x, float y, float radius) {
        level_.advice_.focusCircleAlpha = alpha;
        level_.advice_.focusCircleCentre = D3DXVECTOR3(x, y, 0.0f);
        level_.advice_.focusCircleRadius = radius;
    }
    // The advisor's box: the tick runs these; tests set them directly.
    void SetHintBoxState(float talkLevel, float hintsFade, int32_t hintsOn) {
        level_.advice_.advisor.talkLevel = talkLevel;
        level_.advice_.hintsFade = hintsFade;
        level_.advice_.hintsOn = hintsOn;
    }
    // The start refreshes it; tests set it directly.
    void SetBackgroundTexture(int32_t id) { level_.street_.backgroundTexture = id; }
    void SetBlockingShown(const std::vector<int32_t>& ids, float fade) {
        level_.tools_.blockingListShown = ids;
        level_.tools_.deviceTooltipFade = fade;
    }
    void SetTutorialStepCount(int32_t n) { level_.advice_.tutorialStepCount = n; }
    // Deletes the customer of that id (the tick deletes the removed ones itself). Returns 0.
    int32_t DeleteCustomer(int32_t id) {
        const int32_t index = level_.CustomerIndexOf(id);
        if (index < 0) return 0;
        level_.street_.customers.erase(level_.street_.customers.begin() + index);
        level_.FreeCustomerIdMap();
        return 0;
    }
    // The day's figures the day-end screens read; the tick and the goals set them in play, tests directly.
    void SetDayFigures(float shownScore, float scoreTarget, int32_t dayIndex) {
        level_.cash_.shownScore = shownScore;
        level_.cash_.scoreTarget = scoreTarget;
        level_.day_.dayIndex = dayIndex;
    }

    size_t SecondEffectCount() const { return level_.fx_.secondEffects.size(); }

private:
    Level& level_;
};
