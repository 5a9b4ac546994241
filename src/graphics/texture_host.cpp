#include "graphics/texture_host.h"

#include "platform/image/image.h"

namespace {

TextureHost& DefaultHost() {
    static TextureHost host;
    return host;
}

TextureHost* g_textureHost = nullptr;

}  // namespace

TextureHost* GetTextureHost() {
    return g_textureHost ? g_textureHost : &DefaultHost();
}

void SetTextureHost(TextureHost* host) {
    g_textureHost = host;
}

TextureImage TextureImageFromImage(Image&& image) {
    TextureImage out;
    out.width = image.width;
    out.height = image.height;
    out.alphaValid = image.AlphaValid();
    out.indexed = image.indexed;
    out.rgba = std::move(image.rgba);
    return out;
}

std::optional<TextureImage> DecodeTextureImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::optional<Image> image = DecodeImage(bytes, ImageTypeFromName(name));
    if (!image || !image->IsValid()) return std::nullopt;
    return TextureImageFromImage(std::move(*image));
}
