// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits a pixel, bottom-up or top-down rows, uncompressed, bit fields
// or run-length encoded (4 and 8 bits); written back as 24- or 32-bit bottom-up files.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/byte_io.h"
#include "platform/image/channel_scale.h"
#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

struct BmpHeader {
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
    int64_t width = 0, height = 0;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool topDown = false;
};

// The palette's colour at `index`; an index past the palette reads as opaque black.
ImageColor PaletteColour(const std::vector<ImageColor>& palette, uint32_t index) {
    return index < palette.size() ? palette[index] : ImageColor{0, 0, 0, 255};
}

// The escape codes that follow a zero count in a run-length stream; a larger value starts an absolute run.
constexpr uint8_t kRleEndOfLine = 0, kRleEndOfBitmap = 1, kRleDelta = 2;

// The pixel of a 4-bit pair that the `i`th pixel of a run takes: the high half first.
uint8_t Nibble(uint8_t pair, int i) {
    return (i & 1) ? (pair & 0x0F) : (pair >> 4);
}

// The picture a run-length stream fills, and where its next pixel goes. Rows are kept in the file's order
// (bottom row first) and taken as the codes reach them, so a damaged stream costs no more memory than the
// rows it wrote; pixels the codes pass over are the colour of index 0.
class RleCanvas {
public:
    RleCanvas(Image& image, bool fourBit, const std::vector<ImageColor>& palette)
        : image_(image),
          // Encoders may code a row's padding (to a whole word) as pixels, which are dropped.
          paddedWidth_(fourBit ? (image.width + 7) / 8 * 8 : (image.width + 3) / 4 * 4),
          palette_(palette),
          blank_(PaletteColour(palette, 0)) {}

    bool InsideRows() const { return y_ < image_.height; }

    // A run starts inside its row or its padding; false when it would start past them.
    bool StartRun() {
        if (x_ >= paddedWidth_) return false;
        TakeRows(y_ + 1);
        row_ = image_.Row(y_);
        return true;
    }

    // Sets the next pixel of the run; one past the row's end is dropped.
    void Put(uint8_t index) {
        if (x_ < image_.width) SetPixel(row_ + static_cast<size_t>(x_) * 4, PaletteColour(palette_, index));
        ++x_;
    }

    void EndLine() {
        x_ = 0;
        ++y_;
    }

    // A delta; false when it moves past the row's padding or the last row.
    bool Move(int right, int up) {
        x_ += right;
        y_ += up;
        return x_ <= paddedWidth_ && y_ < image_.height;
    }

    // Whether the codes reached the last pixel of the last row.
    bool Filled() const { return y_ >= image_.height || (y_ == image_.height - 1 && x_ >= image_.width); }

