// Images through the file layer: read archive-first and decoded by the type their name tells.
#include "app/game_app.h"
#include "base/program_paths.h"
#include "base/resource_archive.h"
#include "platform/image/image.h"
#include "platform/os.h"

std::unique_ptr<Image> GameApp::LoadImage(const char* name) {
    if (!name) return nullptr;
    std::string upper = UpperAscii(name);
    std::vector<uint8_t> bytes = ReadWholeFile(upper.c_str());
    if (bytes.empty()) return nullptr;
    std::optional<Image> image = DecodeImage(bytes, ImageTypeFromName(upper));
    if (!image || !image->IsValid()) return nullptr;
    return std::make_unique<Image>(std::move(*image));
}

HRESULT GameApp::SaveImage(const char* name, const Image* image) {
    if (!name || !image) return S_OK;
    std::string upper = UpperAscii(name);
    std::optional<std::vector<uint8_t>> bytes = EncodeImage(*image, ImageTypeForSaving(upper));
    // Always into the program folder: an archived name must not be written into a temporary copy.
    bool ok = bytes && os::WriteFileAtomic(ProgramPathForWrite(name), *bytes);
    ReleaseArchiveTemps();
    return ok ? S_OK : E_FAIL;
}
