/*
 * Supplies the base behaviour each menu screen shares: the constructor stops looping sounds and
 * moves the hover off the screen, and `Show` runs the screen's `Setup` before making its attached
 * panels visible. Each frame, `Update` advances the fade (opening, then open, then closing until
 * `closed_` is set) and the owned effects. `Render` then draws the backdrop, the panels at the
 * current opacity and finally the effects. Input reaches the panels only while the screen is fully
 * open, and it is offered to them in attach order.
 */
#include "menus/menu_panel.h"

#include <new>

#include "audio/sound_system.h"
#include "base/frame_timing.h"
#include "base/services.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "graphics/mouse_cursor.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/effect.h"
#include "menus/screen_constructors.h"
#include "platform/window.h"

namespace {

// Fade step per 40 ms.
constexpr float kFadeStep = 0.08f;
// These are capacities reserved in the constructor; the lists still grow past them.
constexpr size_t kReservedEffects = 100;
constexpr size_t kReservedPanels = 10;
constexpr size_t kReservedDecorations = 5;
// A position off the screen: no control keeps a hover state from the screen before.
constexpr int32_t kOffScreen = -100;

// Screens whose opening ends a running level: the campaign won, the map, free play, the unused screen 2
// and the main menu.
constexpr int32_t kScreensEndingTheLevel[] = {kScreenWinGame, kScreenMap, kScreenFreePlay, kScreenUnused2,
                                              kScreenMainMenu};

// This can be null, so every caller checks it before use.
GuiManager* Gui() {
    return GetServices().gui;
}

// Without a cursor the position reads as (0, 0).
void CursorPosition(int32_t* x, int32_t* y) {
    const MouseCursor* cursor = GetServices().cursor;
    *x = cursor ? cursor->GetX() : 0;
    *y = cursor ? cursor->GetY() : 0;
}

}  // namespace

// `Update` passes this factor to `StepFade` as dt, so a factor of 1 moves the opacity by one
// `kFadeStep`.
float MenuStepFactor(uint32_t now, uint32_t lastUpdateTime) {
    return StepsSince(now, lastUpdateTime);
}

MenuPanel::MenuPanel() {
    decorations_.reserve(kReservedDecorations);
    guiPanels_.reserve(kReservedPanels);
    effects_.reserve(kReservedEffects);
    const Services& services = GetServices();
    // If there is no texture manager, `dimTexture_` keeps its default, and `LayoutBackdrop` skips
    // the dim layer when no texture is found.
    if (services.textures) dimTexture_ = services.textures->FindTexture("black01.bmp");
    // The window and background are laid out around this centre plus `offset_`.
    centre_ = D3DXVECTOR3(static_cast<float>(services.clock.width) * 0.5f,
                          static_cast<float>(services.clock.height) * 0.5f, 0.0f);
    if (services.sound) services.sound->StopLoopingSounds();
    if (services.gui) services.gui->OnMouseMove(kOffScreen, kOffScreen);
}

// `guiPanels_` holds indices into the GUI manager, so hiding the panels is all that is done to
// them here, while clearing `effects_` destroys the owned effects.
MenuPanel::~MenuPanel() {
    for (size_t i = 0; i < guiPanels_.size(); ++i)
        if (GuiControl* panel = PanelAt(i)) panel->SetVisible(0);
    guiPanels_.clear();
    effects_.clear();
}

// This gives null when there is no GUI or `i` is past the end.
GuiControl* MenuPanel::PanelAt(size_t i) const {
    GuiManager* gui = Gui();
    return gui && i < guiPanels_.size() ? gui->GetTopLevel(guiPanels_[i]) : nullptr;
}

GuiControl* MenuPanel::FindInPanel(const char* name) const {
    GuiControl* panel = FirstPanel();
    return panel ? panel->FindChild(name) : nullptr;
}

// The index is stored even when there is no GUI or the name gives -1, so positions in `guiPanels_`
// follow the order of the calls.
GuiControl* MenuPanel::AttachPanel(const char* name) {
    GuiManager* gui = Gui();
    const int32_t index = gui ? gui->IndexOfName(name) : -1;
    guiPanels_.push_back(index);
    return gui ? gui->GetTopLevel(index) : nullptr;
}

