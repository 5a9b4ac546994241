// Targa pictures: colour-mapped (types 1, 9), true-colour (2, 10) and grey (3, 11), raw or run-length
// encoded, 8, 15/16, 24 or 32 bits a pixel, any origin; written back uncompressed with a top-left origin.
#include "platform/byte_io.h"
#include "platform/image/channel_scale.h"
#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

// Reads one stored pixel value of `bytesPerPixel` bytes, little-endian.
uint32_t ReadValue(ByteReader& in, int bytesPerPixel) {
    uint32_t v = 0;
    for (int i = 0; i < bytesPerPixel; ++i) v |= static_cast<uint32_t>(in.U8()) << (8 * i);
    return v;
}

ImageColor ColorFromValue(uint32_t v, int bits) {
    switch (bits) {
        case 15:
        case 16:
            return {ScaleToByte((v >> 10) & 31, 5), ScaleToByte((v >> 5) & 31, 5), ScaleToByte(v & 31, 5),
                    static_cast<uint8_t>((v & 0x8000) ? 255 : 0)};
        case 24:
            return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                    255};
        case 32:
            return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                    static_cast<uint8_t>(v >> 24)};
        default:
            return {0, 0, 0, 255};
    }
}

}  // namespace

std::optional<Image> DecodeTga(Bytes bytes, std::string* error) {
    ByteReader in(bytes);
    const uint8_t idLength = in.U8();
    const uint8_t colorMapType = in.U8();
    const uint8_t imageType = in.U8();
    const uint16_t mapFirst = in.U16();
    const uint16_t mapLength = in.U16();
    const uint8_t mapEntryBits = in.U8();
    in.Skip(4);  // origin
    const int width = in.U16();
    const int height = in.U16();
    const int bits = in.U8();
    const uint8_t descriptor = in.U8();
    if (in.Overrun()) return Fail(error, "truncated TGA header");

    const bool rle = imageType >= 9;
    const int kind = imageType & 7;  // 1 mapped, 2 true colour, 3 grey
    if (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 &&
        imageType != 11)
        return Fail(error, "unsupported TGA type");
    if (!SizeInRange(width, height)) return Fail(error, "TGA size out of range");
    if (kind == 1 && (bits != 8 || colorMapType != 1)) return Fail(error, "bad TGA colour map set-up");
    if (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error, "bad TGA depth");
    if (kind == 3 && bits != 8) return Fail(error, "bad TGA grey depth");
    const int alphaBits = descriptor & 0x0F;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    const bool topDown = (descriptor & 0x20) != 0;

    in.Skip(idLength);
    std::vector<ImageColor> palette;
    if (colorMapType == 1) {
        const int entryBytes = (mapEntryBits + 7) / 8;
        if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
            return Fail(error, "bad TGA colour map depth");
        if (!in.CanHold(mapLength, entryBytes)) return Fail(error, "truncated TGA colour map");
        palette.resize(static_cast<size_t>(mapFirst) + mapLength);
        for (int i = 0; i < mapLength; ++i) {
            ImageColor c = ColorFromValue(ReadValue(in, entryBytes), mapEntryBits);
            if (mapEntryBits < 32) c.a = 255;
            palette[mapFirst + i] = c;
        }
    }
    if (in.Overrun()) return Fail(error, "truncated TGA header");

    const int bytesPerPixel = (bits + 7) / 8;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (!rle && !in.CanHold(pixels, bytesPerPixel)) return Fail(error, "truncated TGA pixel data");
    // A run packet stands for at most 128 pixels and takes its header byte and one value.
    if (rle && !PlausibleForInput(pixels, in.Remaining(), (128 + bytesPerPixel) / (1 + bytesPerPixel)))
        return Fail(error, "TGA too large for its data");

    // Stored values in file order, then placed by the origin bits.
    std::vector<uint32_t> values(pixels);
    for (uint64_t i = 0; i < pixels;) {
        if (!rle) {
            values[i++] = ReadValue(in, bytesPerPixel);
            continue;
        }
        const uint8_t packet = in.U8();
        const uint64_t count = std::min<uint64_t>((packet & 0x7F) + 1, pixels - i);
        if (packet & 0x80) {
            const uint32_t v = ReadValue(in, bytesPerPixel);
            for (uint64_t k = 0; k < count; ++k) values[i++] = v;
        } else {
            for (uint64_t k = 0; k < count; ++k) values[i++] = ReadValue(in, bytesPerPixel);
        }
        if (in.Overrun()) return Fail(error, "truncated TGA run data");
    }

    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels * 4);
    image.indexed = kind == 1;
    image.paletteSize = kind == 1 ? static_cast<int>(palette.size()) : 0;
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int col = 0; col < width; ++col) {
            const int x = rightToLeft ? width - 1 - col : col;
            const uint32_t v = values[static_cast<size_t>(row) * width + col];
            ImageColor c;
            if (kind == 1) {
                c = v < palette.size() ? palette[v] : ImageColor{0, 0, 0, 255};
            } else if (kind == 3) {
                c = {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255};
            } else {
                c = ColorFromValue(v, bits);
                if (bits == 24 || bits == 15 || (bits == 16 && alphaBits == 0)) c.a = 255;
                if (c.a != 0) anyAlpha = true;
            }
            image.SetPixel(x, y, c);
        }
    }
    if (kind == 1) {
        for (const ImageColor& c : palette) image.paletteHasAlpha |= c.a != 255;
    } else if (kind == 2 && (bits == 32 || (bits == 16 && alphaBits > 0))) {
        // An alpha field that is zero everywhere was never filled in: the picture is opaque.
        if (anyAlpha) {
            image.hasAlpha = true;
        } else {
            for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        }
    }
    return image;
}

std::vector<uint8_t> EncodeTga(const Image& image) {
    if (!image.IsValid()) return {};
    const bool alpha = image.AlphaValid();
    ByteWriter out;
    out.U8(0);
    out.U8(0);
    out.U8(2);
    out.U16(0);
    out.U16(0);
    out.U8(0);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<uint16_t>(image.width));
    out.U16(static_cast<uint16_t>(image.height));
    out.U8(alpha ? 32 : 24);
    out.U8(alpha ? 0x28 : 0x20);  // top-left origin, 8 alpha bits when present
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 4) {
            out.U8(p[2]);
            out.U8(p[1]);
            out.U8(p[0]);
            if (alpha) out.U8(p[3]);
        }
    }
    return std::move(out.Bytes());
}

}  // namespace image_detail
