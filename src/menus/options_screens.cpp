/*
 * Three screens built on MenuPanel (the options window, the quit question and the hall of fame)
 * and the GUI callbacks their buttons call. Each constructor sets the window size and placement,
 * and each Setup attaches the screen's named panel and picks its Escape control. The options
 * callbacks write into the shared g_options record or the current player, pass volumes to the
 * sound system, and swap the two boxes of a check-box pair. Most callbacks do nothing unless their
 * screen is open. The full-screen choice is only recorded by its boxes and is applied by the close
 * callback.
 */
#include "menus/options_screens.h"

#include <string>

#include "audio/sound_system.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/hall_of_fame.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_scroll_bar.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"

namespace {

// The volume bars run from 0 to 100; the sound system takes 0 to 1000.
constexpr float kBarRange = 100.0f;
// Example: bar position 75 gives BarVolume 0.75, and SystemVolume turns that into 750.
constexpr float kSystemVolumeScale = 1000.0f;
// Rows 0 to 4 use the labels HFName00/HFScore00 to HFName04/HFScore04.
constexpr int32_t kHallOfFameRows = 5;
constexpr int32_t kQuitPictureBlock = 1;
const char* kWindowFigure = "menu_woman01.bmp";

// -1 when there is no texture manager.
int32_t FindTexture(const char* name) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->FindTexture(name) : -1;
}

// Does nothing for a null panel or a missing child.
void SetVisible(GuiControl* panel, const char* name, bool visible) {
    if (GuiControl* control = panel ? panel->FindChild(name) : nullptr) control->SetVisible(visible ? 1 : 0);
}

// False for a null panel or a missing child.
bool IsVisible(GuiControl* panel, const char* name) {
    const GuiControl* control = panel ? panel->FindChild(name) : nullptr;
    return control && control->IsVisible();
}

// The first panel of the options window; null when the window is not open.
GuiControl* OptionsPanelOpen(bool* open) {
    // `open` tells whether the screen was found; the panel can still be null when that screen has
    // no first panel.
    const MenuPanel* screen = FindMenuScreen(kScreenOptions);
    *open = screen != nullptr;
    return screen ? screen->FirstPanel() : nullptr;
}

// The application's display mode now: true for full screen.
bool RunsFullscreen() {
    // Without a display-choice getter the zeros stay, so the game reads as windowed.
    int32_t fullscreen = 0, adapter = 0, device = 0, mode = 0;
    if (GetServices().displayChoice.get) GetServices().displayChoice.get(&fullscreen, &adapter, &device, &mode);
    return fullscreen != 0;
}

// A null control or one that is not a scroll bar reads as volume 0.
float BarVolume(GuiControl* control) {
    const auto* bar = dynamic_cast<const GuiScrollBar*>(control);
    return static_cast<float>(bar ? bar->GetPosition() : 0) / kBarRange;
}

int32_t SystemVolume(float volume) {
    return static_cast<int32_t>(RoundNearest(kSystemVolumeScale * volume));
}

// Shows one box of a check-box pair and hides the other.
void ShowBox(const char* shown, const char* hidden) {
    // With the window closed the panel is null, so neither box changes.
    bool open = false;
    GuiControl* panel = OptionsPanelOpen(&open);
    SetVisible(panel, hidden, false);
    SetVisible(panel, shown, true);
}

void SetFullscreenChoice(int32_t fullscreen) {
    g_options.StoreDisplayChoice();
    g_options.fullscreen_ = fullscreen;
}

// Example: i = 2 fills HFName02 and HFScore02, and the row reads "3." because the displayed number
// is i + 1.
void FillHallOfFameRow(GuiControl* panel, int32_t i) {
    const std::string nameLabel = FormatText("HFName%02i", {i});
    const std::string scoreLabel = FormatText("HFScore%02i", {i});
    GuiControl* name = panel->FindChild(nameLabel.c_str());
    GuiControl* score = panel->FindChild(scoreLabel.c_str());
    // A row whose name or score label is missing is left as it is.
    if (!name || !score) return;
    const PlayerData* players = FrontEndPlayers();
    const HallOfFameEntry* entry = players ? players->GetHallOfFameEntry(i) : nullptr;
    // An empty slot clears both texts and leaves their colours unchanged.
    if (!entry) {
        name->SetText("");
        score->SetText("");
        return;
    }
    // Every row reads number, dot, the prefix character and the name; a missing name reads as empty.
    const std::string entryName = entry->name_;
    // The tag is added only when the name does not already begin with it, so it never appears
    // twice.
    const std::string prefix =
        !entryName.empty() && entryName[0] == kHallOfFameTag ? std::string() : std::string(1, kHallOfFameTag);
    name->SetText(FormatText("%i.%s%s", {i + 1, prefix.c_str(), entryName.c_str()}).c_str());
    const std::string digits = FormatText("%i", {entry->score_});
    score->SetText(FormatNumber(digits.c_str()).c_str());
    const PlayerProfile* player = players->GetCurrentPlayer();
    // With no current player the colours are not set and keep whatever they had before.
    if (!player) return;
    // The row whose name exactly matches the current player's is yellow; every other row is white.
    const uint32_t colour = entryName == player->name_ ? RgbText(255, 228, 0) : kWhiteTextColour;
    name->SetTextColor(static_cast<int32_t>(colour));
    score->SetTextColor(static_cast<int32_t>(colour));
}

}  // namespace