// A null control leaves the previous Escape target unchanged.
void MenuPanel::SetEscapeTo(const GuiControl* control) {
    if (control) escapeControl_ = control->GetSerial();
}

Effect* MenuPanel::GetEffect(int32_t index) const {
    return index >= 0 && index < GetEffectCount() ? effects_[static_cast<size_t>(index)].get() : nullptr;
}

// `Setup` must run first, because it is where the screen attaches the panels that the loop below
// shows.
int32_t MenuPanel::Show() {
    Setup();
    int32_t x = 0, y = 0;
    CursorPosition(&x, &y);
    for (size_t i = 0; i < guiPanels_.size(); ++i) {
        GuiControl* panel = PanelAt(i);
        if (!panel) continue;
        panel->SetVisible(1);
        // The control under the cursor lights up at once.
        panel->OnMouseMove(x, y);
    }
    return 0;
}

// On a missing texture the background is turned off with -1, and `width_` and `height_` keep their
// old values; either way the call returns 0.
int32_t MenuPanel::SetBackgroundTexture(int32_t texture) {
    backgroundTexture_ = texture;
    TextureManager* textures = GetServices().textures;
    Texture* picture = textures ? textures->GetTexture(texture) : nullptr;
    if (!picture) {
        backgroundTexture_ = -1;
        return 0;
    }
    picture->EnsureLoaded();
    width_ = static_cast<float>(picture->GetWidth());
    height_ = static_cast<float>(picture->GetHeight());
    return 0;
}

int32_t MenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    StepFade(MenuStepFactor(now, lastUpdateTime_));
    UpdateEffects(now, device);
    // This is stored only after the fade step, so the next factor measures from this frame.
    lastUpdateTime_ = now;
    return 0;
}

// With dt = 1 an opening fade from 0 takes 13 steps: after 12 steps alpha is 0.96, and the 13th
// step gives 1.04, clamped to 1. `OnOpened` runs once because the state leaves `kMenuOpening` at
// the same time. Closing sets `closed_` but keeps the state at `kMenuClosing`.
void MenuPanel::StepFade(float dt) {
    if (state_ == kMenuOpening) {
        alpha_ += kFadeStep * dt;
        if (alpha_ >= 1.0f) {
            alpha_ = 1.0f;
            state_ = kMenuOpen;
            OnOpened();
        }
    } else if (state_ == kMenuOpen) {
        alpha_ = 1.0f;
    } else if (state_ == kMenuClosing) {
        alpha_ -= kFadeStep * dt;
        if (alpha_ <= 0.0f) {
            alpha_ = 0.0f;
            closed_ = 1;
        }
    }
}

void MenuPanel::OnOpened() {
    int32_t x = 0, y = 0;
    CursorPosition(&x, &y);
    // The screen's own override runs, so hover is right on the panels now open.
    OnMouseMove(x, y, 0, 0);
    // Opening one of the listed screens deletes the running level.
    for (int32_t id : kScreensEndingTheLevel)
        if (screenId_ == id && g_game) g_game->DeleteLevel();
    // The flag is cleared, so the create-player screen is pushed only once.
    if (createPlayerOnOpen_) {
        if (g_game) g_game->PushScreen(kScreenCreatePlayer, this);
        createPlayerOnOpen_ = 0;
    }
}

