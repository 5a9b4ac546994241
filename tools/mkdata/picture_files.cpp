#include "mkdata/picture_files.h"

#include <algorithm>

#include "mkdata/file_names.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"

namespace mkdata {
namespace {

Image ToImage(const Canvas& picture, bool keepAlpha) {
    Image image = Image::Blank(std::max(picture.Width(), 1), std::max(picture.Height(), 1));
    image.hasAlpha = keepAlpha;
    const uint32_t* from = picture.Pixels().data();
    uint8_t* to = image.rgba.data();
    size_t count = static_cast<size_t>(picture.Width()) * picture.Height();
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = from[i];
        to[4 * i + 0] = static_cast<uint8_t>(p >> 16);
        to[4 * i + 1] = static_cast<uint8_t>(p >> 8);
        to[4 * i + 2] = static_cast<uint8_t>(p);
        to[4 * i + 3] = keepAlpha ? static_cast<uint8_t>(p >> 24) : 255;
    }
    return image;
}

}  // namespace

std::vector<uint8_t> EncodePicture(std::string_view fileName, const Canvas& picture, bool keyTransparent) {
    Canvas c = picture;
    ImageType type = ImageTypeFromName(ToUpper(fileName));
    if (type == ImageType::Png) {
        c.BlackUnderTransparent();
        return EncodePng(ToImage(c, true));
    }
    if (keyTransparent)
        c.KeyTransparent();
    else
        c.BlackUnderTransparent();
    if (type == ImageType::Bmp || type == ImageType::Unknown) return EncodeBmp(ToImage(c, false), false);
    auto bytes = EncodeImage(ToImage(c, false), type);
    return bytes ? *bytes : EncodeBmp(ToImage(c, false), false);
}

void AddPlainPicture(DataSet& data, std::string_view fileName, const Canvas& picture) {
    data.Add(fileName, EncodePicture(fileName, picture, true));
}

void AddAlphaPicture(DataSet& data, std::string_view fileName, const Canvas& picture) {
    std::string level = MipLevelName(fileName, 0);
    if (level.empty()) return;
    data.Add(level, EncodePicture(level, picture, false));
    if (NeedsAlphaCompanion(fileName)) {
        std::string companion = AlphaCompanionName(fileName, 0);
        data.Add(companion, EncodePicture(companion, picture.AlphaAsGrey(), false));
    }
}

FrameLayout LayOutFrames(int frameWidth, int frameHeight, int frameCount, int maxSide) {
    FrameLayout layout;
    layout.frameWidth = std::max(frameWidth, 1);
    layout.frameHeight = std::max(frameHeight, 1);
    int count = std::max(frameCount, 1);
    layout.columns = std::clamp(maxSide / layout.frameWidth, 1, count);
    layout.rows = std::max(maxSide / layout.frameHeight, 1);
    int perSheet = layout.columns * layout.rows;
    for (int left = count; left > 0; left -= perSheet)
        layout.framesPerPart.push_back(std::min(left, perSheet));
    return layout;
}

std::vector<uint8_t> EncodeFrameTable(const FrameLayout& layout) {
    ByteWriter w;
    w.I32(layout.frameWidth);
    w.I32(layout.frameHeight);
    w.I32(static_cast<int32_t>(layout.framesPerPart.size()));
    for (int n : layout.framesPerPart) {
        w.I32(n);
        for (int i = 0; i < n; ++i) {
            w.I32(0);
            w.I32((i % layout.columns) * layout.frameWidth);
            w.I32((i / layout.columns) * layout.frameHeight);
        }
    }
    return w.Bytes();
}

}  // namespace mkdata
