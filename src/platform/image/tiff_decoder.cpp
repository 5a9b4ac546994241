// TIFF through libtiff, read from memory: the first directory, in any layout libtiff can turn into RGBA.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

struct TiffSource {
    Bytes bytes;
    uint64_t pos = 0;
    std::string reason;
};

tmsize_t ReadProc(thandle_t h, void* out, tmsize_t size) {
    auto* src = static_cast<TiffSource*>(h);
    if (size <= 0 || src->pos >= src->bytes.size()) return 0;
    const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), src->bytes.size() - src->pos);
    std::memcpy(out, src->bytes.data() + src->pos, n);
    src->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
    auto* src = static_cast<TiffSource*>(h);
    uint64_t base = whence == SEEK_CUR ? src->pos : whence == SEEK_END ? src->bytes.size() : 0;
    const uint64_t target = base + offset;
    if (target < base) return static_cast<toff_t>(-1);
    src->pos = target;
    return target;
}

int CloseProc(thandle_t) {
    return 0;
}

toff_t SizeProc(thandle_t h) {
    return static_cast<TiffSource*>(h)->bytes.size();
}

int MapProc(thandle_t h, void** base, toff_t* size) {
    auto* src = static_cast<TiffSource*>(h);
    *base = const_cast<uint8_t*>(src->bytes.data());
    *size = src->bytes.size();
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char*, const char* fmt, va_list args) {
    auto* src = static_cast<TiffSource*>(user);
    char message[256];
    std::vsnprintf(message, sizeof message, fmt, args);
    if (src->reason.empty()) src->reason = message;
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Rows were read in the order of a file whose first row is the bottom one: the last row goes to the top.
void TurnRowsOver(Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.Row(top), image.Row(top) + rowBytes, image.Row(bottom));
}

// The common layouts read row by row, so colours under partial alpha come out exactly as stored (libtiff's
// RGBA reader hands back premultiplied colours): 8-bit grey or RGB with or without unassociated alpha, and
// palettes of up to 8 bits, with the first row at the top or at the bottom. Anything else returns false
// and goes through libtiff's RGBA reader.
bool ReadPlainRows(TIFF* tif, Image& image) {
    uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, photometric = 0, extraCount = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    if (orientation != ORIENTATION_TOPLEFT && orientation != ORIENTATION_BOTLEFT) return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
    if (TIFFIsTiled(tif) || planar != PLANARCONFIG_CONTIG) return false;
    if (extraCount > 1 || (extraCount == 1 && extraTypes && extraTypes[0] == EXTRASAMPLE_ASSOCALPHA))
        return false;
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK && bits == 8 && (samples == 1 || samples == 2);
    const bool rgb = photometric == PHOTOMETRIC_RGB && bits == 8 && (samples == 3 || samples == 4);
    const bool palette = photometric == PHOTOMETRIC_PALETTE && samples == 1 &&
                         (bits == 1 || bits == 2 || bits == 4 || bits == 8) &&
                         TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue);
    if (!grey && !rgb && !palette) return false;
    if (static_cast<int>(samples) - (rgb ? 3 : 1) != extraCount) return false;
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    if (lineSize < (static_cast<tmsize_t>(image.width) * samples * bits + 7) / 8) return false;
    std::vector<uint8_t> line(static_cast<size_t>(lineSize));
    auto wide = [](uint16_t v) { return static_cast<uint8_t>((v * 255u + 32767u) / 65535u); };
    for (int y = 0; y < image.height; ++y) {
        if (TIFFReadScanline(tif, line.data(), static_cast<uint32_t>(y), 0) < 0) return false;
        // Rows are taken as they are read, so a file whose data stops early costs only the rows it held.
        GrowToRows(image, y + 1);
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < image.width; ++x, dst += 4) {
            if (palette) {
                const int bitPos = x * bits;
                const uint32_t index = (line[bitPos / 8] >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                dst[0] = wide(red[index]);
                dst[1] = wide(green[index]);
                dst[2] = wide(blue[index]);
                dst[3] = 255;
            } else if (grey) {
                const uint8_t* p = line.data() + static_cast<size_t>(x) * samples;
                dst[0] = dst[1] = dst[2] = p[0];
                dst[3] = samples == 2 ? p[1] : 255;
            } else {
                const uint8_t* p = line.data() + static_cast<size_t>(x) * samples;
                dst[0] = p[0];
                dst[1] = p[1];
                dst[2] = p[2];
                dst[3] = samples == 4 ? p[3] : 255;
            }
        }
    }
    if (orientation == ORIENTATION_BOTLEFT) TurnRowsOver(image);
    return true;
}

