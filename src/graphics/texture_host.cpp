/*
 * Keeps the program's one texture host, either the installed one or a built-in default, and turns
 * the image kit's decodes into TextureImage. A TexturePicture reports its size from whatever it
 * holds, reading a PNG's header or a bitmap's rows without decoding, and decodes only when asked.
 */
#include "graphics/texture_host.h"

#include "platform/image/image.h"

namespace {

TextureHost& DefaultHost() {
    // Built on first use and kept until the program ends; its base-class methods report no device.
    static TextureHost host;
    return host;
}


}  // namespace

TextureHost* TextureHost::installed_ = nullptr;

TextureHost* GetTextureHost() {
    return TextureHost::installed_ ? TextureHost::installed_ : &DefaultHost();
}

void SetTextureHost(TextureHost* host) {
    TextureHost::installed_ = host;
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

// A PNG's size from its header chunk (the first one, as the format requires); 0 when it does not read.
uint32_t PngHeaderField(const std::vector<uint8_t>& png, size_t at) {
    // 24 bytes cover the width at offset 16 and the height at offset 20. The four bytes are
    // big-endian, so 00 00 01 00 reads as 256.
    if (png.size() < 24) return 0;
    return (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
}

int PngSide(const std::vector<uint8_t>& png, size_t at) {
    const uint32_t side = PngHeaderField(png, at);
    // A side over kMaxImageSide reads as 0, so the picture counts as invalid.
    return side <= static_cast<uint32_t>(kMaxImageSide) ? static_cast<int>(side) : 0;
}

}  // namespace

// A decoded image is asked first, then a PNG's header, then the bitmap's rows; Height follows the
// same order.
int TexturePicture::Width() const {
    if (image) return image->width;
    if (!png.empty()) return PngSide(png, 16);
    const std::optional<BmpBgrRows> rows = BitmapRows(bitmap);
    return rows ? rows->width : 0;
}

int TexturePicture::Height() const {
    if (image) return image->height;
    if (!png.empty()) return PngSide(png, 20);
    const std::optional<BmpBgrRows> rows = BitmapRows(bitmap);
    return rows ? rows->height : 0;
}

// Decodes at most once: the file bytes are dropped whether or not they decode. After a failure
// this call returns null, and Width and Height return 0. A PNG is decoded in preference to the
// bitmap.
const TextureImage* TexturePicture::Decoded() {
    if (!image && (!bitmap.empty() || !png.empty())) {
        std::optional<Image> decoded =
            png.empty() ? DecodeImage(bitmap, ImageType::Bmp) : DecodeImage(png, ImageType::Png);
        if (decoded && decoded->IsValid()) image = TextureImageFromImage(std::move(*decoded));
        bitmap = {};
        png = {};
    }
    return image && image->IsValid() ? &*image : nullptr;
}

std::optional<TexturePicture> TextureHost::LoadPicture(const std::string& name) {
    // The default always yields a decoded picture, never raw file bytes.
    std::optional<TextureImage> image = LoadImage(name);
    if (!image) return std::nullopt;
    TexturePicture picture;
    picture.image = std::move(image);
    return picture;
}