    // Takes the rows the codes never reached and turns the picture top row first.
    void Finish() {
        TakeRows(image_.height);
        const size_t rowBytes = static_cast<size_t>(image_.width) * 4;
        for (int top = 0, bottom = image_.height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(image_.Row(top), image_.Row(top) + rowBytes, image_.Row(bottom));
    }

private:
    static void SetPixel(uint8_t* p, ImageColor c) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

    void TakeRows(int rows) {
        if (rows <= taken_) return;
        GrowToRows(image_, rows);
        for (uint8_t *p = image_.Row(taken_), *end = image_.Row(rows); p != end; p += 4) SetPixel(p, blank_);
        taken_ = rows;
    }

    Image& image_;
    const int paddedWidth_;
    const std::vector<ImageColor>& palette_;
    const ImageColor blank_;
    int taken_ = 0;
    int x_ = 0, y_ = 0;
    uint8_t* row_ = nullptr;
};

// An absolute run of `count` pixels, its bytes padded to a word; false when the stream stops short of them or
// the run starts past its row's padding.
bool ReadAbsoluteRun(ByteReader& in, int count, bool fourBit, RleCanvas& canvas) {
    const int bytes = fourBit ? (count + 1) / 2 : count;
    if (!in.CanHold(bytes, 1) || !canvas.StartRun()) return false;
    uint8_t pair = 0;
    for (int i = 0; i < count; ++i) {
        if (!fourBit) {
            canvas.Put(in.U8());
            continue;
        }
        if ((i & 1) == 0) pair = in.U8();
        canvas.Put(Nibble(pair, i));
    }
    if (bytes & 1) in.Skip(1);
    return true;
}

// Expands run-length codes straight into the picture, whose width and height are set and whose store is
// empty. A stream is whole when it reaches its end code or fills its last row; one that stops short of that,
// starts a run past the padding of its row, or moves outside the picture is damaged, and false is returned.
bool DecodeRle(ByteReader& in, bool fourBit, const std::vector<ImageColor>& palette, Image& image) {
    RleCanvas canvas(image, fourBit, palette);
    bool ended = false;
    while (!ended && !in.AtEnd() && canvas.InsideRows()) {
        const uint8_t count = in.U8();
        const uint8_t value = in.U8();
        if (in.Overrun()) return false;
        if (count > 0) {  // `count` pixels of one index, or of a pair of 4-bit ones taken in turn
            if (!canvas.StartRun()) return false;
            for (int i = 0; i < count; ++i) canvas.Put(fourBit ? Nibble(value, i) : value);
        } else if (value == kRleEndOfLine) {
            canvas.EndLine();
        } else if (value == kRleEndOfBitmap) {
            ended = true;
        } else if (value == kRleDelta) {
            const int right = in.U8();
            const int up = in.U8();
            if (in.Overrun() || !canvas.Move(right, up)) return false;
        } else if (!ReadAbsoluteRun(in, value, fourBit, canvas)) {
            return false;
        }
    }
    if (!ended && !canvas.Filled()) return false;
    canvas.Finish();
    return true;
}

// Reads the file and info headers (and the masks that follow a 40-byte header), leaving `in` after them.
std::optional<BmpHeader> ReadBmpHeader(ByteReader& in, std::string* error) {
    if (in.U8() != 'B' || in.U8() != 'M') return Fail(error, "not a BMP file");
    BmpHeader h;
    in.Skip(8);
    h.pixelOffset = in.U32();
    const size_t infoStart = in.Position();
    h.headerSize = in.U32();
    if (h.headerSize == 12) {
        h.width = in.U16();
        h.height = static_cast<int16_t>(in.U16());
        in.U16();
        h.bitCount = in.U16();
    } else if (h.headerSize >= 40 && h.headerSize <= 1024) {
        h.width = in.I32();
        h.height = in.I32();
        in.U16();
        h.bitCount = in.U16();
        h.compression = in.U32();
        in.Skip(12);
        h.colorsUsed = in.U32();
        in.U32();
        if (h.headerSize >= 52) {
            for (int i = 0; i < (h.headerSize >= 56 ? 4 : 3); ++i) h.masks[i] = in.U32();
        }
    } else {
        return Fail(error, "unsupported BMP header");
    }
    in.Seek(infoStart + h.headerSize);
    if (in.Overrun()) return Fail(error, "truncated BMP header");
    if (h.headerSize == 40 && (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields)) {
        for (int i = 0; i < (h.compression == kBiAlphaBitfields ? 4 : 3); ++i) h.masks[i] = in.U32();
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (!SizeInRange(h.width, h.height)) return Fail(error, "BMP size out of range");
    return h;
}

// Bytes a stored row takes (padded to four), and whether `available` bytes hold every row; the last row may
// lack its padding.
uint64_t BmpStride(int width, int bits) {
    return ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
}
bool BmpRowsFit(int width, int height, int bits, uint64_t available) {
    const uint64_t stride = BmpStride(width, bits);
    if (available / stride >= static_cast<uint64_t>(height)) return true;
    const uint64_t needed = stride * (height - 1) + (static_cast<uint64_t>(width) * bits + 7) / 8;
    return needed <= available;
}

bool IsRunLength(const BmpHeader& h) {
    return h.compression == kBiRle8 || h.compression == kBiRle4;
}
bool HasBitFields(const BmpHeader& h) {
    return h.compression == kBiBitfields || h.compression == kBiAlphaBitfields;
}

// Why the header's depth and compression cannot be decoded, or nullptr when they can.
const char* BmpLayoutFault(const BmpHeader& h) {
    const int bits = h.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "unsupported BMP depth";
    const bool rle = IsRunLength(h);
    if (rle && (h.topDown || bits != (h.compression == kBiRle8 ? 8 : 4))) return "bad BMP run-length set-up";
    const bool bitfields = HasBitFields(h);
    if (!rle && !bitfields && h.compression != kBiRgb) return "unsupported BMP compression";
    if (bitfields && bits != 16 && bits != 32) return "bit fields need 16 or 32 bits";
    return nullptr;
}

// Reads the colour table of a picture of 8 bits a pixel or fewer into `palette` (left empty for deeper
// ones); false when the file ends inside it.
bool ReadBmpPalette(ByteReader& in, const BmpHeader& h, std::vector<ImageColor>* palette) {
    const int bits = h.bitCount;
    if (bits > 8) return true;
    uint32_t entries = h.colorsUsed ? h.colorsUsed : (1u << bits);
    if (entries > (1u << bits)) entries = 1u << bits;
    const int entrySize = h.headerSize == 12 ? 3 : 4;
    if (!in.CanHold(entries, entrySize)) return false;
    for (uint32_t i = 0; i < entries; ++i) {
        ImageColor c;
        c.b = in.U8();
        c.g = in.U8();
        c.r = in.U8();
        c.a = 255;
        if (entrySize == 4) in.U8();
        palette->push_back(c);
    }
    return true;
}

// What picks red, green, blue and alpha out of a 16- or 32-bit pixel: the file's bit fields, else 5-5-5
// for 16 bits and 8-8-8-8 (alpha in the top byte) for 32.
struct BmpChannels {
    MaskChannel red, green, blue, alpha;
};

BmpChannels ChannelsOf(const BmpHeader& h) {
    if (HasBitFields(h))
        return {MaskChannel(h.masks[0]), MaskChannel(h.masks[1]), MaskChannel(h.masks[2]),
                MaskChannel(h.masks[3])};
    if (h.bitCount == 16)
        return {MaskChannel(0x7C00), MaskChannel(0x03E0), MaskChannel(0x001F), MaskChannel()};
    if (h.bitCount == 32)
        return {MaskChannel(0x00FF0000), MaskChannel(0x0000FF00), MaskChannel(0x000000FF),
                MaskChannel(0xFF000000)};
    return BmpChannels();
}

// Fills the picture's store, whose width and height are set, from the uncompressed rows at `data`, `stride`
// bytes apart in the file's order. True when some pixel's alpha field is not zero.
bool DecodeBmpRows(const uint8_t* data, uint64_t stride, const BmpHeader& h,
                   const std::vector<ImageColor>& palette, const BmpChannels& ch, Image& image) {
    const int width = image.width, height = image.height, bits = h.bitCount;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = data + stride * row;
        const int y = h.topDown ? row : height - 1 - row;
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < width; ++x, dst += 4) {
            ImageColor c{0, 0, 0, 255};
            if (bits <= 8) {
                const int bitPos = x * bits;
                const uint8_t byte = src[bitPos / 8];
                const uint32_t index = (byte >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                c = PaletteColour(palette, index);
            } else if (bits == 24) {
                c = {src[x * 3 + 2], src[x * 3 + 1], src[x * 3], 255};
            } else {
                uint32_t v =
                    bits == 16
                        ? static_cast<uint32_t>(src[x * 2] | (src[x * 2 + 1] << 8))
                        : static_cast<uint32_t>(src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16)) |
                              (static_cast<uint32_t>(src[x * 4 + 3]) << 24);
                c = {ch.red.Get(v), ch.green.Get(v), ch.blue.Get(v),
                     ch.alpha.mask ? ch.alpha.Get(v) : uint8_t{255}};
                if (ch.alpha.mask && c.a != 0) anyAlpha = true;
            }
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
            dst[3] = c.a;
        }
    }
    return anyAlpha;
}

}  // namespace

