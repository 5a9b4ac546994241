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

namespace {

std::optional<BmpBgrRows> BitmapRows(const std::vector<uint8_t>& bitmap) {
    if (bitmap.empty()) return std::nullopt;
    return ViewBgrBmp(bitmap);
}

}  // namespace

int TexturePicture::Width() const {
    if (image) return image->width;
    const std::optional<BmpBgrRows> rows = BitmapRows(bitmap);
    return rows ? rows->width : 0;
}

int TexturePicture::Height() const {
    if (image) return image->height;
    const std::optional<BmpBgrRows> rows = BitmapRows(bitmap);
    return rows ? rows->height : 0;
}

const TextureImage* TexturePicture::Decoded() {
    if (!image && !bitmap.empty()) {
        std::optional<Image> decoded = DecodeImage(bitmap, ImageType::Bmp);
        if (decoded && decoded->IsValid()) image = TextureImageFromImage(std::move(*decoded));
        bitmap.clear();
        bitmap.shrink_to_fit();
    }
    return image && image->IsValid() ? &*image : nullptr;
}

std::optional<TexturePicture> TextureHost::LoadPicture(const std::string& name) {
    std::optional<TextureImage> image = LoadImage(name);
    if (!image) return std::nullopt;
    TexturePicture picture;
    picture.image = std::move(image);
    return picture;
}
