// Choosing a free-play shop: the page listing the shops by name (screen 26), where a click selects a shop
// and shows its description and play starts it, and the question shown above it when the player already
// has a saved shop in that slot (screen 38): continue it or start the shop anew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/menu_panel.h"

class GuiControl;

// Where a shop's name stands in its row and at what scale: shrunk to the row's width, then to its height
// (the width kept as it was), centred in the row.
struct ShopNameFit {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
};

class ReplayMenuPanel : public MenuPanel {
public:
    static constexpr int32_t kRowLeft = 33;
    static constexpr int32_t kRowWidth = 380;
    static constexpr int32_t kRowTop = 104;
    static constexpr int32_t kRowHeight = 38;

    ReplayMenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;

    // The name of row `row` measured width x height pixels at scale 1.
    static ShopNameFit FitShopName(float width, float height, int32_t row);
    // The row under (x, y) among `count` rows, -1 for none.
    static int32_t RowAt(int32_t x, int32_t y, int32_t count);

    int32_t GetSelectedShop() const { return selectedShop_; }
    const std::vector<std::string>& GetDescriptionLines() const { return descriptionLines_; }
    float GetDescriptionScale() const { return descriptionScale_; }

private:
    void FitDescription();
    void DrawRow(IDirect3DDevice8* device, int32_t i) const;
    void DrawDescription() const;

    int32_t selectedShop_ = 0;
    std::vector<std::string> descriptionLines_;
    float descriptionScale_ = 0.7f;
};

class StartNewFreeShopMenuPanel : public MenuPanel {
public:
    StartNewFreeShopMenuPanel();

    int32_t Setup() override;
};

int32_t OnReplayBack(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnReplayPlay(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnFreeShopContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnFreeShopNew(GuiControl* control, int32_t button, int32_t x, int32_t y);
