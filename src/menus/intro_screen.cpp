/*
 * Builds the intro's five text areas once, each fitted into its fixed box at construction. Each
 * frame it advances a shared pulse, draws four areas in their flat colours and the fifth glowing
 * with that pulse. Key downs, characters and button downs go through TakeInput, which closes
 * toward the map only while the screen is open; releases count only after a press seen here.
 */
#include "menus/intro_screen.h"

#include "base/services.h"
#include "game/screen_factory.h"
#include "graphics/texture_manager.h"

namespace {

// One text area's layout: the service text to show, the box it is fitted into, its font, the
// largest scale fitting may use, and its flat colour.
struct IntroArea {
    int32_t textId;
    TextBox box;
    int32_t font;
    float maxScale;
    uint32_t colour;
};

constexpr IntroArea kAreas[IntroPanel::kAreaCount] = {
    {.textId = 25, .box = {172, 22, 221, 143}, .font = 2, .maxScale = 0.75f, .colour = kStoryTextColour},
    {.textId = 26, .box = {641, 64, 140, 206}, .font = 2, .maxScale = 0.75f, .colour = kStoryTextColour},
    {.textId = 27, .box = {275, 487, 474, 58}, .font = 2, .maxScale = 0.75f, .colour = kStoryTextColour},
    {.textId = 28,
     .box = {450, 181, 95, 48},
     .font = 0,
     .maxScale = 1.0f,
     .colour = RgbText(255, 207, 190)},
    // The pulsing line: drawn glowing, not in one colour.
    {.textId = 29, .box = {275, 550, 474, 26}, .font = 3, .maxScale = 0.75f, .colour = kWhiteTextColour},
};
// Index into kAreas of the line drawn with DrawGlowing; that entry's colour is not used when
// drawing.
constexpr size_t kPulsingArea = 4;

}  // namespace

IntroPanel::IntroPanel() {
    framed_ = 0;
    dimmed_ = 0;
    screenId_ = kScreenIntro;
    const TextureManager* textures = GetServices().textures;
    SetBackgroundTexture(textures ? textures->FindTexture("back06.jpg") : -1);
    opaque_ = 1;
    for (size_t i = 0; i < kAreaCount; ++i)
        areas_[i].Fit(GetServiceText(kAreas[i].textId), kAreas[i].font, kAreas[i].box, kAreas[i].maxScale);
}

int32_t IntroPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    // The pulse advances on every update, also while the screen fades, since only input checks the
    // state.
    StepPulse(&pulse_, &pulseSpeed_, MenuStepFactor(now, lastUpdateTime_));
    return MenuPanel::Update(now, device);
}

int32_t IntroPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Render(now, device);
    for (size_t i = 0; i < kAreaCount; ++i) {
        if (i == kPulsingArea)
            areas_[i].DrawGlowing(alpha_, pulse_);
        else
            areas_[i].Draw(kAreas[i].colour, alpha_);
    }
    return 0;
}

int32_t IntroPanel::TakeInput() {
    // Input during fade-in or closing is refused with E_FAIL, so a second press cannot close the
    // screen twice.
    if (state_ != kMenuOpen) return E_FAIL;
    Close(kActionMap);
    return 0;
}

// A release leads on only after a press this screen saw: the release of the click or key that opened it,
// on the main menu, would skip the story the moment it was fully shown.
int32_t IntroPanel::OnKeyDown(uint16_t) {
    pressSeen_ = 1;
    return TakeInput();
}

int32_t IntroPanel::OnKeyUp(uint16_t) {
    return pressSeen_ ? TakeInput() : E_FAIL;
}

int32_t IntroPanel::OnChar(uint8_t) {
    return TakeInput();
}

int32_t IntroPanel::OnMouseDown(int32_t, int32_t, int32_t) {
    pressSeen_ = 1;
    return TakeInput();
}

int32_t IntroPanel::OnMouseUp(int32_t, int32_t, int32_t) {
    return pressSeen_ ? TakeInput() : E_FAIL;
}
