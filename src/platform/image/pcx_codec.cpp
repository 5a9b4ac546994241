// PC Paintbrush pictures: 8-bit with a 256-colour palette at the end, 24- or 32-bit as planes of 8 bits, and
// 1- to 4-bit pictures with the header's 16-colour palette; run-length encoded or raw. Written back as 24-bit
// planar run-length encoded files.
#include <algorithm>

#include "platform/byte_io.h"
#include "platform/image/image_codecs.h"

namespace image_detail {

namespace {

constexpr size_t kPcxHeaderBytes = 128;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t encoding = 0;  // 0 raw, 1 run-length
    int bits = 0;          // a plane's bits a pixel
    int planes = 0;
    int bytesPerLine = 0;  // of one plane
    int64_t width = 0, height = 0;
    uint8_t palette[48] = {};  // sixteen colours, for pictures of 1 to 4 bits

    bool TrueColor() const { return bits == 8 && (planes == 3 || planes == 4); }
    bool Paletted8() const { return bits == 8 && planes == 1; }
    bool Planar() const {
        return (bits == 1 && planes >= 1 && planes <= 4) || (bits == 2 && planes == 1) ||
               (bits == 4 && planes == 1);
    }
    uint64_t LineBytes() const { return static_cast<uint64_t>(bytesPerLine) * planes; }
};

PcxHeader ReadPcxHeader(ByteReader& in) {
    PcxHeader h;
    h.manufacturer = in.U8();
    in.U8();  // version
    h.encoding = in.U8();
    h.bits = in.U8();
    const int xMin = in.U16(), yMin = in.U16(), xMax = in.U16(), yMax = in.U16();
    in.Skip(4);
    in.Read(h.palette, sizeof h.palette);
    in.U8();
    h.planes = in.U8();
    h.bytesPerLine = in.U16();
    h.width = static_cast<int64_t>(xMax) - xMin + 1;
    h.height = static_cast<int64_t>(yMax) - yMin + 1;
    return h;
}

// Why a header cannot be read, or null when it can.
const char* PcxLayoutFault(const PcxHeader& h) {
    if (h.manufacturer != 0x0A || h.encoding > 1) return "not a PCX file";
    if (!SizeInRange(h.width, h.height)) return "PCX size out of range";
    if (!h.TrueColor() && !h.Paletted8() && !h.Planar()) return "unsupported PCX layout";
    if (static_cast<int64_t>(h.bytesPerLine) * 8 < h.width * h.bits) return "PCX line too short";
    return nullptr;
}

// Expands the pixel data that follows the header into `raw`, every plane of every line; false when the data
// stops short.
bool ReadPcxData(ByteReader& in, const PcxHeader& h, std::vector<uint8_t>& raw) {
    const uint64_t total = h.LineBytes() * h.height;
    raw.assign(total, 0);
    for (uint64_t i = 0; i < total;) {
        if (in.AtEnd()) return false;
        uint8_t b = in.U8();
        uint64_t count = 1;
        if (h.encoding == 1 && (b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            b = in.U8();
        }
        count = std::min(count, total - i);
        std::fill_n(raw.begin() + static_cast<ptrdiff_t>(i), count, b);
        i += count;
    }
    return true;
}

// The colours an index stands for: the 256 at the file's end for an 8-bit picture, the header's sixteen for
// one of 1 to 4 bits, none for a true-colour one. `dataEnd` is where the pixel data stopped.
std::vector<ImageColor> PcxPalette(Bytes bytes, const PcxHeader& h, size_t dataEnd) {
    std::vector<ImageColor> palette;
    if (h.Paletted8()) {
        // The 256-colour palette follows a 12 marker at the very end; a file without one is read as grey.
        palette.resize(256);
        const size_t at = bytes.size() >= 769 ? bytes.size() - 769 : 0;
        const bool found = at >= dataEnd && bytes.size() >= 769 && bytes[at] == 12;
        for (int i = 0; i < 256; ++i) {
            palette[i] =
                found ? ImageColor{bytes[at + 1 + i * 3], bytes[at + 2 + i * 3], bytes[at + 3 + i * 3], 255}
                      : ImageColor{uint8_t(i), uint8_t(i), uint8_t(i), 255};
        }
    } else if (h.Planar()) {
        const int colors = 1 << (h.bits * h.planes);
        palette.resize(colors);
        for (int i = 0; i < colors && i < 16; ++i)
            palette[i] = {h.palette[i * 3], h.palette[i * 3 + 1], h.palette[i * 3 + 2], 255};
        if (colors == 2 && palette[0] == palette[1]) {  // an unset header palette: black and white
            palette[0] = {0, 0, 0, 255};
            palette[1] = {255, 255, 255, 255};
        }
    }
    return palette;
}

// The colour of pixel `x` of an expanded line (all its planes).
ImageColor PcxPixel(const uint8_t* line, int x, const PcxHeader& h, const std::vector<ImageColor>& palette) {
    const int bytesPerLine = h.bytesPerLine;
    if (h.TrueColor())
        return {line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x],
                h.planes == 4 ? line[3 * bytesPerLine + x] : uint8_t{255}};
    if (h.Paletted8()) return palette[line[x]];
    uint32_t index = 0;
    for (int p = 0; p < h.planes; ++p) {
        const uint8_t* plane = line + static_cast<size_t>(p) * bytesPerLine;
        const int bitPos = x * h.bits;
        const uint32_t v = (plane[bitPos / 8] >> (8 - h.bits - bitPos % 8)) & ((1u << h.bits) - 1);
        index |= v << (p * h.bits);
    }
    return index < palette.size() ? palette[index] : ImageColor{0, 0, 0, 255};
}

}  // namespace

