// A started level played by a scripted mouse through the level's own handlers. The headless level draws
// nothing, so the tabs, the icons and the HUD buttons get plain opaque pictures for their hit tests; the
// rest is the generated data as the game starts it (see level_start_support.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/level_input_codes.h"
#include "level/level_start_support.h"
#include "world/build_menu_node.h"

class LevelPlayTest : public LevelStartTest {
protected:
    static constexpr uint32_t kFrameMs = 40;

    void SetUp() override {
        LevelStartTest::SetUp();
        os::SetTickHook([this] { return now_; });  // the frames' clock
    }
    void TearDown() override {
        g_dayTakings = 0.0f;
        LevelStartTest::TearDown();
    }

    // The player closes every open screen: a game with none open.
    void CloseScreens() {
        game_.reset();
        game_ = std::make_unique<Game>();
    }
    // One frame 40 ms after the last.
    void Frame() { level_->Update(now_ += kFrameMs, nullptr); }

    // Opaque stand-in pictures for what the build menu and the HUD hit-test.
    void GivePictures() {
        const auto picture = [this](const std::string& name, float w, float h) {
            World().AddPicture(name, static_cast<int>(w), static_cast<int>(h));
            return World().textures.FindTexture(name.c_str());
        };
        const int32_t tab = picture("test_tab.png", BuildMenuNode::kTabWidth, BuildMenuNode::kTabHeight);
        const int32_t icon =
            picture("test_icon.png", BuildMenuNode::kIconWidth, BuildMenuNode::kIconDrawHeight);
        for (auto& root : level_->BuildMenuRoots()) root->tabTexture_ = tab;
        for (int32_t i = 0; i < data_.GetObjectTypeCount(); ++i)
            for (int32_t slot :
                 {ObjectType::kPictureSlot, ObjectType::kPictureHSlot, ObjectType::kPictureESlot})
                data_.GetObjectType(i)->sprites_[slot] = icon;
        for (int32_t i = 0; i < level_->GetHudButtonCount(); ++i) {
            HudButton* button = level_->GetHudButton(i);
            button->hoverTexture =
                picture("test_hud" + std::to_string(i) + ".png", button->width, button->height);
        }
    }

    void Click(int32_t x, int32_t y) {
        level_->OnMouseMove(x, y, 0, 0);
        level_->OnMouseDown(x, y, level_input::kLeftButton);
        level_->OnMouseUp(x, y, level_input::kLeftButton);
    }
    void ClickHudButton(int32_t index) {
        const HudButton* button = level_->GetHudButton(index);
        ASSERT_NE(button, nullptr);
        Click(static_cast<int32_t>(button->x + button->width / 2),
              static_cast<int32_t>(button->y + button->height / 2));
    }
    // A tab between its neighbours' overlaps.
    void ClickTab(const BuildMenuNode& root) {
        Click(static_cast<int32_t>(root.position_.x) + 60, static_cast<int32_t>(root.position_.y) + 25);
    }
    void ClickIcon(const BuildMenuNode& leaf) {
        Click(static_cast<int32_t>(leaf.position_.x) + 25, static_cast<int32_t>(leaf.position_.y) + 20);
    }
    // The street between the HUD panels.
    static bool OnStreet(const D3DXVECTOR3& at) {
        return at.x >= 120.0f && at.x < 700.0f && at.y > 130.0f && at.y < 350.0f;
    }
    // Clicks the first tile of the street where the held device fits; the new device's id, or -1.
    int32_t PlaceHeldDevice() { return PlaceHeldDeviceWhere(false, nullptr); }
    // The same over the tiles row by row from the back wall (or column by column), skipping the tiles the
    // device would stand on where `skip` says so.
    int32_t PlaceHeldDeviceWhere(bool rowsFirst, const std::function<bool(TilePos)>& skip) {
        const ObjectType* type = data_.GetObjectType(level_->GetDeviceToolType());
        if (!type) return -1;
        const int32_t outer = rowsFirst ? level_->GetRows() : level_->GetColumns();
        const int32_t inner = rowsFirst ? level_->GetColumns() : level_->GetRows();
        for (int32_t a = 0; a < outer; ++a)
            for (int32_t b = 0; b < inner; ++b) {
                const int32_t x = rowsFirst ? b : a, y = rowsFirst ? a : b;
                const D3DXVECTOR3 at = level_->TileToWorld(x, y);
                TilePos target{x, y};
                const int32_t rotation = level_->GetDeviceToolRotation();
                if (type->serviceSlots_ >= 0 && rotation <= 1)  // the tool stands one tile behind the cursor
                    target = level_->NeighbourCoords(rotation == 1 ? kUpRight : kUpLeft, x, y);
                if (!OnStreet(at) || !level_->TileAt(target.x, target.y) ||
                    !level_->CanPlaceDevice(target.x, target.y, type) || level_->CountBlockingDevices(-1) > 0)
                    continue;
                if (skip && skip(target)) continue;
                const int32_t before = DeviceCount();
                Click(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
                return DeviceCount() == before + 1 ? level_->MaxDeviceId() : -1;
            }
        return -1;
    }
    int32_t DeviceCount() {
        int32_t n = 0;
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
            n += level_->FindDevice(id) ? 1 : 0;
        return n;
    }
    BuildMenuNode* LeafOfType(BuildMenuNode& root, int32_t typeId) {
        for (int32_t i = 0; i < root.GetChildCount(); ++i)
            if (BuildMenuNode* leaf = root.GetChild(i);
                leaf && leaf->GetOfferedType() == data_.GetObjectType(typeId))
                return leaf;
        return nullptr;
    }

    uint32_t now_ = 1000;
};
