// Targa pictures: colour-mapped (types 1, 9), true-colour (2, 10) and grey (3, 11), raw or run-length
// encoded, 8, 15/16, 24 or 32 bits a pixel, any origin; written back uncompressed with a top-left origin.
#include <algorithm>

#include "platform/byte_io.h"
#include "platform/image/channel_scale.h"
#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

// Reads one stored pixel value of `bytesPerPixel` bytes, little-endian.
uint32_t ReadValue(ByteReader& in, int bytesPerPixel) {
    // Builds the value from the lowest byte up, so the bytes 0x34, 0x12 with `bytesPerPixel` 2
    // give 0x1234; a 15-bit pixel takes two bytes.
    uint32_t v = 0;
    for (int i = 0; i < bytesPerPixel; ++i) v |= static_cast<uint32_t>(in.U8()) << (8 * i);
    return v;
}

// 15 and 16 bits hold five bits each of red, green and blue from bit 10 down, with bit 15 as an
// all-or-nothing alpha; 24 and 32 bits hold blue in the low byte, then green and red, and 32 bits
// add alpha in the top byte. For example, 16-bit 0x7C00 is red at its full five-bit value 31, no
// green or blue, and alpha 0 because bit 15 is clear. Any other depth gives opaque black.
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

// What an image type holds, whether raw (1, 2, 3) or run-length (9, 10, 11).
enum TgaKind : int { kTgaMapped = 1, kTgaTrueColour = 2, kTgaGrey = 3 };

// Fields in the order the file stores them; width and height come from 16-bit fields, so neither
// exceeds 65535.
struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0, mapLength = 0;
    uint8_t mapEntryBits = 0;
    int width = 0, height = 0;
    int bits = 0;
    uint8_t descriptor = 0;

    bool RunLength() const { return imageType >= 9; }
    // Masking with 7 maps the run-length types 9, 10 and 11 onto 1, 2 and 3, so both forms share
    // one decoding path: 10 & 7 is 2, true colour.
    int Kind() const { return imageType & 7; }
    // The descriptor's low four bits count alpha bits, bit 4 flips columns and bit 5 puts the
    // first stored row at the top.
    int AlphaBits() const { return descriptor & 0x0F; }
    bool RightToLeft() const { return (descriptor & 0x10) != 0; }
    bool TopDown() const { return (descriptor & 0x20) != 0; }
    int BytesPerPixel() const { return (bits + 7) / 8; }
};

TgaHeader ReadTgaHeader(ByteReader& in) {
    TgaHeader h;
    h.idLength = in.U8();
    h.colorMapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16();
    h.mapLength = in.U16();
    h.mapEntryBits = in.U8();
    in.Skip(4);  // origin
    h.width = in.U16();
    h.height = in.U16();
    h.bits = in.U8();
    h.descriptor = in.U8();
    return h;
}

// Why a header cannot be read, or null when it can.
const char* TgaLayoutFault(const TgaHeader& h) {
    // Only the type, size and depths are checked here; the colour map's entry depth and length are
    // checked when it is read.
    const int type = h.imageType, kind = h.Kind(), bits = h.bits;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return "unsupported TGA type";
    if (!SizeInRange(h.width, h.height)) return "TGA size out of range";
    // Colour-mapped pictures must use 8-bit indexes and have a map, so no index exceeds 255.
    if (kind == kTgaMapped && (bits != 8 || h.colorMapType != 1)) return "bad TGA colour map set-up";
    if (kind == kTgaTrueColour && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return "bad TGA depth";
    if (kind == kTgaGrey && bits != 8) return "bad TGA grey depth";
    return nullptr;
}

// Reads the colour map, if the file has one, into `palette` at its first entry; the reason on failure, or
// null.
const char* ReadTgaColorMap(ByteReader& in, const TgaHeader& h, std::vector<ImageColor>& palette) {
    if (h.colorMapType != 1) return nullptr;
    const int entryBits = h.mapEntryBits;
    const int entryBytes = (entryBits + 7) / 8;
    if (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32)
        return "bad TGA colour map depth";
    // The map's length is checked against the remaining bytes before the palette is sized from it.
    if (!in.CanHold(h.mapLength, entryBytes)) return "truncated TGA colour map";
    // Sized to cover `mapFirst` as well: with `mapFirst` 16 and `mapLength` 240 the palette has
    // 256 entries, and indexes 0 to 15 fall on entries the map never sets.
    palette.resize(static_cast<size_t>(h.mapFirst) + h.mapLength);
    for (int i = 0; i < h.mapLength; ++i) {
        ImageColor c = ColorFromValue(ReadValue(in, entryBytes), entryBits);
        // Entries under 32 bits are made opaque, so bit 15 of a 16-bit entry is ignored.
        if (entryBits < 32) c.a = 255;
        palette[h.mapFirst + i] = c;
    }
    return nullptr;
}

// Reads every stored pixel value in file order, raw or run-length; false when the runs stop short.
bool ReadTgaValues(ByteReader& in, const TgaHeader& h, std::vector<uint32_t>& values) {
    const int bytesPerPixel = h.BytesPerPixel();
    const uint64_t pixels = values.size();
    for (uint64_t i = 0; i < pixels;) {
        if (!h.RunLength()) {
            // Raw values are read without checking each one; DecodeTga has already checked that
            // the remaining bytes hold every pixel.
            values[i++] = ReadValue(in, bytesPerPixel);
            continue;
        }
        const uint8_t packet = in.U8();
        // The low seven bits plus one give 1 to 128 pixels, cut to the pixels still missing: 0x85
        // repeats one value six times, while 0x05 is followed by six separate values.
        const uint64_t count = std::min<uint64_t>((packet & 0x7F) + 1, pixels - i);
        if (packet & 0x80) {
            const uint32_t v = ReadValue(in, bytesPerPixel);
            for (uint64_t k = 0; k < count; ++k) values[i++] = v;
        } else {
            for (uint64_t k = 0; k < count; ++k) values[i++] = ReadValue(in, bytesPerPixel);
        }
        // Checked once a packet, after its reads, so a packet cut short fails as a whole.
        if (in.Overrun()) return false;
    }
    return true;
}

// The colour of one stored value.
ImageColor TgaPixel(uint32_t v, const TgaHeader& h, const std::vector<ImageColor>& palette) {
    // An index past the palette gives opaque black, such as 200 in a 100-entry map.
    if (h.Kind() == kTgaMapped) return v < palette.size() ? palette[v] : ImageColor{0, 0, 0, 255};
    if (h.Kind() == kTgaGrey)
        return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255};
    ImageColor c = ColorFromValue(v, h.bits);
    // Only 32-bit pixels and 16-bit pixels whose descriptor claims alpha bits keep their stored
    // alpha.
    if (h.bits == 24 || h.bits == 15 || (h.bits == 16 && h.AlphaBits() == 0)) c.a = 255;
    return c;
}

}  // namespace

