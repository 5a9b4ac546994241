// GIF through giflib, from memory: the first frame at its own size, with its transparent index.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/image/image_codecs.h"

namespace image_detail {
namespace {

struct GifSource {
    Bytes bytes;
    size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    if (length <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(length), src->bytes.size() - src->pos);
    std::memcpy(out, src->bytes.data() + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        DGifCloseFile(gif, &err);
    }
};

using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// Reads records up to the first frame's descriptor, taking the transparent index from a graphics control
// extension on the way; the reason on failure, or null.
const char* FindFirstFrame(GifFileType* gif, int* transparent) {
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return "damaged GIF record";
        if (record == TERMINATE_RECORD_TYPE) return "GIF without a frame";
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return "damaged GIF extension";
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                    *transparent = gcb.TransparentColor;
            }
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return "damaged GIF extension";
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) return "damaged GIF frame header";
        return nullptr;
    }
}

// Reads the frame's colour indexes, line by line in its own order (interlaced or not), into `indexes`; false
// when the data stops short. The store grows as the lines decode, so a file whose data stops early costs only
// the lines it held (an interlaced file's first pass reaches the last line after an eighth of them).
bool ReadGifIndexes(GifFileType* gif, std::vector<GifPixelType>& indexes) {
    const GifImageDesc& desc = gif->Image;
    const int width = desc.Width, height = desc.Height;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    auto readLine = [&](int y) {
        const size_t end = static_cast<size_t>(y + 1) * width;
        if (indexes.size() < end) {
            if (indexes.capacity() < end)
                indexes.reserve(
                    std::min<size_t>(pixels, std::max({end, size_t{1} << 20, indexes.capacity() * 2})));
            indexes.resize(end);
        }
        return DGifGetLine(gif, indexes.data() + static_cast<size_t>(y) * width, width) != GIF_ERROR;
    };
    if (desc.Interlace) {
        static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < height; y += kStep[pass])
                if (!readLine(y)) return false;
        }
    } else {
        for (int y = 0; y < height; ++y)
            if (!readLine(y)) return false;
    }
    return indexes.size() == pixels;
}

}  // namespace

std::optional<Image> DecodeGif(Bytes bytes, std::string* error) {
    if (bytes.size() < 13 || std::memcmp(bytes.data(), "GIF8", 4) != 0) return Fail(error, "not a GIF file");
    GifSource src{bytes, 0};
    int err = 0;
    GifFile gif(DGifOpen(&src, ReadFromMemory, &err));
    if (!gif) return Fail(error, "unreadable GIF header");
    int transparent = NO_TRANSPARENT_COLOR;
    if (const char* fault = FindFirstFrame(gif.get(), &transparent)) return Fail(error, fault);

    const GifImageDesc& desc = gif->Image;
    if (!SizeInRange(desc.Width, desc.Height)) return Fail(error, "GIF size out of range");
    // Twelve-bit codes never stand for more than 4096 pixels: that bounds what the bytes left can hold.
    const uint64_t pixels = static_cast<uint64_t>(desc.Width) * desc.Height;
    if (!PlausibleForInput(pixels, bytes.size() - src.pos, 2731))
        return Fail(error, "GIF too large for its data");
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return Fail(error, "GIF without a colour map");
    std::vector<GifPixelType> indexes;
    if (!ReadGifIndexes(gif.get(), indexes)) return Fail(error, "truncated GIF pixel data");

    Image image;
    image.width = desc.Width;
    image.height = desc.Height;
    image.indexed = true;
    image.paletteSize = map->ColorCount;
    image.paletteHasAlpha = transparent >= 0 && transparent < map->ColorCount;
    image.rgba.resize(pixels * 4);
    uint8_t* dst = image.rgba.data();
    for (uint64_t i = 0; i < pixels; ++i, dst += 4) {
        const int index = indexes[i];
        if (index < map->ColorCount) {
            dst[0] = map->Colors[index].Red;
            dst[1] = map->Colors[index].Green;
            dst[2] = map->Colors[index].Blue;
        } else {
            dst[0] = dst[1] = dst[2] = 0;
        }
        dst[3] = index == transparent ? 0 : 255;
    }
    return image;
}

}  // namespace image_detail