std::optional<Image> DecodePcx(Bytes bytes, std::string* error) {
    ByteReader in(bytes);
    if (bytes.size() < kPcxHeaderBytes) return Fail(error, "truncated PCX header");
    const PcxHeader h = ReadPcxHeader(in);
    if (const char* fault = PcxLayoutFault(h)) return Fail(error, fault);

    const uint64_t total = h.LineBytes() * h.height;
    in.Seek(kPcxHeaderBytes);
    const size_t dataBytes = bytes.size() - kPcxHeaderBytes;
    if (h.encoding == 0 ? total > dataBytes : !PlausibleForInput(total, dataBytes, 32))
        return Fail(error, "truncated PCX pixel data");
    std::vector<uint8_t> raw;
    if (!ReadPcxData(in, h, raw)) return Fail(error, "truncated PCX pixel data");
    const std::vector<ImageColor> palette = PcxPalette(bytes, h, in.Position());

    Image image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    image.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
    image.indexed = !h.TrueColor();
    image.paletteSize = static_cast<int>(palette.size());
    bool anyAlpha = false;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* line = raw.data() + h.LineBytes() * y;
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < image.width; ++x, dst += 4) {
            const ImageColor c = PcxPixel(line, x, h, palette);
            anyAlpha |= h.TrueColor() && c.a != 0;
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
            dst[3] = c.a;
        }
    }
    if (h.TrueColor() && h.planes == 4) SettleAlphaField(image, anyAlpha);
    return image;
}

namespace {

void WriteRleLine(ByteWriter& out, const uint8_t* line, int count) {
    for (int i = 0; i < count;) {
        const uint8_t v = line[i];
        int run = 1;
        while (i + run < count && run < 63 && line[i + run] == v) ++run;
        if (run > 1 || (v & 0xC0) == 0xC0) out.U8(static_cast<uint8_t>(0xC0 | run));
        out.U8(v);
        i += run;
    }
}

}  // namespace

std::vector<uint8_t> EncodePcx(const Image& image) {
    if (!image.IsValid() || image.width > 65535 || image.height > 65535) return {};
    const int bytesPerLine = image.width + (image.width & 1);
    ByteWriter out;
    out.U8(0x0A);
    out.U8(5);
    out.U8(1);
    out.U8(8);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<uint16_t>(image.width - 1));
    out.U16(static_cast<uint16_t>(image.height - 1));
    out.U16(72);
    out.U16(72);
    for (int i = 0; i < 48; ++i) out.U8(0);
    out.U8(0);
    out.U8(3);
    out.U16(static_cast<uint16_t>(bytesPerLine));
    out.U16(1);
    while (out.Size() < 128) out.U8(0);
    std::vector<uint8_t> plane(bytesPerLine, 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.Row(y);
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < image.width; ++x) plane[x] = row[x * 4 + channel];
            WriteRleLine(out, plane.data(), bytesPerLine);
        }
    }
    return std::move(out.Bytes());
}

}  // namespace image_detail
