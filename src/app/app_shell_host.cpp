/*
 * Answers the game object's host calls from the application object: time and screen size, cue
 * playing and texts, the cursor position, named GUI panels and their children, and the texture
 * manager, animated-texture manager and quad queue. The control and texture helpers accept null
 * and then do nothing or give nullptr, 0 or 0.0f, so the game can pass a lookup's result straight
 * into a read without checking in between.
 */
#include "app/app_shell_host.h"

#include "app/game_app.h"
#include "audio/sound_system.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_hot_key_edit.h"
#include "gui/gui_manager.h"

uint32_t AppShellHost::GetTime() {
    return app_.GetTime();
}
int32_t AppShellHost::GetScreenWidth() {
    return app_.GetWidth();
}
int32_t AppShellHost::GetScreenHeight() {
    return app_.GetHeight();
}

int32_t AppShellHost::PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag,
                              int32_t strict) {
    return app_.PlayCue(cue, x, y, z, loop, tag, strict);
}

const char* AppShellHost::GetText(int32_t id) {
    return app_.GetText(id);
}
void AppShellHost::StopLoopingSounds() {
    app_.GetSoundSystem().StopLoopingSounds();
}
int32_t AppShellHost::GetCursorX() {
    return app_.GetCursor().GetX();
}
int32_t AppShellHost::GetCursorY() {
    return app_.GetCursor().GetY();
}
GuiControl* AppShellHost::FindTopLevel(const char* name) {
    // Top-level panels are found by name through the GUI manager, and their children through
    // FindChild on the parent control.
    return app_.GetGuiManager().FindByName(name);
}

GuiControl* AppShellHost::FindChild(GuiControl* parent, const char* name) {
    return parent ? parent->FindChild(name) : nullptr;
}

const char* AppShellHost::GetControlText(GuiControl* control) {
    return control ? control->GetText() : nullptr;
}

void AppShellHost::SetControlX(GuiControl* control, int32_t x) {
    if (control) control->SetX(x);
}

void AppShellHost::SetControlText(GuiControl* control, const char* text) {
    if (control) control->SetText(text);
}

uint16_t AppShellHost::GetHotKeyCode(GuiControl* control) {
    // The type check guards the static_cast, which would otherwise treat a control of another type
    // as a hot-key edit.
    if (!control || control->GetType() != kGuiTypeHotKeyEdit) return 0;
    return static_cast<GuiHotKeyEdit*>(control)->GetKeyCode();
}

float AppShellHost::GetTextWidth(int32_t font, const char* text) {
    // The font manager's integer width is converted to the float this interface returns.
    return static_cast<float>(app_.GetFontManager().GetTextWidth(font, text));
}

Texture* AppShellHost::GetTexture(int32_t index) {
    return app_.GetTextureManager().GetTexture(index);
}
bool AppShellHost::IsTextureLoaded(Texture* texture) {
    return texture && texture->IsLoaded();
}
void AppShellHost::LoadTexture(Texture* texture) {
    if (texture) texture->Load();
}
IDirect3DTexture8* AppShellHost::GetD3DTexture(Texture* texture) {
    return texture ? texture->GetD3DTexture() : nullptr;
}
int32_t AppShellHost::GetTextureWidth(Texture* texture) {
    return texture ? texture->GetWidth() : 0;
}
int32_t AppShellHost::GetTextureHeight(Texture* texture) {
    return texture ? texture->GetHeight() : 0;
}
float AppShellHost::PixelToU(Texture* texture, int32_t x) {
    return texture ? texture->PixelToU(x) : 0.0f;
}
float AppShellHost::PixelToV(Texture* texture, int32_t y) {
    return texture ? texture->PixelToV(y) : 0.0f;
}
Texture* AppShellHost::GetFrameTextureAtTime(int32_t sprite, float t, int32_t* rect) {
    // The frame is chosen by time here and by frame number in GetFrameTexture below; both let the
    // manager fill rect.
    return app_.GetAnimTextureManager().GetFrameTextureAtTime(sprite, t, rect);
}
Texture* AppShellHost::GetFrameTexture(int32_t sprite, int32_t frame, int32_t* rect) {
    return app_.GetAnimTextureManager().GetFrameTexture(sprite, frame, rect);
}
void AppShellHost::QueueQuad(TexturedQuad* quad) {
    // The queue receives the game's quad as it stands.
    app_.GetQuadQueue().QueueQuad(quad);
}
