/*
 * Holds the checks and growth rule the per-format decoders share, the Image helpers, and the
 * choice of format from a name or from leading bytes. DecodeImage settles the type (from the bytes
 * when Unknown), hands the bytes to that format's decoder, then refuses any result whose pixel
 * store does not match its width and height. EncodeImage likewise dispatches by type. Name lookups
 * upper-case the name and search for each extension anywhere in it.
 */
#include "platform/image/image.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "platform/image/image_codecs.h"

namespace image_detail {

bool SizeInRange(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool PlausibleForInput(uint64_t pixels, size_t inputBytes, uint64_t maxPixelsPerByte) {
    constexpr uint64_t kAllowance = 1u << 16;
    // Dividing instead of multiplying cannot overflow; e.g. with 2731 pixels a byte and 1000
    // bytes, up to 2,733,730 pixels pass, while anything up to 65,536 pixels always passes.
    return pixels <= kAllowance || pixels / maxPixelsPerByte <= inputBytes;
}

void GrowToRows(Image& image, int rows) {
    // A picture of up to a megapixel is taken whole at the first row; past that the store doubles.
    constexpr size_t kFirstRoom = size_t{1} << 22;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    const size_t needed = rowBytes * static_cast<size_t>(rows);
    // Already large enough: a call for fewer rows never shrinks the store.
    if (image.rgba.size() >= needed) return;
    const size_t whole = rowBytes * static_cast<size_t>(image.height);
    if (image.rgba.capacity() < needed)
        image.rgba.reserve(std::min(whole, std::max({needed, kFirstRoom, image.rgba.capacity() * 2})));
    image.rgba.resize(needed);
}

void SettleAlphaField(Image& image, bool anyAlpha) {
    if (anyAlpha) {
        image.hasAlpha = true;
        return;
    }
    // Zero everywhere means unfilled, so every fourth byte becomes opaque and hasAlpha keeps its
    // default.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
}

std::nullopt_t Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace image_detail

using namespace image_detail;

Image Image::Blank(int width, int height) {
    Image image;
    // The default Image, with zero size, fails IsValid.
    if (!SizeInRange(width, height)) return image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

ImageColor Image::Pixel(int x, int y) const {
    // IsValid also guards against a store shorter than the size claims.
    if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) return {};
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, ImageColor c) {
    if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) return;
    uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

std::string Upper(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Has(const std::string& upper, const char* ext) {
    // Matches anywhere, not only at the end: "A.JPG.TGA" is JPEG, since JPEG is tested first, and
    // ".TIF" also catches ".TIFF".
    return upper.find(ext) != std::string::npos;
}

}  // namespace

ImageType ImageTypeFromName(std::string_view name) {
    const std::string upper = Upper(name);
    if (Has(upper, ".JPG") || Has(upper, ".JPEG")) return ImageType::Jpeg;
    if (Has(upper, ".GIF")) return ImageType::Gif;
    if (Has(upper, ".TGA")) return ImageType::Tga;
    if (Has(upper, ".PCX")) return ImageType::Pcx;
    if (Has(upper, ".PNG")) return ImageType::Png;
    if (Has(upper, ".TIF")) return ImageType::Tiff;
    return ImageType::Bmp;
}

ImageType ImageTypeForSaving(std::string_view name) {
    const std::string upper = Upper(name);
    if (Has(upper, ".JPG") || Has(upper, ".JPEG")) return ImageType::Jpeg;
    if (Has(upper, ".GIF")) return ImageType::Gif;
    if (Has(upper, ".TGA")) return ImageType::Tga;
    if (Has(upper, ".PCX")) return ImageType::Pcx;
    return ImageType::Bmp;
}

ImageExtension FindImageExtension(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kExtensions = {".JPG", ".JPEG", ".GIF", ".PNG",
                                                                    ".TGA", ".PCX",  ".BMP"};
    const std::string upper = Upper(name);
    // Order in the list wins over position in the name: "A.BMP.JPG" gives ".JPG" at 5.
    for (std::string_view ext : kExtensions) {
        size_t pos = upper.find(ext);
        if (pos != std::string::npos) return {pos, ext};
    }
    return {};
}

ImageType ImageTypeFromBytes(std::span<const uint8_t> b) {
    auto starts = [&](std::initializer_list<uint8_t> sig) {
        return b.size() >= sig.size() && std::equal(sig.begin(), sig.end(), b.begin());
    };
    if (starts({0x89, 'P', 'N', 'G'})) return ImageType::Png;
    if (starts({0xFF, 0xD8, 0xFF})) return ImageType::Jpeg;
    if (starts({'G', 'I', 'F', '8'})) return ImageType::Gif;
    if (starts({'B', 'M'})) return ImageType::Bmp;
    if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42})) return ImageType::Tiff;
    // PCX has no magic word, so this needs a whole 128-byte header, a leading 0x0A and small
    // values in the next two bytes; TGA is never recognised here.
    if (b.size() >= 128 && b[0] == 0x0A && b[1] <= 5 && b[2] <= 1) return ImageType::Pcx;
    return ImageType::Unknown;
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, ImageType type, std::string* error) {
    if (bytes.empty()) return Fail(error, "empty file");
    // Bytes that match no signature stay Unknown and fail below.
    if (type == ImageType::Unknown) type = ImageTypeFromBytes(bytes);
    std::optional<Image> image;
    switch (type) {
        case ImageType::Bmp:
            image = DecodeBmp(bytes, error);
            break;
        case ImageType::Jpeg:
            image = DecodeJpeg(bytes, error);
            break;
        case ImageType::Gif:
            image = DecodeGif(bytes, error);
            break;
        case ImageType::Png:
            image = DecodePng(bytes, error);
            break;
        case ImageType::Tga:
            image = DecodeTga(bytes, error);
            break;
        case ImageType::Pcx:
            image = DecodePcx(bytes, error);
            break;
        case ImageType::Tiff:
            image = DecodeTiff(bytes, error);
            break;
        case ImageType::Unknown:
            return Fail(error, "unknown image type");
    }
    // A decoder that returned an image of the wrong store size counts as a failure.
    if (image && !image->IsValid()) return Fail(error, "decoder produced no pixels");
    return image;
}

std::optional<std::vector<uint8_t>> EncodeImage(const Image& image, ImageType type) {
    if (!image.IsValid()) return std::nullopt;
    switch (type) {
        case ImageType::Png:
            return EncodePng(image);
        case ImageType::Bmp:
            return EncodeBmp(image, false);
        case ImageType::Jpeg:
            return EncodeJpeg(image, 90);
        case ImageType::Tga:
            return EncodeTga(image);
        case ImageType::Pcx:
            return EncodePcx(image);
        // GIF, TIFF and Unknown have no encoder here.
        default:
            return std::nullopt;
    }
}
