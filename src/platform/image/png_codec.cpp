// PNG through libpng: every colour type and bit depth, palette transparency, interlacing; written as 8-bit
// RGB or RGBA.
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

struct PngSource {
    Bytes bytes;
    size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->bytes.size() - src->pos) png_error(png, "read past the end of the file");
    std::memcpy(out, src->bytes.data() + src->pos, length);
    src->pos += length;
}

void OnError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    if (reason) *reason = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything the decoder keeps across a libpng error lives here, outside the frame that calls setjmp.
struct PngDecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    std::vector<uint8_t> passes;  // an interlaced file's passes, one after another, as they decode
    std::string reason;
    int indexBits = 0;  // a palette file read as its packed indexes: bits an index; 0 when rows are RGBA
};

// Reads the header and sets the transforms that give R, G, B, A rows of 8 bits; the picture's size and
// flags go into s.image (no pixels yet). An interlaced file's rows come as whole rows of the picture when
// `wholeRows` is set, else each pass's rows in turn at the pass's own width. With `paletteIndexes` a palette
// file's rows are left as the file packs them (s.indexBits set). libpng errors jump back to the caller's
// setjmp.
void ReadHeader(PngDecodeState& s, PngSource& src, int* interlaceOut, bool wholeRows,
                bool paletteIndexes = false) {
    png_set_read_fn(s.png, &src, ReadFromMemory);
    png_set_user_limits(s.png, kMaxImageSide, kMaxImageSide);
#if defined(PNG_IGNORE_ADLER32)
    // Every chunk's CRC already covers the compressed bytes; the stream's own Adler-32 over the
    // decompressed bytes adds a second pass over every pixel and catches nothing the CRC misses.
    png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(s.png, s.info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (!SizeInRange(width, height)) png_error(s.png, "size out of range");
    // Deflate never expands more than about 1032 to 1: a row set larger than that cannot be in the file.
    const int channels = png_get_channels(s.png, s.info);
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * channels * bitDepth + 7) / 8 + 1;
    if (!PlausibleForInput(rowBytes * height, src.bytes.size(), 1032))
        png_error(s.png, "too large for its data");

    s.image.width = static_cast<int>(width);
    s.image.height = static_cast<int>(height);
    png_bytep trans = nullptr;
    int transCount = 0;
    png_color_16p transColor = nullptr;
    const bool hasTrns = png_get_tRNS(s.png, s.info, &trans, &transCount, &transColor) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int paletteCount = 0;
        png_get_PLTE(s.png, s.info, &palette, &paletteCount);
        s.image.indexed = true;
        s.image.paletteSize = paletteCount;
        if (hasTrns && trans)
            for (int i = 0; i < transCount; ++i) s.image.paletteHasAlpha |= trans[i] != 255;
    } else {
        s.image.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    }

    if (interlaceOut) *interlaceOut = interlace;
    if (paletteIndexes && colorType == PNG_COLOR_TYPE_PALETTE) {
        if (wholeRows) png_set_interlace_handling(s.png);
        png_read_update_info(s.png, s.info);
        if (png_get_rowbytes(s.png, s.info) != (static_cast<size_t>(width) * bitDepth + 7) / 8)
            png_error(s.png, "unexpected layout");
        s.indexBits = bitDepth;
        return;
    }
    png_set_expand(s.png);  // palette to RGB, low grey depths to 8 bits, tRNS to alpha
    png_set_scale_16(s.png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    if (wholeRows) png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(width) * 4)
        png_error(s.png, "unexpected layout");
}

