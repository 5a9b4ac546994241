/*
 * Declares the reloading panel and the after-loading panel. The reloading panel spells the loading
 * text as three layers of one-letter labels: a shadow row shifted 2 pixels right, then, for each
 * letter, an invisible unlit label and a visible lit one at the same place. When GetLoadingTexture
 * reports none, the reloading panel shows back01.jpg instead of loading.jpg, and both panels also
 * get logo panels read from the logo file.
 */
#include "loader/panels/loading_panel_declarations.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/file_source.h"
#include "base/services.h"
#include "graphics/texture_manager.h"
#include "gui/gui_label.h"
#include "gui/gui_panel.h"
#include "loader/loading_panels.h"
#include "loader/panels/control_declaration.h"
#include "loader/staged_loader.h"

namespace {

// The three labels of one letter, in declaration order within their rows.
enum class LetterKind { kShadow, kUnlit, kLit };

// A letter layer's row, colours and initial visibility, as Style picks them.
struct LetterStyle {
    int32_t y;
    TextColours colours;
    int32_t visible;
};

// Any kind other than shadow or unlit falls to the lit style.
constexpr LetterStyle Style(LetterKind kind) {
    switch (kind) {
        case LetterKind::kShadow:
            return {kShadowRowY, kBlackText, 1};
        case LetterKind::kUnlit:
            return {kLetterRowY, ColourPair(kUnlitColour, kUnlitColour), 0};
        default:
            return {kLetterRowY, kWhiteText, 1};
    }
}

void DeclareLetter(ControlDeclaration& d, GuiControl* panel, LetterKind kind, const char* letter, int32_t x,
                   int32_t size) {
    const LetterStyle style = Style(kind);
    // Every letter label shares this one name.
    GuiControlDesc& desc = d.Reset("LLabel");
    desc.x = x;
    desc.y = style.y;
    desc.width = size;
    desc.height = size;  // a letter's height is its own width
    desc.text = letter;
    desc.fontIndex = kLetterFont;
    desc.normalColour = style.colours.normal;
    desc.pressedColour = style.colours.hover;
    desc.disabledColour = style.colours.disabled;
    desc.visible = style.visible;
    desc.hAlign = 0;
    desc.vAlign = 0;
    auto* label = d.Attach(panel, new GuiLabel(&desc));
    label->SetTextScale(1.0f);
    // Only the shadow layer gets reduced opacity.
    if (kind == LetterKind::kShadow) label->SetOpacity(kShadowOpacity);
}

// The shadow row, then each letter's unlit and lit label, the row centred on the screen.
void DeclareLetterRows(ControlDeclaration& d, GuiControl* panel, const char* text) {
    // Null text adds nothing, and an empty string gives n = 0 and no labels.
    if (!text) return;
    const size_t n = std::strlen(text);
    const float total = static_cast<float>(ControlDeclaration::TW(kLetterFont, text)) * 1.0f;
    // The row starts where the whole text, measured at once, would be centred: with a screen 800
    // wide and a text 300 wide, start = 250. The integer division drops an odd pixel.
    const float start = static_cast<float>((ControlDeclaration::ScreenWidth() - static_cast<int32_t>(total)) / 2);
    char letter[2] = {0, 0};
    // Measures the current one-character string; letter[1] stays 0, so it is always terminated.
    auto width = [&letter] { return static_cast<float>(ControlDeclaration::TW(kLetterFont, letter)) * 1.0f; };
    float px = start;
    for (size_t i = 0; i < n; ++i) {
        letter[0] = text[i];
        const float lw = width();
        // Positions build up as floats and are truncated for each label, so rounding does not
        // accumulate along the row.
        DeclareLetter(d, panel, LetterKind::kShadow, letter, static_cast<int32_t>(px) + 2, static_cast<int32_t>(lw));
        px += lw;
    }
    // The second pass restarts at the same x, so the unlit and lit labels line up with their
    // shadows; all shadows come before all letters in child order.
    px = start;
    for (size_t i = 0; i < n; ++i) {
        letter[0] = text[i];
        const float lw = width();
        for (LetterKind kind : {LetterKind::kUnlit, LetterKind::kLit})
            DeclareLetter(d, panel, kind, letter, static_cast<int32_t>(px), static_cast<int32_t>(lw));
        px += lw;
    }
}

}  // namespace

int32_t DeclareLogoPanels(ControlDeclaration& d, GuiControl* panel) {
    const Services& services = GetServices();
    std::vector<uint8_t> bytes;
    // Returns 0 with nothing added when there is no panel, no file service or no readable logo
    // file; the file is read again on every call.
    if (!panel || !services.files || !services.files->ReadFileIfPresent(kLogoFile, &bytes)) return 0;
    int32_t added = 0;
    for (const LogoEntry& entry : ReadLogoDesc(bytes)) {
        // A named entry's picture is registered as a preloaded alpha texture with one mip level
        // unless the texture service already knows it. With no texture service nothing is
        // registered, but the panel is still declared.
        if (entry.hasName && services.textures && services.textures->FindTexture(entry.Name()) < 0)
            services.textures->AddMipMapAlphaTexture(entry.Name(), {.preload = 1, .mipLevels = 1});
        GuiControlDesc& desc = d.Reset("LogoPanel");
        desc.imageName = entry.Name();
        desc.x = entry.x;
        desc.y = entry.y;
        desc.draggable = 0;
        d.Attach(panel, new GuiPanel(&desc));
        ++added;
    }
    return added;
}

GuiPanel* DeclareLoadingPanel02(ControlDeclaration& d) {
    GuiControlDesc& desc = d.Reset("LoadingPanel02");
    // GetLoadingTexture below 0 means no loading picture, so back01.jpg takes its place.
    desc.imageName = d.GetLoadingTexture() >= 0 ? "loading.jpg" : "back01.jpg";
    desc.cursorId = 0;
    desc.draggable = 0;
    auto* panel = new GuiPanel(&desc);
    // The reloading panel belongs to the reloading state's group and is not preloaded.
    d.AddStatePanel(kStateReloading, d.AddTopLevel(panel));
    // The lit letters start visible; the reloader's first step sets them all.
    DeclareLetterRows(d, panel, ControlDeclaration::T(kLoadingTextId));
    // Logos are added only in the back01.jpg case.
    if (d.GetLoadingTexture() < 0) DeclareLogoPanels(d, panel);
    return panel;
}

GuiPanel* DeclareAfterLoadingPanel01(ControlDeclaration& d) {
    GuiPanel* panel = d.DeclareMenuPanel("AfterLoadingPanel01");
    // Same rule as the reloading panel: logos only when there is no loading texture.
    if (d.GetLoadingTexture() < 0) DeclareLogoPanels(d, panel);
    return panel;
}
