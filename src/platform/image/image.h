// Decoded pictures and the kit that reads and writes them.
//
// Every decoder works from memory, keeps rows top-down as R, G, B, A bytes, and reports whether the picture
// carries alpha of its own (an alpha channel, a palette with transparent entries, a transparent index).
// Damaged input never crashes, hangs or makes a decoder allocate beyond what the bytes can describe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ImageType { Unknown, Bmp, Jpeg, Gif, Png, Tga, Pcx, Tiff };

// Largest width or height any decoder accepts.
constexpr int kMaxImageSide = 16384;

struct ImageColor {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ImageColor&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;     // top-down rows, 4 bytes a pixel: R, G, B, A
    bool hasAlpha = false;         // an alpha channel of the picture's own (not a palette's)
    bool indexed = false;          // the file stores palette indexes
    int paletteSize = 0;           // entries in the file's palette; 0 when not indexed
    bool paletteHasAlpha = false;  // a palette entry is transparent (tRNS, transparent index)

    // A blank picture of the given size, every pixel opaque black; an invalid one when the size is out of
    // range.
    static Image Blank(int width, int height);

    bool IsValid() const {
        return width > 0 && height > 0 &&
               rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    // True when the alpha bytes mean something: the picture's own channel or its palette's.
    bool AlphaValid() const { return hasAlpha || paletteHasAlpha; }

    // Pixel (x, y), row 0 at the top. Outside the picture: all zero. Alpha is 255 wherever the picture has
    // none.
    ImageColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, ImageColor c);
    const uint8_t* Row(int y) const { return rgba.data() + static_cast<size_t>(y) * width * 4; }
    uint8_t* Row(int y) { return rgba.data() + static_cast<size_t>(y) * width * 4; }
};

// The type the game reads a file as, from its name (compared upper-cased): ".JPG" or ".JPEG" is JPEG, then
// ".GIF", ".TGA", ".PCX", ".PNG" in that order, then ".TIF"; anything else is read as BMP.
ImageType ImageTypeFromName(std::string_view name);
// The type a picture is written as: the same order without PNG and TIFF; anything else is BMP.
ImageType ImageTypeForSaving(std::string_view name);

struct ImageExtension {
    size_t position = std::string_view::npos;  // first occurrence in the name; npos when none occurs
    std::string_view extension;                // upper case, with its dot
};
// The extension used to build derived names (mip levels, alpha companions): the first of ".JPG", ".JPEG",
// ".GIF", ".PNG", ".TGA", ".PCX", ".BMP" (in that order) that occurs in the upper-cased name, and where.
ImageExtension FindImageExtension(std::string_view name);

// The type told by the first bytes of a file; Unknown when none matches (TGA has no signature).
ImageType ImageTypeFromBytes(std::span<const uint8_t> bytes);

// Decodes a whole file held in memory. With ImageType::Unknown the type is taken from the bytes.
// Returns nullopt, with a short reason in *error when asked, for anything that does not decode.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, ImageType type,
                                 std::string* error = nullptr);

// The rows of an uncompressed 24-bit bitmap read in place from its file bytes: B, G, R a pixel, row 0 at the
// top. DecodeBmp gives the same colours (with alpha 255); a loader that converts pixels into another layout
// reads them from here without a decoded copy. The bytes must outlive the rows.
struct BmpBgrRows {
    int width = 0;
    int height = 0;
    const uint8_t* top = nullptr;  // row 0
    ptrdiff_t stride = 0;          // from a row to the one below it (negative for a bottom-up file)

    const uint8_t* Row(int y) const { return top + stride * y; }
};
// Nothing unless the bytes are a whole uncompressed 24-bit BMP that DecodeBmp would accept.
std::optional<BmpBgrRows> ViewBgrBmp(std::span<const uint8_t> bytes);

// What PngRowReader gives as a row.
enum class PngRows {
    kRgba,            // every file's rows as R, G, B, A
    kPaletteIndexes,  // a palette file's rows as the file packs its indexes; any other file's as R, G, B, A
};

// A PNG read a row at a time, for a loader that converts each row straight into a layout of its own instead
// of keeping a decoded copy: the same R, G, B, A rows (or a palette file's indexes) and alpha flag
// DecodeImage gives. An interlaced file is refused (its rows come in passes). A damaged file fails at the
// row or at the end where DecodeImage fails; the bytes must outlive the reader.
class PngRowReader {
public:
    // Null when the bytes are not a PNG whose header DecodeImage accepts, or when the file is interlaced.
    static std::unique_ptr<PngRowReader> Open(std::span<const uint8_t> bytes, PngRows rows = PngRows::kRgba);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    int Width() const;
    int Height() const;
    // Image::AlphaValid of the decoded picture.
    bool AlphaValid() const;
    // Bits a palette index (1, 2, 4 or 8) when the rows are packed indexes, the first pixel in a byte's
    // highest bits; 0 when they are R, G, B, A.
    int IndexBits() const;
    // The bytes ReadRow writes.
    size_t RowBytes() const;
    // When the rows are indexes: the R, G, B, A each of the 256 indexes decodes to (as DecodeImage expands
    // it), four bytes an index.
    std::array<uint8_t, 1024> PaletteRgba() const;
    // The next row, RowBytes() bytes; false (and every later call false) when the file is damaged.
    bool ReadRow(uint8_t* row);
    // After the last row: true when the rest of the file reads as DecodeImage requires.
    bool Finish();

private:
    PngRowReader() = default;
    struct State;
    std::unique_ptr<State> state_;
};

// PNG, 8 bits a channel: RGBA when the picture has alpha, else RGB.
std::vector<uint8_t> EncodePng(const Image& image);
// PNG as a palette of at most 256 colours (alpha in a transparency chunk), at the least depth that holds
// them, when the picture has that few; EncodePng's file otherwise. Decodes to the same R, G, B, A rows:
// a decoder then expands a byte or less a pixel instead of four, several times quicker for plain shapes.
// The decoded picture's alpha counts as valid only where some pixel is not opaque.
std::vector<uint8_t> EncodePngFewColours(const Image& image);
// BMP, bottom-up: 24 bits a pixel, or 32 bits with the alpha bytes when keepAlpha is set.
std::vector<uint8_t> EncodeBmp(const Image& image, bool keepAlpha);
// PNG, BMP (24-bit), JPEG (quality 90), TGA (uncompressed, 24 or 32 bits) and PCX (24-bit planar, RLE);
// nullopt for other types or an invalid picture.
std::optional<std::vector<uint8_t>> EncodeImage(const Image& image, ImageType type);
