#include "app/game_app.h"

GameApp* g_app = nullptr;

GameApp::GameApp() {
    if (!g_app) g_app = this;
}

GameApp::~GameApp() {
    textTable_.Clear();
    if (g_app == this) g_app = nullptr;
}
