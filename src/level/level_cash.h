// The shop's money, score and shop points, their targets and shown values, the shop-class table and the
// daily costs. `Level` holds it as `cash_`; level_money.cpp does its work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/level_records.h"

struct LevelCash {
    // The shown values move towards the true ones by this share of the gap each frame step.
    static constexpr float kEasingRate = 0.08f;
    // The figures a level is reset to at its start, before its scenario gives its own.
    static constexpr float kFirstShopPointsTarget = 10000.0f;
    static constexpr float kFirstMoney = 1000.0f;
    static constexpr float kFirstMoneyStep = 80.0f;

    float shownScore = 0.0f, score = 0.0f, scoreStep = 0.0f, scoreTimer = 0.0f;
    float shopPointsTarget = kFirstShopPointsTarget;
    float shownShopPoints = 0.0f, shopPoints = 0.0f, shopPointsStep = 0.0f;
    float shownMoney = 0.0f;
    float money = kFirstMoney;
    float moneySnapshot = kFirstMoney;
    float moneyStep = kFirstMoneyStep;
    float dayIncome = 0.0f;
    float scoreTarget = 100.0f;
    float highScoreTarget = 200.0f;
    int32_t highScoreCheckArmed = 1;
    // The sum of the prices of the placed objects and installed coverings, recounted by every tick.
    int32_t shopValue = 0;
    int32_t dailyCostParts[4] = {};
    std::vector<std::unique_ptr<ShopClassThreshold>> shopClassTable;
    float customerSpeedFactor = 1.0f;
    float spendFactor = 1.0f;

    void SettleMoneyStep() { moneyStep = (money - shownMoney) * kEasingRate; }
    // A factor interpolated across the shop-class band of the shown shop points.
    float ShopClassLookup(float ShopClassThreshold::*value) const;
    // The score floored at 0, and the step that eases the shown score towards it.
    void ScoreChanged();

    // The shop-class bands a start builds.
    void BuildShopClassTable();
};

// The grouped whole amount in the text of `textId` (the bare amount without that text).
std::string MoneyLine(float value, int32_t textId);