bool DecodeInto(PngDecodeState& s, PngSource& src) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    int interlace = PNG_INTERLACE_NONE;
    ReadHeader(s, src, &interlace, false);
    const auto width = static_cast<png_uint_32>(s.image.width),
               height = static_cast<png_uint_32>(s.image.height);
    // Rows are taken as they decode: four bytes a pixel can be 32 times what a 1-bit file's rows unpack to,
    // and a file whose data stops early costs only the rows it held.
    if (interlace == PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y < height; ++y) {
            GrowToRows(s.image, static_cast<int>(y) + 1);
            png_read_row(s.png, s.image.Row(static_cast<int>(y)), nullptr);
        }
        png_read_end(s.png, nullptr);
        return true;
    }
    // Each pass of an interlaced file reaches every part of the picture: the passes' pixels are gathered as
    // they decode, each pass a small picture of its own, and placed once they are all in.
    const size_t whole = static_cast<size_t>(width) * height * 4;
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass), passRows = PNG_PASS_ROWS(height, pass);
        if (columns == 0) continue;
        for (png_uint_32 r = 0; r < passRows; ++r) {
            const size_t at = s.passes.size();
            const size_t needed = at + static_cast<size_t>(columns) * 4;
            if (s.passes.capacity() < needed)
                s.passes.reserve(
                    std::min(whole, std::max({needed, size_t{1} << 22, s.passes.capacity() * 2})));
            s.passes.resize(needed);
            png_read_row(s.png, s.passes.data() + at, nullptr);
        }
    }
    png_read_end(s.png, nullptr);
    s.image.rgba.resize(whole);
    const uint8_t* from = s.passes.data();
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass), passRows = PNG_PASS_ROWS(height, pass);
        if (columns == 0) continue;
        for (png_uint_32 r = 0; r < passRows; ++r) {
            uint8_t* row = s.image.Row(static_cast<int>(PNG_ROW_FROM_PASS_ROW(r, pass)));
            for (png_uint_32 c = 0; c < columns; ++c, from += 4)
                std::memcpy(row + static_cast<size_t>(PNG_COL_FROM_PASS_COL(c, pass)) * 4, from, 4);
        }
    }
    s.passes = {};
    return true;
}

struct PngEncodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> packed;
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

