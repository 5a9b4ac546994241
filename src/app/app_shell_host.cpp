#include "app/app_shell_host.h"

#include "app/game_app.h"
#include "audio/sound_system.h"
#include "graphics/mouse_cursor.h"
#include "gui/gui_control.h"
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
