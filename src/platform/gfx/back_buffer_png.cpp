/*
 * Writes 32-bit pixels to a PNG through libpng, one 8-bit RGB row at a time, dropping the top
 * (alpha) byte of each pixel. SaveBackBufferPng passes the width as the pitch because the device's
 * rows are packed.
 */
#include "platform/gfx/back_buffer_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/gfx/d3d_device.h"

bool SaveArgbPng(const std::string& path, const uint32_t* pixels, int width, int height, int pitchPixels) {
    if (!pixels || width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    bool ok = false;
    // setjmp returns nonzero when libpng jumps back on an error, leaving ok false. The cleanup
    // below runs on both paths.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            // The pitch, in pixels, may exceed the width, so rows are found by pitch but only
            // width pixels are written.
            const uint32_t* src = pixels + static_cast<size_t>(y) * pitchPixels;
            for (int x = 0; x < width; ++x) {
                row[x * 3] = static_cast<png_byte>(src[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    // Only the structs that were actually created are destroyed.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // A failing close, such as a failed final flush, also makes the save fail.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

bool SaveBackBufferPng(const IDirect3DDevice8& device, const std::string& path) {
    return SaveArgbPng(path, device.BackBuffer(), device.BackBufferWidth(), device.BackBufferHeight(),
                       device.BackBufferWidth());
}
