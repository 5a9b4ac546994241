/*
 * Builds the start-up loading panel, a full-screen panel whose background depends on whether a
 * loading texture exists. The panel is registered as a top-level control and in the loading
 * state's group. It is then filled with rows of single-letter labels and, only for one texture
 * value, with logo panels read from the logo description file. Letter children are added in the
 * fixed order that the child-index helpers in the header rely on.
 */
#include "loader/loading_panels.h"

#include <algorithm>
#include <cstring>

#include "base/app_state.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_label.h"
#include "gui/gui_panel.h"
#include "loader/staged_loader.h"
#include "platform/byte_io.h"

namespace {

const char* BackgroundImage(int32_t loadingTexture) {
    return loadingTexture >= 0 ? "loading.jpg" : "back01.jpg";
}

// One letter label of the loading title: its text, place, square size, colour and visibility.
struct Letter {
    const char* text;
    int32_t x, y, size, colour, visible;
};

// Each call resets the shared desc for the new letter. The label is square with the letter's width
// as its side, and its normal and disabled colours match.
GuiControl* AddLetter(GuiControl* panel, GuiControlDesc& desc, const Letter& l) {
    const char* letter = l.text;
    const int32_t x = l.x, y = l.y, size = l.size, colour = l.colour, visible = l.visible;
    desc.Reset("LLabel");
    desc.fontIndex = kLetterFont;
    desc.hAlign = 0;
    desc.vAlign = 0;
    desc.text = letter;
    desc.x = x;
    desc.y = y;
    desc.width = size;
    desc.height = size;
    desc.normalColour = colour;
    desc.disabledColour = colour;
    desc.visible = visible;
    auto* label = new GuiLabel(&desc);
    label->SetTextScale(1.0f);
    panel->AddChild(label);
    return label;
}

GuiPanel* MakePanel(const char* name, const char* image, int32_t visible) {
    GuiControlDesc desc;
    desc.Reset(name);
    desc.x = 0;
    desc.y = 0;
    desc.width = 0;
    desc.height = 0;
    desc.imageName = image;
    desc.cursorId = 0;
    desc.draggable = 0;
    desc.visible = visible;
    return new GuiPanel(&desc);
}

}  // namespace

void AddLetterRows(GuiControl* panel, LoadingPanelHost& host, const char* text, bool litVisible) {
    if (!panel || !text) return;
    const size_t n = std::strlen(text);
    const float total = static_cast<float>(host.GetTextWidth(kLetterFont, text)) * 1.0f;
    // Centring uses the whole text's width: screen 800 and text width 300 start at 250. Each
    // letter then advances by its own width.
    const int32_t start = (host.GetScreenWidth() - static_cast<int32_t>(total)) / 2;
    GuiControlDesc desc;
    char letter[2] = {0, 0};

    float px = static_cast<float>(start);
    for (size_t i = 0; i < n; ++i) {
        letter[0] = text[i];
        const float lw = static_cast<float>(host.GetTextWidth(kLetterFont, letter)) * 1.0f;
        // Shadows sit 2 right of their letter and, at row 552 against 550, 2 below. They are
        // always visible, at reduced opacity.
        GuiControl* shadow = AddLetter(
            panel, desc, {letter, static_cast<int32_t>(px) + 2, kShadowRowY, static_cast<int32_t>(lw), 0, 1});
        shadow->SetOpacity(kShadowOpacity);
        px += lw;
    }
    px = static_cast<float>(start);
    // This pass must follow all the shadows, because UnlitLetterChild and LitLetterChild expect
    // the n shadows first and then each letter's unlit and lit label in turn, both at the same
    // place.
    for (size_t i = 0; i < n; ++i) {
        letter[0] = text[i];
        const float lw = static_cast<float>(host.GetTextWidth(kLetterFont, letter)) * 1.0f;
        const int32_t x = static_cast<int32_t>(px);
        AddLetter(panel, desc, {letter, x, kLetterRowY, static_cast<int32_t>(lw), kUnlitColour, 0});
        AddLetter(panel, desc,
                  {letter, x, kLetterRowY, static_cast<int32_t>(lw), kLitColour, litVisible ? 1 : 0});
        px += lw;
    }
}

std::vector<LogoEntry> ReadLogoDesc(std::span<const uint8_t> bytes) {
    std::vector<LogoEntry> entries;
    ByteReader reader(bytes);
    const int32_t count = reader.I32();
    // The declared count holds only while bytes remain, so a count that is too large stops at the
    // end of the data.
    for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        LogoEntry entry;
        const int32_t length = reader.I32();
        // A zero or negative length leaves the entry without a name, and Name() then gives null.
        if (length > 0) {
            // A name longer than the file reads what is there; the rest would read as zeros.
            const size_t have = std::min(static_cast<size_t>(length), reader.Remaining());
            // have + 1 zero bytes leave the name terminated after the bytes actually read.
            entry.name.assign(have + 1, '\0');
            reader.Read(entry.name.data(), have);
            // Skipping the unread rest of the declared length moves the reader past the name
            // before x and y are read.
            if (have < static_cast<size_t>(length)) reader.Skip(static_cast<size_t>(length) - have);
            entry.hasName = true;
        }
        entry.x = reader.I32();
        entry.y = reader.I32();
        entries.push_back(std::move(entry));
    }
    return entries;
}

int32_t AddLogoPanels(GuiControl* panel, LoadingPanelHost& host) {
    std::vector<uint8_t> bytes;
    if (!panel || !host.ReadFile(kLogoFile, &bytes)) return 0;
    int32_t added = 0;
    for (const LogoEntry& entry : ReadLogoDesc(bytes)) {
        // A picture is registered only when the texture manager does not know it yet, so a
        // repeated name is added once.
        if (entry.hasName && host.FindTexture(entry.Name()) < 0) host.AddLogoTexture(entry.Name());
        GuiControlDesc desc;
        desc.Reset("LogoPanel");
        desc.width = 0;
        desc.height = 0;
        desc.x = entry.x;
        desc.y = entry.y;
        desc.imageName = entry.Name();
        desc.draggable = 0;
        // Every entry adds a panel, named or not, and is counted.
        panel->AddChild(new GuiPanel(&desc));
        ++added;
    }
    return added;
}

GuiControl* BuildLoadingPanel01(LoadingPanelHost& host, int32_t loadingTexture) {
    GuiPanel* panel = MakePanel("LoadingPanel01", BackgroundImage(loadingTexture), 1);
    // The top-level index must exist before the panel can join the loading state's group.
    const int32_t index = host.AddTopLevel(panel);
    host.AddStatePanel(kStateLoading, index);
    // With false, every lit label starts hidden.
    AddLetterRows(panel, host, host.GetText(kLoadingTextId), false);
    // Logos come only with exactly -1; another negative index still picks the fallback background
    // but adds no logos.
    if (loadingTexture == -1) AddLogoPanels(panel, host);
    return panel;
}
