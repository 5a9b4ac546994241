// JPEG through libjpeg: grey, colour and CMYK pictures in; colour pictures out.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

struct JpegErrors {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool rowsBegun = false;  // the scans before the first row are in
};

void OnJpegError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    longjmp(errors->jump, 1);
}

// Data that is not there ends the decode: libjpeg would fill the rest of the picture with grey, so a header
// alone passed for a whole picture of any size it claimed. A scan cut short says so as it runs out; the end
// of the file met before the rows begin means scans are missing. Met while the rows decode, it is the
// decoder reading ahead at the last row: a one-scan file that lacks no more than its end marker still reads.
void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    const auto* errors = reinterpret_cast<const JpegErrors*>(cinfo->err);
    const int code = cinfo->err->msg_code;
    if (code == JWRN_HIT_MARKER || (code == JWRN_JPEG_EOF && !errors->rowsBegun))
        cinfo->err->error_exit(cinfo);
}

// libjpeg's own memory (a picture of several scans holds all its coefficients until the last scan is in) is
// held to this much and so much more a byte of the file; past it the decode fails instead of allocating.
constexpr long kJpegMemoryBase = 64L << 20;
constexpr long kJpegMemoryPerByte = 1024;

// Everything that must survive a longjmp out of libjpeg lives here, outside the frame that calls setjmp.
struct JpegDecodeState {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    Image image;
    std::vector<uint8_t> cmykRow;
};

bool DecodeInto(JpegDecodeState& s, Bytes bytes) {
    if (setjmp(s.errors.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.mem->max_memory_to_use =
        kJpegMemoryBase + kJpegMemoryPerByte * static_cast<long>(std::min<size_t>(bytes.size(), 1u << 30));
    jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s.cinfo, TRUE);
    const uint64_t width = s.cinfo.image_width, height = s.cinfo.image_height;
    if (!SizeInRange(width, height)) {
        std::snprintf(s.errors.message, sizeof s.errors.message, "size out of range");
        return false;
    }
    if (!PlausibleForInput(width * height, bytes.size(), 4096)) {
        std::snprintf(s.errors.message, sizeof s.errors.message, "too large for its data");
        return false;
    }
    const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    s.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&s.cinfo);
    s.errors.rowsBegun = true;
    s.image.width = static_cast<int>(width);
    s.image.height = static_cast<int>(height);
    if (cmyk) s.cmykRow.resize(width * 4);
    // The rows are taken as they decode, so a file whose data stops early costs only the rows it held.
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        const int y = static_cast<int>(s.cinfo.output_scanline);
        GrowToRows(s.image, y + 1);
        uint8_t* dst = s.image.Row(y);
        JSAMPROW row = cmyk ? s.cmykRow.data() : dst;
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) {
            std::snprintf(s.errors.message, sizeof s.errors.message, "rows missing");
            return false;
        }
        if (cmyk) {
            // Adobe's files store the inks inverted, which is how libjpeg hands them over.
            for (uint64_t x = 0; x < width; ++x) {
                const uint8_t* p = s.cmykRow.data() + x * 4;
                dst[x * 4] = static_cast<uint8_t>((p[0] * p[3] + 127) / 255);
                dst[x * 4 + 1] = static_cast<uint8_t>((p[1] * p[3] + 127) / 255);
                dst[x * 4 + 2] = static_cast<uint8_t>((p[2] * p[3] + 127) / 255);
                dst[x * 4 + 3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

struct JpegEncodeState {
    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool EncodeInto(JpegEncodeState& s, const Image& image, int quality) {
    if (setjmp(s.errors.jump)) return false;
    jpeg_create_compress(&s.cinfo);
    jpeg_mem_dest(&s.cinfo, &s.buffer, &s.size);
    s.cinfo.image_width = static_cast<JDIMENSION>(image.width);
    s.cinfo.image_height = static_cast<JDIMENSION>(image.height);
    s.cinfo.input_components = 4;
    s.cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, quality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    while (s.cinfo.next_scanline < s.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(s.cinfo.next_scanline)));
        jpeg_write_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_compress(&s.cinfo);
    return true;
}

}  // namespace

std::optional<Image> DecodeJpeg(Bytes bytes, std::string* error) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return Fail(error, "not a JPEG file");
    JpegDecodeState s;
    s.cinfo.err = jpeg_std_error(&s.errors.mgr);
    s.errors.mgr.error_exit = OnJpegError;
    s.errors.mgr.emit_message = OnJpegMessage;
    const bool ok = DecodeInto(s, bytes);
    jpeg_destroy_decompress(&s.cinfo);
    if (!ok) {
        if (error) *error = std::string("JPEG: ") + s.errors.message;
        return std::nullopt;
    }
    return std::move(s.image);
}

std::optional<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality) {
    if (!image.IsValid()) return std::nullopt;
    JpegEncodeState s;
    s.cinfo.err = jpeg_std_error(&s.errors.mgr);
    s.errors.mgr.error_exit = OnJpegError;
    s.errors.mgr.emit_message = OnJpegMessage;
    const bool ok = EncodeInto(s, image, quality);
    jpeg_destroy_compress(&s.cinfo);
    std::optional<std::vector<uint8_t>> out;
    if (ok && s.buffer) out.emplace(s.buffer, s.buffer + s.size);
    std::free(s.buffer);
    return out;
}

}  // namespace image_detail