std::optional<Image> DecodeBmp(Bytes bytes, std::string* error) {
    ByteReader in(bytes);
    std::optional<BmpHeader> header = ReadBmpHeader(in, error);
    if (!header) return std::nullopt;
    const BmpHeader& h = *header;
    if (const char* fault = BmpLayoutFault(h)) return Fail(error, fault);
    std::vector<ImageColor> palette;
    if (!ReadBmpPalette(in, h, &palette)) return Fail(error, "truncated BMP palette");
    if (h.pixelOffset != 0) {
        if (h.pixelOffset >= bytes.size()) return Fail(error, "BMP pixel data missing");
        in.Seek(h.pixelOffset);
    }

    const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
    const int bits = h.bitCount;
    Image image;
    image.width = width;
    image.height = height;
    image.indexed = bits <= 8;
    image.paletteSize = static_cast<int>(palette.size());

    if (IsRunLength(h)) {
        if (!PlausibleForInput(static_cast<uint64_t>(width) * height, in.Remaining(), 255 * 4))
            return Fail(error, "BMP too large for its data");
        if (!DecodeRle(in, bits == 4, palette, image)) return Fail(error, "damaged BMP run data");
        return image;
    }

    if (!BmpRowsFit(width, height, bits, in.Remaining())) return Fail(error, "truncated BMP pixel data");
    const BmpChannels channels = ChannelsOf(h);
    const bool anyAlpha =
        DecodeBmpRows(bytes.data() + in.Position(), BmpStride(width, bits), h, palette, channels, image);
    if (channels.alpha.mask) SettleAlphaField(image, anyAlpha);
    return image;
}

}  // namespace image_detail

