/*
 * Each GameHooks call is forwarded to the Game held by reference, and its results pass back
 * unchanged. Screen and level queries become bools by testing for null. The tool rotations are
 * skipped when no level exists, so callers need no level check of their own.
 */
#include "app/game_object_hooks.h"

#include "game/game.h"
#include "game/shell_level.h"

int GameObjectHooks::OnMouseMove(int x, int y) {
    return game_.OnMouseMove(x, y);
}
int GameObjectHooks::OnMouseDown(int x, int y, int button) {
    return game_.OnMouseDown(x, y, button);
}
int GameObjectHooks::OnMouseUp(int x, int y, int button) {
    return game_.OnMouseUp(x, y, button);
}
int GameObjectHooks::OnKeyDown(uint16_t key) {
    return game_.OnKeyDown(key);
}
int GameObjectHooks::OnKeyUp(uint16_t key) {
    return game_.OnKeyUp(key);
}
int GameObjectHooks::OnChar(uint8_t character) {
    return game_.OnChar(character);
}

int GameObjectHooks::GetPauseDepth() const {
    return game_.GetPauseDepth();
}
void GameObjectHooks::PushPause() {
    game_.PushPause();
}
void GameObjectHooks::PopPause() {
    game_.PopPause();
}

HRESULT GameObjectHooks::FrameMove(uint32_t time, IDirect3DDevice8* device) {
    return game_.FrameMove(time, device);
}
HRESULT GameObjectHooks::Render(uint32_t time, IDirect3DDevice8* device) {
    return game_.Render(time, device);
}
HRESULT GameObjectHooks::FrameEnd(uint32_t time, IDirect3DDevice8* device) {
    return game_.FrameEnd(time, device);
}

// Gives true when FindScreen finds a screen with that id.
bool GameObjectHooks::IsScreenOpen(int screenId) const {
    return game_.FindScreen(screenId) != nullptr;
}
bool GameObjectHooks::HasLevel() const {
    return game_.GetLevel() != nullptr;
}
// When GetLevel returns null, the turn is skipped without an error.
void GameObjectHooks::RotateToolClockwise() {
    if (ShellLevel* level = game_.GetLevel()) level->RotateToolClockwise();
}
void GameObjectHooks::RotateToolCounterClockwise() {
    if (ShellLevel* level = game_.GetLevel()) level->RotateToolCounterClockwise();
}

void GameObjectHooks::ResetHotkeys() {
    game_.ResetHotkeys();
}
void GameObjectHooks::SetNameLayoutPending(int pending) {
    game_.SetNameLayoutPending(pending);
}
// Cleanup, InvalidateDeviceObjects and RestoreDeviceObjects reach the Game in whatever order the
// caller uses. This adapter keeps no state of its own to order them.
void GameObjectHooks::Cleanup() {
    game_.Cleanup();
}
void GameObjectHooks::InvalidateDeviceObjects() {
    game_.InvalidateDeviceObjects();
}
void GameObjectHooks::RestoreDeviceObjects() {
    game_.RestoreDeviceObjects();
}
