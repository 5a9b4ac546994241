// The application's managers as the rest of the game reaches them: the device and file hosts of textures,
// animated textures and fonts, the GUI controls' backend and manager, the menu buttons' and animation
// bars' links. Installed while this is the application object (g_app).
#include "app/app_gui_backend.h"
#include "app/game_app.h"
#include "base/program_paths.h"
#include "graphics/anim_texture_host.h"
#include "graphics/bitmap_font_host.h"
#include "graphics/device_texture_host.h"
#include "graphics/texture_anim_host.h"
#include "graphics/texture_font_host.h"
#include "graphics/texture_host.h"
#include "gui/gui_backend.h"
#include "gui/gui_manager.h"
#include "platform/os.h"

void GameApp::InstallResourceLinks() {
    // Files are read archive-first and written into the program folder.
    auto readWholeFile = [this](const std::string& name, std::vector<uint8_t>* bytes) {
        return bytes && ReadFileIfPresent(name.c_str(), bytes);
    };
    auto writeFile = [](const std::string& name, const std::vector<uint8_t>& bytes) -> HRESULT {
        return os::WriteFileAtomic(ProgramPathForWrite(name), bytes) ? S_OK : E_FAIL;
    };

    textureHost_ = std::make_unique<DeviceTextureHost>();
    textureHost_->colorKey = [this](BYTE* r, BYTE* g, BYTE* b) {
        *b = colorKey_[0];
        *g = colorKey_[1];
        *r = colorKey_[2];
    };
    textureHost_->readWholeFile = readWholeFile;
    textureHost_->fileExists = [this](const std::string& name) { return FileExists(name.c_str()) != 0; };
    textureHost_->writeFile = writeFile;

    animHost_ = std::make_unique<TextureAnimHost>(textures_.get());
    animHost_->readWholeFile = readWholeFile;

    fontHost_ = std::make_unique<TextureFontHost>(quadQueue_.get());
    fontHost_->readWholeFile = readWholeFile;
    fontHost_->writeFile = writeFile;

    guiBackend_ = std::make_unique<AppGuiBackend>(*textures_, *fonts_, *cursor_, soundSystem_.get(),
                                                  cueTable_.get(), *quadQueue_);
    guiBackend_->fileExists = [this](const char* name) { return FileExists(name) != 0; };

    if (g_app != this) return;
    SetTextureHost(textureHost_.get());
    SetAnimTextureHost(animHost_.get());
    SetBitmapFontHost(fontHost_.get());
    SetGuiBackend(guiBackend_.get());
    SetGuiManager(gui_.get());
}

void GameApp::RemoveResourceLinks() {
    if (g_app != this) return;
    SetGuiManager(nullptr);
    SetGuiBackend(nullptr);
    SetBitmapFontHost(nullptr);
    SetAnimTextureHost(nullptr);
    SetTextureHost(nullptr);
}