std::optional<BmpBgrRows> ViewBgrBmp(std::span<const uint8_t> bytes) {
    using namespace image_detail;
    ByteReader in(bytes);
    std::optional<BmpHeader> h = ReadBmpHeader(in, nullptr);
    if (!h || h->bitCount != 24 || h->compression != kBiRgb) return std::nullopt;
    // The pixels start where DecodeBmp starts them: at the stated offset, else right after the headers.
    if (h->pixelOffset != 0) {
        if (h->pixelOffset >= bytes.size()) return std::nullopt;
        in.Seek(h->pixelOffset);
    }
    const int width = static_cast<int>(h->width), height = static_cast<int>(h->height);
    if (in.Overrun() || !BmpRowsFit(width, height, 24, in.Remaining())) return std::nullopt;
    const auto stride = static_cast<ptrdiff_t>(BmpStride(width, 24));
    const uint8_t* data = bytes.data() + in.Position();
    BmpBgrRows rows;
    rows.width = width;
    rows.height = height;
    rows.top = h->topDown ? data : data + stride * (height - 1);
    rows.stride = h->topDown ? stride : -stride;
    return rows;
}

std::vector<uint8_t> EncodeBmp(const Image& image, bool keepAlpha) {
    if (!image.IsValid()) return {};
    const int bits = keepAlpha ? 32 : 24;
    const uint32_t stride = ((static_cast<uint32_t>(image.width) * bits + 31) / 32) * 4;
    const uint32_t dataSize = stride * static_cast<uint32_t>(image.height);
    const uint32_t headerSize = keepAlpha ? 56 : 40;
    const uint32_t offset = 14 + headerSize;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(offset + dataSize);
    out.U32(0);
    out.U32(offset);
    out.U32(headerSize);
    out.I32(image.width);
    out.I32(image.height);
    out.U16(1);
    out.U16(static_cast<uint16_t>(bits));
    out.U32(keepAlpha ? 3 : 0);  // bit fields carry the alpha mask
    out.U32(dataSize);
    out.I32(2835);
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    if (keepAlpha) {
        out.U32(0x00FF0000);
        out.U32(0x0000FF00);
        out.U32(0x000000FF);
        out.U32(0xFF000000);
    }
    std::vector<uint8_t> row(stride, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* src = image.Row(y);
        for (int x = 0; x < image.width; ++x, src += 4) {
            uint8_t* d = row.data() + static_cast<size_t>(x) * (bits / 8);
            d[0] = src[2];
            d[1] = src[1];
            d[2] = src[0];
            if (keepAlpha) d[3] = src[3];
        }
        out.Write(row.data(), row.size());
    }
    return std::move(out.Bytes());
}