std::optional<Image> DecodeTga(Bytes bytes, std::string* error) {
    ByteReader in(bytes);
    const TgaHeader h = ReadTgaHeader(in);
    if (in.Overrun()) return Fail(error, "truncated TGA header");
    if (const char* fault = TgaLayoutFault(h)) return Fail(error, fault);

    // The image ID field is skipped, since the colour map follows it.
    in.Skip(h.idLength);
    std::vector<ImageColor> palette;
    if (const char* fault = ReadTgaColorMap(in, h, palette)) return Fail(error, fault);
    if (in.Overrun()) return Fail(error, "truncated TGA header");

    const int width = h.width, height = h.height, bytesPerPixel = h.BytesPerPixel();
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    // A raw file needs every pixel's bytes; with run-length at 3 bytes a pixel, the bound below
    // allows (128 + 3) / (1 + 3) = 32 pixels for each remaining byte.
    if (!h.RunLength() && !in.CanHold(pixels, bytesPerPixel)) return Fail(error, "truncated TGA pixel data");
    // A run packet stands for at most 128 pixels and takes its header byte and one value.
    if (h.RunLength() &&
        !PlausibleForInput(pixels, in.Remaining(), (128 + bytesPerPixel) / (1 + bytesPerPixel)))
        return Fail(error, "TGA too large for its data");
    // Stored values in file order, then placed by the origin bits.
    std::vector<uint32_t> values(pixels);
    if (!ReadTgaValues(in, h, values)) return Fail(error, "truncated TGA run data");

    const int kind = h.Kind();
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels * 4);
    image.indexed = kind == kTgaMapped;
    image.paletteSize = kind == kTgaMapped ? static_cast<int>(palette.size()) : 0;
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        // Without the top-down bit the first stored row is the bottom one: row 0 lands on y =
        // height - 1.
        const int y = h.TopDown() ? row : height - 1 - row;
        for (int col = 0; col < width; ++col) {
            const int x = h.RightToLeft() ? width - 1 - col : col;
            const ImageColor c = TgaPixel(values[static_cast<size_t>(row) * width + col], h, palette);
            // Only true colour gathers this, and it is used only for the depths that carry alpha.
            anyAlpha |= kind == kTgaTrueColour && c.a != 0;
            image.SetPixel(x, y, c);
        }
    }
    if (kind == kTgaMapped) {
        // Every entry counts, including any left unset below `mapFirst`.
        for (const ImageColor& c : palette) image.paletteHasAlpha |= c.a != 255;
    } else if (kind == kTgaTrueColour && (h.bits == 32 || (h.bits == 16 && h.AlphaBits() > 0))) {
        SettleAlphaField(image, anyAlpha);
    }
    return image;
}

std::vector<uint8_t> EncodeTga(const Image& image) {
    if (!image.IsValid()) return {};
    const bool alpha = image.AlphaValid();
    ByteWriter out;
    out.U8(0);
    out.U8(0);
    // No image ID and no colour map; type 2 is uncompressed true colour.
    out.U8(2);
    out.U16(0);
    out.U16(0);
    out.U8(0);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<uint16_t>(image.width));
    out.U16(static_cast<uint16_t>(image.height));
    out.U8(alpha ? 32 : 24);
    // Bit 0x20 is the same bit TopDown tests on reading, so rows are written top first with no
    // flip, and 8 is the alpha bit count in the low nibble.
    out.U8(alpha ? 0x28 : 0x20);  // top-left origin, 8 alpha bits when present
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 4) {
            // Blue, green, red and then alpha: the order ColorFromValue reads back, with red at
            // bits 16 to 23.
            out.U8(p[2]);
            out.U8(p[1]);
            out.U8(p[0]);
            if (alpha) out.U8(p[3]);
        }
    }
    return std::move(out.Bytes());
}

}  // namespace image_detail
