#include "level/level.h"

#include <new>

#include "game/game.h"
#include "game/screen_factory.h"

Level::Level() = default;

Level::~Level() = default;

void Level::Start() {
    state_ = kLevelRunning;
}

void Level::Update(uint32_t /*gameTime*/, IDirect3DDevice8* /*device*/) {}

void Level::Render(uint32_t /*gameTime*/, IDirect3DDevice8* /*device*/) {}

void Level::OnMouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/) {}

void Level::OnMouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/) {}

void Level::OnMouseMove(int32_t /*x*/, int32_t /*y*/, int32_t /*dx*/, int32_t /*dy*/) {}

void Level::OnKeyDown(uint16_t /*key*/) {}

void Level::OnKeyUp(uint16_t /*key*/) {}

void Level::OnChar(uint8_t /*character*/) {}

void Level::SaveToolState() {
    toolSaved_ = 1;
}

void Level::RestoreToolState() {
    toolSaved_ = 0;
}

int32_t Level::PushPlayScreen() {
    // The campaign briefing; free play and view mode choose theirs once the level knows its mode.
    if (g_game) g_game->PushScreen(kScreenStartLevel, nullptr);
    return 0;
}

void Level::Register() {
    SetLevelConstructor([]() -> ShellLevel* { return new (std::nothrow) Level(); });
}