// Every other layout through libtiff's RGBA reader (packed 0xAABBGGRR, colours premultiplied by alpha), a
// band of rows at a time, the rows taken as they decode. The bands come in the file's row order, turned
// left to right as the file asks; a file whose first row is the bottom one is turned over at the end.
bool ReadRgbaBands(TIFF* tif, Image& image, std::string& reason) {
    char message[1024] = "";
    TIFFRGBAImage rgba{};
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&rgba, tif, 1, message)) {
        if (reason.empty()) reason = message;
        return false;
    }
    const uint16_t orientation = rgba.orientation;
    const bool bottomUp = orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
                          orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
    rgba.req_orientation = bottomUp ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;
    const auto width = static_cast<uint32_t>(image.width), height = static_cast<uint32_t>(image.height);
    // A band is a strip or a row of tiles (decoded once each), held to 16 MB; a band cut from a taller strip
    // is a multiple of 16 rows, so it starts on a whole block of subsampled colour.
    uint32_t rowsPerBand = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &rowsPerBand);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerBand);
    const uint32_t mostRows = std::max<uint32_t>(16, ((16u << 20) / (width * 4)) & ~15u);
    rowsPerBand = std::clamp<uint32_t>(rowsPerBand, 1, std::min(height, mostRows));
    std::vector<uint32_t> band(static_cast<size_t>(width) * rowsPerBand);
    bool ok = true;
    for (uint32_t y = 0; ok && y < height; y += rowsPerBand) {
        const uint32_t rows = std::min(rowsPerBand, height - y);
        rgba.row_offset = static_cast<int>(y);
        rgba.col_offset = 0;
        ok = TIFFRGBAImageGet(&rgba, band.data(), width, rows) != 0;
        if (!ok) break;
        GrowToRows(image, static_cast<int>(y + rows));
        uint8_t* dst = image.Row(static_cast<int>(y));
        for (size_t i = 0; i < static_cast<size_t>(width) * rows; ++i, dst += 4) {
            const uint32_t v = band[i];
            dst[0] = static_cast<uint8_t>(TIFFGetR(v));
            dst[1] = static_cast<uint8_t>(TIFFGetG(v));
            dst[2] = static_cast<uint8_t>(TIFFGetB(v));
            dst[3] = static_cast<uint8_t>(TIFFGetA(v));
        }
    }
    TIFFRGBAImageEnd(&rgba);
    if (!ok) return false;
    if (bottomUp) TurnRowsOver(image);
    return true;
}

}  // namespace

std::optional<Image> DecodeTiff(Bytes bytes, std::string* error) {
    if (ImageTypeFromBytes(bytes) != ImageType::Tiff) return Fail(error, "not a TIFF file");
    TiffSource src{bytes, 0, {}};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &src);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &src);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(1) << 30);
    TIFF* tif = TIFFClientOpenExt("memory", "rm", &src, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return Fail(error, "unreadable TIFF header");

    std::optional<Image> result;
    uint32_t width = 0, height = 0;
    uint16_t photometric = 0, bitsPerSample = 1, extraCount = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    if (!SizeInRange(width, height)) {
        Fail(error, "TIFF size out of range");
    } else if (!PlausibleForInput(static_cast<uint64_t>(width) * height, bytes.size(), 4096)) {
        Fail(error, "TIFF too large for its data");
    } else {
        Image plain;
        plain.width = static_cast<int>(width);
        plain.height = static_cast<int>(height);
        if (ReadPlainRows(tif, plain)) {
            result = std::move(plain);
        } else {
            plain.rgba = {};  // the rows read so far go before the other reader takes its own
            if (ReadRgbaBands(tif, plain, src.reason)) {
                result = std::move(plain);
            } else if (error) {
                *error = "TIFF: " + (src.reason.empty() ? std::string("unreadable pixel data") : src.reason);
            }
        }
        if (result) {
            result->hasAlpha = extraCount > 0;
            if (photometric == PHOTOMETRIC_PALETTE) {
                result->indexed = true;
                result->paletteSize = bitsPerSample <= 16 ? 1 << bitsPerSample : 0;
            }
        }
    }
    TIFFClose(tif);
    return result;
}

}  // namespace image_detail