bool EncodeInto(PngEncodeState& s, const Image& image) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    const bool alpha = image.AlphaValid();
    png_set_write_fn(s.png, &s.out, WriteToMemory, FlushNothing);
    png_set_IHDR(s.png, s.info, image.width, image.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    s.rows.resize(image.height);
    if (alpha) {
        for (int y = 0; y < image.height; ++y) s.rows[y] = const_cast<png_bytep>(image.Row(y));
    } else {
        const size_t stride = static_cast<size_t>(image.width) * 3;
        s.packed.resize(stride * image.height);
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* src = image.Row(y);
            uint8_t* dst = s.packed.data() + stride * y;
            for (int x = 0; x < image.width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
            s.rows[y] = dst;
        }
    }
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

// The picture's colours as a palette when it has few enough: the palette (alpha below 255 first, so that the
// transparency chunk stays short), how many of its entries carry such alpha, and each pixel's entry.
struct Palette {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    int translucent = 0;
    std::vector<uint8_t> indexes;
};

// Up to 256 colours and their palette entries, found by a hash of the colour: a linear search per pixel made
// pictures with many colours slow to encode.
class ColourIndex {
public:
    ColourIndex() { Clear(); }
    void Clear() {
        for (Slot& slot : slots_) slot.entry = kEmpty;
    }
    // The entry of the colour, or -1.
    int Find(uint32_t colour) const {
        for (size_t at = Hash(colour);; at = (at + 1) & kMask) {
            if (slots_[at].entry == kEmpty) return -1;
            if (slots_[at].colour == colour) return slots_[at].entry;
        }
    }
    void Add(uint32_t colour, int entry) {
        size_t at = Hash(colour);
        while (slots_[at].entry != kEmpty) at = (at + 1) & kMask;
        slots_[at] = {colour, static_cast<uint16_t>(entry)};
    }

private:
    static constexpr size_t kSlots = 1024, kMask = kSlots - 1;  // at most a quarter full
    static constexpr uint16_t kEmpty = 0xFFFF;
    struct Slot {
        uint32_t colour;
        uint16_t entry;
    };
    static size_t Hash(uint32_t colour) { return (colour * 2654435761u) >> 22; }
    Slot slots_[kSlots];
};

std::optional<Palette> FindPalette(const Image& image) {
    const bool alpha = image.AlphaValid();
    auto key = [alpha](const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(alpha ? p[3] : 255) << 24;
    };
    const size_t count = static_cast<size_t>(image.width) * image.height;
    std::vector<uint32_t> seen;
    ColourIndex index;
    uint32_t lastKey = ~key(image.rgba.data());  // not the first pixel's colour
    for (size_t i = 0; i < count; ++i) {
        const uint32_t k = key(image.rgba.data() + i * 4);
        if (k == lastKey) continue;
        lastKey = k;
        if (index.Find(k) >= 0) continue;
        if (seen.size() == 256) return std::nullopt;
        index.Add(k, static_cast<int>(seen.size()));
        seen.push_back(k);
    }
    std::stable_partition(seen.begin(), seen.end(), [](uint32_t k) { return (k >> 24) != 255; });
    Palette palette;
    index.Clear();
    for (uint32_t k : seen) {
        index.Add(k, static_cast<int>(palette.colours.size()));
        palette.colours.push_back({static_cast<png_byte>(k), static_cast<png_byte>(k >> 8),
                                   static_cast<png_byte>(k >> 16)});
        palette.alphas.push_back(static_cast<png_byte>(k >> 24));
        if ((k >> 24) != 255) ++palette.translucent;
    }
    palette.indexes.resize(count);
    lastKey = seen.front();
    uint8_t lastIndex = static_cast<uint8_t>(index.Find(lastKey));
    for (size_t i = 0; i < count; ++i) {
        const uint32_t k = key(image.rgba.data() + i * 4);
        if (k != lastKey) {
            lastKey = k;
            lastIndex = static_cast<uint8_t>(index.Find(k));
        }
        palette.indexes[i] = lastIndex;
    }
    return palette;
}

bool EncodeIndexedInto(PngEncodeState& s, const Image& image, Palette& palette) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    const size_t colours = palette.colours.size();
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    png_set_write_fn(s.png, &s.out, WriteToMemory, FlushNothing);
    png_set_IHDR(s.png, s.info, image.width, image.height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(s.png, s.info, palette.colours.data(), static_cast<int>(colours));
    if (palette.translucent > 0) png_set_tRNS(s.png, s.info, palette.alphas.data(), palette.translucent, nullptr);
    png_write_info(s.png, s.info);
    png_set_packing(s.png);  // one index a byte in, packed to the depth in the file
    s.rows.resize(image.height);
    for (int y = 0; y < image.height; ++y) s.rows[y] = palette.indexes.data() + static_cast<size_t>(y) * image.width;
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

// Runs one encoder over a fresh write state: the file's bytes, or none when libpng failed.
template <class Fill>
std::vector<uint8_t> Encode(const Fill& fill) {
    PngEncodeState s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!s.png) return {};
    s.info = png_create_info_struct(s.png);
    const bool ok = s.info && fill(s);
    png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
    if (!ok) return {};
    return std::move(s.out);
}

}  // namespace

std::optional<Image> DecodePng(Bytes bytes, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Fail(error, "not a PNG file");
    PngDecodeState s;
    PngSource src{bytes, 0};
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.reason, OnError, OnWarning);
    if (!s.png) return Fail(error, "libpng unavailable");
    s.info = png_create_info_struct(s.png);
    const bool ok = s.info && DecodeInto(s, src);
    png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
    if (!ok) {
        if (error) *error = "PNG: " + s.reason;
        return std::nullopt;
    }
    return std::move(s.image);
}

}  // namespace image_detail

struct PngRowReader::State {
    image_detail::PngDecodeState decode;
    image_detail::PngSource source;
    int rowsRead = 0;
    bool failed = false;
};

namespace {

// Each libpng call that may fail sets its own landing place, in a frame that holds no objects with
// destructors.
bool OpenRows(image_detail::PngDecodeState& s, image_detail::PngSource& src, int* interlace,
              bool paletteIndexes) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    image_detail::ReadHeader(s, src, interlace, true, paletteIndexes);
    return true;
}

