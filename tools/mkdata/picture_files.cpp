/*
 * Converts canvases into picture file bytes and records them in a DataSet; it also lays animation
 * frames out on sheets and writes their frame table. Each Add function picks a PixelForm, and
 * EncodeAs chooses the format from the file name's extension, adjusting the form to what that
 * format can hold before ToImage converts the pixels. LayOutFrames or LayOutSharedFrames produce a
 * FrameLayout that EncodeFrameTable then serialises; the same layout's columns decide each frame's
 * texel position.
 */
#include "mkdata/picture_files.h"

#include <algorithm>
#include <utility>

#include "mkdata/file_names.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"

namespace mkdata {
namespace {

// How the canvas pixels become file pixels.
enum class PixelForm : uint8_t {
    Alpha,      // RGBA, black RGB under fully transparent pixels
    AlphaAsIs,  // RGBA with the canvas's own RGB under fully transparent pixels too
    Key,        // opaque; alpha below 128 becomes the colour key
    Black,      // opaque; fully transparent pixels become black
    AlphaGrey,  // opaque grey of the alpha channel (the alpha companion)
};

// One pass from canvas to image: the conversions are done on the way, without copies of the canvas.
Image ToImage(const Canvas& picture, PixelForm form) {
    Image image;
    // Never zero-sized: an empty canvas still gives a 1 x 1 image, filled in by the loop at the
    // end.
    image.width = std::max(picture.Width(), 1);
    image.height = std::max(picture.Height(), 1);
    image.hasAlpha = form == PixelForm::Alpha || form == PixelForm::AlphaAsIs;
    const size_t total = static_cast<size_t>(image.width) * image.height;
    image.rgba.resize(total * 4);
    const size_t count = static_cast<size_t>(picture.Width()) * picture.Height();
    const uint32_t* from = picture.Pixels().data();
    uint8_t* to = image.rgba.data();
    // Canvas pixels are ARGB words; each is written out as R, G, B, A bytes.
    for (size_t i = 0; i < count; ++i, to += 4) {
        uint32_t p = from[i];
        const uint32_t a = p >> 24;
        switch (form) {
            case PixelForm::Alpha:
                if (a == 0) p = 0;
                break;
            case PixelForm::AlphaAsIs:
                break;
            case PixelForm::Key:
                // Alpha 0 to 127 becomes the key; alpha 128 or more keeps the RGB and is made
                // fully opaque.
                p = a < 128 ? kMagentaKey : (p | 0xFF000000u);
                break;
            case PixelForm::Black:
                p = a == 0 ? 0xFF000000u : (p | 0xFF000000u);
                break;
            case PixelForm::AlphaGrey:
                p = 0xFF000000u | (a << 16) | (a << 8) | a;
                break;
        }
        to[0] = static_cast<uint8_t>(p >> 16);
        to[1] = static_cast<uint8_t>(p >> 8);
        to[2] = static_cast<uint8_t>(p);
        to[3] = static_cast<uint8_t>(p >> 24);
    }
    // Only reached when the canvas is empty (count 0, total 1); the RGB bytes stay zero from
    // resize.
    for (size_t i = count; i < total; ++i, to += 4) to[3] = 255;  // an empty canvas: one black pixel
    return image;
}

std::vector<uint8_t> EncodeAs(std::string_view fileName, const Canvas& picture, PixelForm form) {
    ImageType type = ImageTypeFromName(ToUpper(fileName));
    if (type == ImageType::Png) {
        // PNG keeps alpha, so Key and Black requests are written as Alpha rather than opaque.
        if (form != PixelForm::AlphaGrey && form != PixelForm::AlphaAsIs) form = PixelForm::Alpha;
        // Plain shapes of a few colours: as a palette, which the game decodes several times quicker.
        return EncodePngFewColours(ToImage(picture, form));
    }
    // Formats other than PNG are written opaque, so alpha forms fall back to black under
    // transparent pixels.
    if (form == PixelForm::Alpha || form == PixelForm::AlphaAsIs) form = PixelForm::Black;
    Image image = ToImage(picture, form);
    if (type == ImageType::Bmp || type == ImageType::Unknown) return EncodeBmp(image, false);
    auto bytes = EncodeImage(image, type);
    // If the encoder for that type yields nothing, BMP bytes are returned instead.
    return bytes ? *bytes : EncodeBmp(image, false);
}

}  // namespace

std::vector<uint8_t> EncodePicture(std::string_view fileName, const Canvas& picture, bool keyTransparent) {
    return EncodeAs(fileName, picture, keyTransparent ? PixelForm::Key : PixelForm::Black);
}

void AddPlainPicture(DataSet& data, std::string_view fileName, const Canvas& picture) {
    data.Add(fileName, EncodePicture(fileName, picture, true));
}

void AddAlphaPicture(DataSet& data, std::string_view fileName, const Canvas& picture) {
    std::string level = MipLevelName(fileName, 0);
    // A name with no level-0 file adds nothing, not even the companion.
    if (level.empty()) return;
    data.Add(level, EncodePicture(level, picture, false));
    if (NeedsAlphaCompanion(fileName)) {
        std::string companion = AlphaCompanionName(fileName, 0);
        data.Add(companion, EncodeAs(companion, picture, PixelForm::AlphaGrey));
    }
}

void AddGlyphAtlas(DataSet& data, std::string_view fileName, const Canvas& atlas) {
    std::string level = MipLevelName(fileName, 0);
    if (level.empty()) return;
    // AlphaAsIs keeps its RGB only for PNG; EncodeAs turns it into Black for other formats.
    data.Add(level, EncodeAs(level, atlas, PixelForm::AlphaAsIs));
    if (NeedsAlphaCompanion(fileName)) {
        std::string companion = AlphaCompanionName(fileName, 0);
        data.Add(companion, EncodeAs(companion, atlas, PixelForm::AlphaGrey));
    }
}

FrameLayout LayOutFrames(int frameWidth, int frameHeight, int frameCount, int maxSide) {
    FrameLayout layout;
    layout.frameWidth = std::max(frameWidth, 1);
    layout.frameHeight = std::max(frameHeight, 1);
    int count = std::max(frameCount, 1);
    // Columns never exceed the frame count. Example: frames 100 x 80, 30 frames, side 1024:
    // columns min(10, 30) = 10, rows 12, 120 per sheet, so one part of 30.
    layout.columns = std::clamp(maxSide / layout.frameWidth, 1, count);
    layout.rows = std::max(maxSide / layout.frameHeight, 1);
    int perSheet = layout.columns * layout.rows;
    // Full sheets first, then the rest: 250 frames at 120 per sheet give parts of 120, 120 and 10.
    for (int left = count; left > 0; left -= perSheet)
        layout.framesPerPart.push_back(std::min(left, perSheet));
    return layout;
}

FrameLayout LayOutSharedFrames(int frameWidth, int frameHeight, int cellCount, std::vector<int> cellOf,
                               int maxSide) {
    FrameLayout layout = LayOutFrames(frameWidth, frameHeight, cellCount, maxSide);
    // Every cell must lie on a single sheet; otherwise the caller gets a default layout with no
    // parts.
    if (layout.framesPerPart.size() != 1) return FrameLayout{};
    // The one part holds every frame, however many repeat a cell.
    layout.framesPerPart[0] = static_cast<int>(cellOf.size());
    layout.cellOf = std::move(cellOf);
    return layout;
}

std::vector<uint8_t> EncodeFrameTable(const FrameLayout& layout) {
    ByteWriter w;
    w.I32(layout.frameWidth);
    w.I32(layout.frameHeight);
    w.I32(static_cast<int32_t>(layout.framesPerPart.size()));
    size_t frame = 0;
    for (int n : layout.framesPerPart) {
        w.I32(n);
        for (int i = 0; i < n; ++i, ++frame) {
            // cellOf is indexed by the frame's overall position; without it a frame uses its index
            // within its part.
            const int cell = frame < layout.cellOf.size() ? layout.cellOf[frame] : i;
            w.I32(0);
            // Cells are numbered row by row: with 10 columns, cell 13 of 100 x 80 frames sits at
            // left 300, top 80.
            w.I32((cell % layout.columns) * layout.frameWidth);
            w.I32((cell / layout.columns) * layout.frameHeight);
        }
    }
    return w.Bytes();
}

}  // namespace mkdata