void MenuPanel::UpdateEffects(uint32_t now, IDirect3DDevice8* device) {
    size_t i = 0;
    while (i < effects_.size()) {
        Effect* effect = effects_[i].get();
        // Each effect learns its current position before updating, because earlier removals shift
        // the indices.
        effect->SetListIndex(static_cast<int32_t>(i));
        effect->Update(now, device);
        if (effect->IsFinished()) {
            // `i` is not advanced here, so the element that slides into this slot is not skipped.
            effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The panel takes ownership of `effect`, and the return value is its index; a null effect gives
// -1.
int32_t MenuPanel::AddEffect(Effect* effect) {
    if (!effect) return -1;
    effects_.emplace_back(effect);
    return GetEffectCount() - 1;
}

int32_t MenuPanel::InsertEffect(Effect* effect, int32_t index) {
    if (!effect) return -1;
    // Out-of-range indices are clamped: a negative index inserts at the front, and with 3 effects
    // an index of 5 appends and returns 3.
    if (index < 0) index = 0;
    if (index >= GetEffectCount()) return AddEffect(effect);
    effects_.emplace(effects_.begin() + index, effect);
    return index;
}

// Drawing order is backdrop, then panels, then effects, so the effects end up on top. Without
// `g_game` or textures only the backdrop is skipped.
int32_t MenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    TextureManager* textures = GetServices().textures;
    if (g_game && textures) {
        for (const BackdropPiece& p : LayoutBackdrop()) {
            Texture* texture = textures->GetTexture(p.texture);
            if (p.section) {
                g_game->DrawTextureSection(device, p.stateBlock, p.u0, p.v0, p.u1, p.v1, p.x, p.y, p.w, p.h,
                                           texture, 255, 255, 255, p.alpha);
            } else {
                g_game->DrawTexture(device, p.stateBlock, p.x, p.y, p.w, p.h, texture, 255, 255, 255, p.alpha,
                                    0);
            }
        }
    }
    for (size_t i = 0; i < guiPanels_.size(); ++i) {
        GuiControl* panel = PanelAt(i);
        if (!panel) continue;
        // The children inherit the panel's opacity.
        panel->SetOpacity(alpha_);
        panel->Render(now, device);
    }
    for (const std::unique_ptr<Effect>& effect : effects_) effect->Draw(now, device);
    return 0;
}

// The first panel whose handler returns non-null ends the offer, so earlier-attached panels take
// precedence.
template <typename Offer>
int32_t MenuPanel::OfferToPanels(Offer offer) {
    if (state_ != kMenuOpen) return E_FAIL;
    for (size_t i = 0; i < guiPanels_.size(); ++i) {
        GuiControl* panel = PanelAt(i);
        if (panel && offer(panel)) break;
    }
    return 0;
}

int32_t MenuPanel::OnKeyDown(uint16_t key) {
    if (state_ != kMenuOpen) return E_FAIL;
    // Keys other than Escape go to the panels like any other input.
    if (key != VK_ESCAPE) return OfferToPanels([key](GuiControl* p) { return p->OnKeyDown(key) != nullptr; });
    if (escapeControl_ < 0) {
        // Without an Escape control the screen closes with the next action it has.
        state_ = kMenuClosing;
        return 0;
    }
    // The search ignores visibility: a hidden Escape control still runs its callback.
    for (size_t i = 0; i < guiPanels_.size(); ++i) {
        GuiControl* panel = PanelAt(i);
        GuiControl* control = panel ? panel->FindChildBySerial(escapeControl_) : nullptr;
        if (control) {
            // Only the first panel holding the serial gets the click.
            control->SimulateClick();
            break;
        }
    }
    return 0;
}

int32_t MenuPanel::OnKeyUp(uint16_t key) {
    return OfferToPanels([key](GuiControl* p) { return p->OnKeyUp(key) != nullptr; });
}

int32_t MenuPanel::OnChar(uint8_t character) {
    return OfferToPanels([character](GuiControl* p) { return p->OnChar(character) != nullptr; });
}

int32_t MenuPanel::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    return OfferToPanels([=](GuiControl* p) { return p->OnMouseDown(x, y, button) != nullptr; });
}

int32_t MenuPanel::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    return OfferToPanels([=](GuiControl* p) { return p->OnMouseUp(x, y, button) != nullptr; });
}

int32_t MenuPanel::OnMouseMove(int32_t x, int32_t y, int32_t /*dx*/, int32_t /*dy*/) {
    return OfferToPanels([=](GuiControl* p) { return p->OnMouseMove(x, y) != nullptr; });
}

void MenuPanel::Register() {
    SetScreenConstructor(ConstructMenuScreen);
}
