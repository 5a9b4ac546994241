// Base class of every screen: the front end, the level briefings, the in-game menu and the results.
//
// A screen owns no controls: the loader declares every panel at start-up, and a screen finds its panels by
// name in Setup, keeps their top-level indices, shows them, draws them at its fade level and passes input
// to them while it is open. Around them it draws a dim layer and either a framed window (nine border
// pieces, an ornament and decoration pictures) or a background picture. It fades in when opened and out
// when closed, and owns a list of visual effects that it updates and draws over its panels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/shell_screen.h"
#include "platform/d3dmath.h"
#include "platform/types.h"

class Effect;
class GuiControl;

// One picture of a screen's backdrop as Render queues it: a whole texture, or the section (u0, v0) to
// (u1, v1) of it, at (x, y) with size w x h, white at an opacity, with a render-state block.
struct BackdropPiece {
    int32_t texture = -1;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float alpha = 0.0f;
    int32_t stateBlock = 0;
    bool section = false;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

class MenuPanel : public ShellScreen {
public:
    MenuPanel();
    ~MenuPanel() override;

    int32_t Setup() override { return 0; }
    int32_t Show() override;
    int32_t SetBackgroundTexture(int32_t texture) override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnKeyUp(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

    // The screen takes the effect over. -1 for null, else its index in the list.
    int32_t AddEffect(Effect* effect);
    // Inserts before `index` (a negative index counts as 0; one at or past the end appends). -1 for null,
    // else the effect's index.
    int32_t InsertEffect(Effect* effect, int32_t index);

    // The dim layer, then the framed window or the background picture, in drawing order, as Render
    // queues them at the current fade level. Textures that do not resolve are left out.
    std::vector<BackdropPiece> LayoutBackdrop() const;

    int32_t IsFramed() const { return framed_; }
    void SetFramed(int32_t framed) { framed_ = framed; }
    int32_t IsDimmed() const { return dimmed_; }
    void SetDimmed(int32_t dimmed) { dimmed_ = dimmed; }
    int32_t GetDimTexture() const { return dimTexture_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
    }
    const D3DXVECTOR3& GetCentre() const { return centre_; }
    void SetCentre(const D3DXVECTOR3& centre) { centre_ = centre; }
    const D3DXVECTOR3& GetOffset() const { return offset_; }
    const std::vector<int32_t>& GetDecorations() const { return decorations_; }
    void AddDecoration(int32_t texture) { decorations_.push_back(texture); }
    const std::vector<int32_t>& GetGuiPanels() const { return guiPanels_; }
    void AddGuiPanel(int32_t topLevelIndex) { guiPanels_.push_back(topLevelIndex); }
    int32_t GetEscapeControl() const { return escapeControl_; }
    void SetEscapeControl(int32_t serial) { escapeControl_ = serial; }
    int32_t GetEffectCount() const { return static_cast<int32_t>(effects_.size()); }
    Effect* GetEffect(int32_t index) const;
    uint32_t GetLastUpdateTime() const { return lastUpdateTime_; }

    // The panel of the first guiPanels_ entry; null when there is none or it does not resolve.
    GuiControl* FirstPanel() const { return PanelAt(0); }
    // The control of that name in the first panel; null when either is missing.
    GuiControl* FindInPanel(const char* name) const;

    // Registers the screens' constructor with the game object's screen factory.
    static void Register();

protected:
    // Appends the top-level index of the panel with that name (-1 when absent) and returns the panel.
    GuiControl* AttachPanel(const char* name);
    // The control becomes the Escape control; nothing for null.
    void SetEscapeTo(const GuiControl* control);
    // The panel of guiPanels_ entry i, or null when its index does not resolve.
    GuiControl* PanelAt(size_t i) const;
    // The fade step of an update; the entry into kMenuOpen runs OnOpened.
    void StepFade(float dt);
    // What happens the moment the screen is fully open.
    void OnOpened();
    void UpdateEffects(uint32_t now, IDirect3DDevice8* device);
    // The nine border pieces, the ornament and the decorations of the framed window.
    void LayoutWindow(std::vector<BackdropPiece>* pieces) const;
    // Offers an event to the panels in order until one takes it; E_FAIL while the screen is not open.
    template <typename Offer>
    int32_t OfferToPanels(Offer offer);

    std::vector<int32_t> decorations_;
    int32_t framed_ = 1;
    int32_t dimmed_ = 1;
    int32_t dimTexture_ = -1;
    std::vector<int32_t> guiPanels_;
    D3DXVECTOR3 centre_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 offset_{0.0f, 0.0f, 0.0f};
    float width_ = 100.0f;
    float height_ = 100.0f;
    std::vector<std::unique_ptr<Effect>> effects_;
    int32_t escapeControl_ = -1;
};

// The fade's step factor: elapsed milliseconds / 40, 0 when there was no previous update, at most 1.5.
float MenuStepFactor(uint32_t now, uint32_t lastUpdateTime);