// ---- Options ----

OptionsPanel::OptionsPanel() {
    // Moves the window 62 units below the centre and adds the figure decoration; with no texture
    // manager the decoration index is -1.
    screenId_ = kScreenOptions;
    SetSize(432.0f, 355.0f);
    centre_.y += 62.0f;
    AddDecoration(FindTexture(kWindowFigure));
}

int32_t OptionsPanel::Setup() {
    GuiControl* panel = AttachPanel("OptionsPanel01");
    // Without its panel the screen gets no Escape control and its boxes are not set.
    if (!panel) return 0;
    SetEscapeTo(panel->FindChild("Button01"));
    // The box that is visible is the one whose click switches to the other state: Button06 turns
    // the own cursor on, Button07 turns it off.
    const bool ownCursor = GetSoftwareCursorOption() != 0;
    SetVisible(panel, "Button06", !ownCursor);
    SetVisible(panel, "Button07", ownCursor);
    // These boxes follow the mode the game runs in now, not a choice still pending in g_options.
    const bool fullscreen = RunsFullscreen();
    SetVisible(panel, "Button08", !fullscreen);
    SetVisible(panel, "Button09", fullscreen);
    return 0;
}

// A null control leaves the volume as it is; without a sound system the value is only stored.
int32_t OnSoundVolumeScroll(GuiControl* control) {
    if (!control) return 0;
    g_options.soundVolume_ = BarVolume(control);
    if (SoundSystem* sound = GetServices().sound) sound->SetSoundVolume(SystemVolume(g_options.soundVolume_));
    return 0;
}

int32_t OnMusicVolumeScroll(GuiControl* control) {
    if (!control) return 0;
    g_options.musicVolume_ = BarVolume(control);
    if (SoundSystem* sound = GetServices().sound) sound->SetMusicVolume(SystemVolume(g_options.musicVolume_));
    return 0;
}

int32_t OnCustomCursorOn(GuiControl*, int32_t, int32_t, int32_t) {
    // Clicks that arrive while the options screen is not open are ignored.
    if (!FindMenuScreen(kScreenOptions)) return 0;
    g_options.customCursor_ = 1;
    if (const FrontEndHost& host = GetFrontEndHost(); host.showSystemCursor) host.showSystemCursor(false);
    ShowBox("Button07", "Button06");
    return 0;
}

int32_t OnCustomCursorOff(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    g_options.customCursor_ = 0;
    if (const FrontEndHost& host = GetFrontEndHost(); host.showSystemCursor) host.showSystemCursor(true);
    ShowBox("Button06", "Button07");
    return 0;
}

// Forwards to On or Off depending on which box is visible; IsVisible is only true when the panel
// is non-null, so FindChild is safe to call; with neither box visible it returns 0.
int32_t OnCustomCursorToggle(GuiControl*, int32_t button, int32_t x, int32_t y) {
    bool open = false;
    GuiControl* panel = OptionsPanelOpen(&open);
    if (IsVisible(panel, "Button06")) return OnCustomCursorOn(panel->FindChild("Button06"), button, x, y);
    if (IsVisible(panel, "Button07")) return OnCustomCursorOff(panel->FindChild("Button07"), button, x, y);
    return 0;
}

int32_t OnFullScreenOn(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    // The display changes when the window closes.
    SetFullscreenChoice(1);
    ShowBox("Button09", "Button08");
    return 0;
}

int32_t OnFullScreenOff(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    SetFullscreenChoice(0);
    ShowBox("Button08", "Button09");
    return 0;
}

