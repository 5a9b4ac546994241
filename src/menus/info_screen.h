// The information window about the thing selected on the street (screen 27): the selected device's type
// with its picture tinted in the device's colour, its description and its price, or else the selected
// customer's type with its walking animation and description. The window is sized to that content.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class CharacterType;
class GuiControl;
class ObjectType;

// The measures of the window's content, all in pixels.
struct InfoContentMeasures {
    float nameW = 0.0f, nameH = 0.0f;
    float blockW = 0.0f, blockH = 0.0f;
    float lineH = 0.0f;
    float priceW = 0.0f, priceH = 0.0f;
    float picW = 0.0f, picH = 0.0f;
    float frameW = 0.0f, frameH = 0.0f;
    float shiftX = 0.0f, shiftY = 0.0f;  // a wall decoration's sprites stand this far left and up
    float band = 0.0f;                    // the picture band: the larger of the block and the picture
    float content = 0.0f;                 // the width of the content column
};

class InfoMenuPanel : public MenuPanel {
public:
    InfoMenuPanel();

    int32_t Setup() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    const ObjectType* GetObjectType() const { return objectType_; }
    const CharacterType* GetCharacterType() const { return characterType_; }
    float GetAnimSpeed() const { return animSpeed_; }
    float GetAnimPosition() const { return animPosition_; }
    const float* GetTint() const { return tint_; }
    InfoContentMeasures Measure() const;

private:
    // The picture a device type shows: the standard view, or its colour mask when only that exists.
    int32_t DevicePicture() const;
    void DrawDevice(IDirect3DDevice8* device, float x, float y, const InfoContentMeasures& m) const;
    void DrawCentred(const char* text, float cx, float cy) const;

    float tint_[3] = {1.0f, 1.0f, 1.0f};
    float animSpeed_ = 0.0f;
    const ObjectType* objectType_ = nullptr;
    const CharacterType* characterType_ = nullptr;
    float animPosition_ = 0.0f;
};

int32_t OnInfoClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
