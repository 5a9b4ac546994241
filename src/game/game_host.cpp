/*
 * Holds the installed host pointer, which starts at a default host whose clock is the OS tick
 * count; passing null restores that default.
 */
#include "game/game_host.h"

#include "platform/os.h"

namespace {

GameShellHost g_defaultHost;
GameShellHost* g_host = &g_defaultHost;

}  // namespace

uint32_t GameShellHost::GetTime() {
    return GetTickCount();
}

GameShellHost* GetGameShellHost() {
    return g_host;
}

void SetGameShellHost(GameShellHost* host) {
    g_host = host ? host : &g_defaultHost;
}