int32_t OnFullScreenToggle(GuiControl*, int32_t button, int32_t x, int32_t y) {
    bool open = false;
    GuiControl* panel = OptionsPanelOpen(&open);
    if (IsVisible(panel, "Button08")) return OnFullScreenOn(panel->FindChild("Button08"), button, x, y);
    if (IsVisible(panel, "Button09")) return OnFullScreenOff(panel->FindChild("Button09"), button, x, y);
    return 0;
}

int32_t OnOptionsClose(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    // A record that holds no choice yet (-1) keeps the mode the game runs in.
    const int32_t fullscreen = g_options.fullscreen_ < 0 ? (RunsFullscreen() ? 1 : 0) : g_options.fullscreen_;
    if (const FrontEndHost& host = GetFrontEndHost(); host.setFullscreen) host.setFullscreen(fullscreen);
    // No next action: over the in-game menu the level goes on running.
    CloseMenuScreen(kScreenOptions);
    return 0;
}

// The hints flag is stored on the current player, not in g_options.
int32_t OnHintsOptionOn(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    if (PlayerData* players = FrontEndPlayers()) players->SetCurrentPlayerHints(1);
    ShowBox("Button19", "Button18");
    return 0;
}

int32_t OnHintsOptionOff(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenOptions)) return 0;
    if (PlayerData* players = FrontEndPlayers()) players->SetCurrentPlayerHints(0);
    ShowBox("Button18", "Button19");
    return 0;
}

int32_t OnHintsOptionToggle(GuiControl*, int32_t button, int32_t x, int32_t y) {
    bool open = false;
    GuiControl* panel = OptionsPanelOpen(&open);
    if (IsVisible(panel, "Button18")) return OnHintsOptionOn(panel->FindChild("Button18"), button, x, y);
    if (IsVisible(panel, "Button19")) return OnHintsOptionOff(panel->FindChild("Button19"), button, x, y);
    return 0;
}

// ---- Quit ----

ExitGameMenuPanel::ExitGameMenuPanel() {
    screenId_ = kScreenExitGame;
    // The quit question draws no dim layer.
    dimmed_ = 0;
    opaque_ = 1;
    SetSize(432.0f, 140.0f);
}

int32_t ExitGameMenuPanel::Setup() {
    // Escape acts as Button02.
    if (AttachPanel("ExitGameMenuPanel01")) SetEscapeTo(FindInPanel("Button02"));
    return 0;
}

int32_t ExitGameMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    TextureManager* textures = GetServices().textures;
    // Without the game, a texture manager or a device the picture is skipped, but the window is
    // still drawn.
    if (g_game && textures && device) {
        const FrameClock& clock = GetServices().clock;
        // Covers the whole screen from (0, 0) to the clock's size, in white at alpha_.
        g_game->DrawTexture(device, kQuitPictureBlock, 0.0f, 0.0f, static_cast<float>(clock.width),
                            static_cast<float>(clock.height), textures->GetTexture(FindTexture("back03.jpg")),
                            255, 255, 255, alpha_, 0);
    }
    // The base Render comes after the picture, so the window lies on top of it.
    return MenuPanel::Render(now, device);
}

int32_t OnExitGameConfirm(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenExitGame)) return 0;
    // The run loop closes the window; the ordinary shut-down saves the settings.
    if (const FrontEndHost& host = GetFrontEndHost(); host.requestQuit) host.requestQuit(1);
    return 0;
}

int32_t OnExitGameCancel(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenExitGame);
    return 0;
}

// ---- Hall of fame ----

HallOfFamePanel::HallOfFamePanel() {
    screenId_ = kScreenHallOfFame;
    SetSize(472.0f, 390.0f);
}

int32_t HallOfFamePanel::Setup() {
    GuiControl* panel = AttachPanel("HallOfFamePanel01");
    if (!panel) return 0;
    SetEscapeTo(panel->FindChild("Button01"));
    // The rows are filled only here, when the screen is set up.
    for (int32_t i = 0; i < kHallOfFameRows; ++i) FillHallOfFameRow(panel, i);
    return 0;
}

int32_t OnMainMenuHallOfFame(GuiControl*, int32_t, int32_t, int32_t) {
    // The hall of fame opens over the main menu; nothing happens when the main menu is not found.
    if (MenuPanel* menu = FindMenuScreen(kScreenMainMenu)) g_game->PushScreen(kScreenHallOfFame, menu);
    return 0;
}

int32_t OnHallOfFameClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenHallOfFame);
    return 0;
}
