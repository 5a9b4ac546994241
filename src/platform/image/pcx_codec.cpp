// PC Paintbrush pictures: 8-bit with a 256-colour palette at the end, 24- or 32-bit as planes of 8 bits, and
// 1- to 4-bit pictures with the header's 16-colour palette; run-length encoded or raw. Written back as 24-bit
// planar run-length encoded files.
#include <algorithm>

#include "platform/byte_io.h"
#include "platform/image/image_codecs.h"

namespace image_detail {

std::optional<Image> DecodePcx(Bytes bytes, std::string* error) {
    ByteReader in(bytes);
    if (bytes.size() < 128) return Fail(error, "truncated PCX header");
    const uint8_t manufacturer = in.U8();
    in.U8();  // version
    const uint8_t encoding = in.U8();
    const int bits = in.U8();
    const int xMin = in.U16(), yMin = in.U16(), xMax = in.U16(), yMax = in.U16();
    in.Skip(4);
    uint8_t headerPalette[48];
    in.Read(headerPalette, 48);
    in.U8();
    const int planes = in.U8();
    const int bytesPerLine = in.U16();
    if (manufacturer != 0x0A || encoding > 1) return Fail(error, "not a PCX file");
    const int64_t width = static_cast<int64_t>(xMax) - xMin + 1,
                  height = static_cast<int64_t>(yMax) - yMin + 1;
    if (!SizeInRange(width, height)) return Fail(error, "PCX size out of range");
    const bool trueColor = bits == 8 && (planes == 3 || planes == 4);
    const bool paletted8 = bits == 8 && planes == 1;
    const bool planar =
        (bits == 1 && planes >= 1 && planes <= 4) || (bits == 2 && planes == 1) || (bits == 4 && planes == 1);
    if (!trueColor && !paletted8 && !planar) return Fail(error, "unsupported PCX layout");
    if (static_cast<int64_t>(bytesPerLine) * 8 < width * bits) return Fail(error, "PCX line too short");

    const uint64_t lineBytes = static_cast<uint64_t>(bytesPerLine) * planes;
    const uint64_t total = lineBytes * height;
    in.Seek(128);
    const size_t dataBytes = bytes.size() - 128;
    if (encoding == 0 ? total > dataBytes : !PlausibleForInput(total, dataBytes, 32))
        return Fail(error, "truncated PCX pixel data");

    std::vector<uint8_t> raw(total, 0);
    for (uint64_t i = 0; i < total;) {
        if (in.AtEnd()) return Fail(error, "truncated PCX pixel data");
        uint8_t b = in.U8();
        uint64_t count = 1;
        if (encoding == 1 && (b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            b = in.U8();
        }
        count = std::min(count, total - i);
        std::fill_n(raw.begin() + static_cast<ptrdiff_t>(i), count, b);
        i += count;
    }
    const size_t dataEnd = in.Position();

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<ImageColor> palette;
    if (paletted8) {
        // The 256-colour palette follows a 12 marker at the very end; a file without one is read as grey.
        palette.resize(256);
        const size_t at = bytes.size() >= 769 ? bytes.size() - 769 : 0;
        const bool found = at >= dataEnd && bytes.size() >= 769 && bytes[at] == 12;
        for (int i = 0; i < 256; ++i) {
            palette[i] =
                found ? ImageColor{bytes[at + 1 + i * 3], bytes[at + 2 + i * 3], bytes[at + 3 + i * 3], 255}
                      : ImageColor{uint8_t(i), uint8_t(i), uint8_t(i), 255};
        }
    } else if (planar) {
        const int colors = 1 << (bits * planes);
        palette.resize(colors);
        for (int i = 0; i < colors && i < 16; ++i)
            palette[i] = {headerPalette[i * 3], headerPalette[i * 3 + 1], headerPalette[i * 3 + 2], 255};
        if (colors == 2 && palette[0] == palette[1]) {  // an unset header palette: black and white
            palette[0] = {0, 0, 0, 255};
            palette[1] = {255, 255, 255, 255};
        }
    }
    image.indexed = !trueColor;
    image.paletteSize = static_cast<int>(palette.size());

    bool anyAlpha = false;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* line = raw.data() + lineBytes * y;
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < image.width; ++x, dst += 4) {
            ImageColor c;
            if (trueColor) {
                c = {line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x],
                     planes == 4 ? line[3 * bytesPerLine + x] : uint8_t{255}};
                anyAlpha |= c.a != 0;
            } else if (paletted8) {
                c = palette[line[x]];
            } else {
                uint32_t index = 0;
                for (int p = 0; p < planes; ++p) {
                    const uint8_t* plane = line + static_cast<size_t>(p) * bytesPerLine;
                    const int bitPos = x * bits;
                    const uint32_t v = (plane[bitPos / 8] >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                    index |= v << (p * bits);
                }
                c = index < palette.size() ? palette[index] : ImageColor{0, 0, 0, 255};
            }
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
            dst[3] = c.a;
        }
    }
    if (trueColor && planes == 4) {
        if (anyAlpha) {
            image.hasAlpha = true;
        } else {
            for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        }
    }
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
