// The start-up loading panel "LoadingPanel01", built by the application before the loader starts (its
// twin "LoadingPanel02" and the after-loading panel are declared in loader/panels/). The
// loading text is spelled as a row of single-letter labels that the loader and the reloader light one by
// one; without "loading.jpg" the panels carry the logos listed in logo_desc.dat.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class GuiControl;

// What the panel builders ask of the application, the font and texture managers and the GUI manager.
class LoadingPanelHost {
public:
    virtual ~LoadingPanelHost() = default;

    virtual int32_t GetScreenWidth() = 0;
    virtual const char* GetText(int32_t id) = 0;
    virtual int32_t GetTextWidth(int32_t font, const char* text) = 0;
    // The whole file through the archive-first file access; false when it does not open.
    virtual bool ReadFile(const char* name, std::vector<uint8_t>* bytes) = 0;
    virtual int32_t FindTexture(const char* name) = 0;
    // A mip-mapped alpha texture with one level, loaded in advance, for every state, from its own file.
    virtual int32_t AddLogoTexture(const char* name) = 0;
    // GuiManager::AddTopLevel: the panel's top-level index.
    virtual int32_t AddTopLevel(GuiControl* panel) = 0;
    virtual void AddStatePanel(int32_t state, int32_t panelIndex) = 0;
    virtual void AddPreloadPanel(int32_t panelIndex) = 0;
};

constexpr int32_t kLetterFont = 3;
constexpr int32_t kLetterRowY = 550;
constexpr int32_t kShadowRowY = 552;
constexpr float kShadowOpacity = 0.4f;
constexpr int32_t kUnlitColour = 0x646464;
constexpr int32_t kLitColour = 0xFFFFFF;
constexpr const char* kLogoFile = "logo_desc.dat";

// Where the letters of a loading text of n characters stand among the loading panel's children: the n
// shadow letters first, then for letter i its unlit and its lit label.
constexpr int32_t ShadowLetterChild(int32_t i) {
    return i;
}
constexpr int32_t UnlitLetterChild(int32_t n, int32_t i) {
    return n + 2 * i;
}
constexpr int32_t LitLetterChild(int32_t n, int32_t i) {
    return n + 2 * i + 1;
}

// Adds the n shadow letters, then each letter's unlit and lit label, centred on the screen by the text's
// width in font 3. The lit labels start visible when litVisible is set; the unlit ones always start hidden.
void AddLetterRows(GuiControl* panel, LoadingPanelHost& host, const char* text, bool litVisible);

// One entry of logo_desc.dat.
struct LogoEntry {
    bool hasName = false;
    std::vector<char> name;  // zero-terminated when hasName
    int32_t x = 0;
    int32_t y = 0;
    const char* Name() const { return hasName ? name.data() : nullptr; }
};
// The entries a logo_desc.dat image holds. Fields cut short read as 0; entries wholly past the end of the
// file are not made, whatever the count says.
std::vector<LogoEntry> ReadLogoDesc(std::span<const uint8_t> bytes);
// Reads logo_desc.dat and adds one "LogoPanel" per entry to the panel, registering pictures not yet
// registered. Returns the number of logo panels added.
int32_t AddLogoPanels(GuiControl* panel, LoadingPanelHost& host);

// The start-up loading panel: built, added to the top level and to the loading state's group.
GuiControl* BuildLoadingPanel01(LoadingPanelHost& host, int32_t loadingTexture);