bool ReadOneRow(png_structp png, uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool ReadEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::unique_ptr<PngRowReader> PngRowReader::Open(std::span<const uint8_t> bytes, PngRows rows) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    std::unique_ptr<PngRowReader> reader(new PngRowReader);
    reader->state_ = std::make_unique<State>();
    State& st = *reader->state_;
    st.source = image_detail::PngSource{bytes, 0};
    image_detail::PngDecodeState& s = st.decode;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.reason, image_detail::OnError, image_detail::OnWarning);
    if (!s.png) return nullptr;
    s.info = png_create_info_struct(s.png);
    int interlace = PNG_INTERLACE_NONE;
    if (!s.info || !OpenRows(s, st.source, &interlace, rows == PngRows::kPaletteIndexes) ||
        interlace != PNG_INTERLACE_NONE)
        return nullptr;
    return reader;
}

PngRowReader::~PngRowReader() {
    if (!state_) return;
    image_detail::PngDecodeState& s = state_->decode;
    if (s.png) png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
}

int PngRowReader::Width() const {
    return state_->decode.image.width;
}

int PngRowReader::Height() const {
    return state_->decode.image.height;
}

bool PngRowReader::AlphaValid() const {
    return state_->decode.image.AlphaValid();
}

int PngRowReader::IndexBits() const {
    return state_->decode.indexBits;
}

size_t PngRowReader::RowBytes() const {
    const size_t width = static_cast<size_t>(Width());
    const int bits = IndexBits();
    return bits ? (width * static_cast<size_t>(bits) + 7) / 8 : width * 4;
}

std::array<uint8_t, 1024> PngRowReader::PaletteRgba() const {
    // As libpng expands an index: the palette's colour (black past its end), the transparency chunk's
    // alpha (opaque past its end).
    std::array<uint8_t, 1024> entries{};
    for (size_t i = 0; i < 256; ++i) entries[i * 4 + 3] = 255;
    const image_detail::PngDecodeState& s = state_->decode;
    if (!s.indexBits) return entries;
    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (png_get_PLTE(s.png, s.info, &palette, &paletteCount) && palette) {
        for (int i = 0; i < std::min(paletteCount, 256); ++i) {
            entries[static_cast<size_t>(i) * 4] = palette[i].red;
            entries[static_cast<size_t>(i) * 4 + 1] = palette[i].green;
            entries[static_cast<size_t>(i) * 4 + 2] = palette[i].blue;
        }
    }
    png_bytep trans = nullptr;
    int transCount = 0;
    if (png_get_tRNS(s.png, s.info, &trans, &transCount, nullptr) && trans) {
        for (int i = 0; i < std::min(transCount, 256); ++i)
            entries[static_cast<size_t>(i) * 4 + 3] = trans[i];
    }
    return entries;
}

bool PngRowReader::ReadRow(uint8_t* rgba) {
    State& st = *state_;
    if (st.failed || st.rowsRead >= Height()) return false;
    if (!ReadOneRow(st.decode.png, rgba)) {
        st.failed = true;
        return false;
    }
    ++st.rowsRead;
    return true;
}

bool PngRowReader::Finish() {
    State& st = *state_;
    if (st.failed || st.rowsRead != Height()) return false;
    st.failed = !ReadEnd(st.decode.png);
    return !st.failed;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    using namespace image_detail;
    if (!image.IsValid()) return {};
    return Encode([&](PngEncodeState& s) { return EncodeInto(s, image); });
}

std::vector<uint8_t> EncodePngFewColours(const Image& image) {
    using namespace image_detail;
    if (!image.IsValid()) return {};
    std::optional<Palette> palette = FindPalette(image);
    if (!palette) return EncodePng(image);
    return Encode([&](PngEncodeState& s) { return EncodeIndexedInto(s, image, *palette); });
}
