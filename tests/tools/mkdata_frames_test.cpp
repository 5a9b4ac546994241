// The frame tables and part sheets of the data set, read by the game's own animated texture.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "graphics/anim_texture.h"
#include "graphics/anim_texture_host.h"
#include "loader/registration_table.h"
#include "mkdata/data_set.h"
#include "mkdata/file_names.h"
#include "mkdata/sprite_files.h"
#include "mkdata/sprite_painter.h"
#include "platform/image/image.h"

namespace mkdata {
namespace {

// Serves the generated files and numbers the part textures the animations register.
class DataSetAnimHost : public AnimTextureHost {
public:
    // The host keeps a reference to the data set, so the data set must outlive it.
    explicit DataSetAnimHost(const DataSet& data) : data_(data) {}

    // Copies the named file's bytes out of the data set. It returns false and leaves bytes
    // untouched when the set has no file of that name.
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        const DataFile* file = data_.Find(name);
        if (!file) return false;
        *bytes = file->bytes;
        return true;
    }
    // The four size arguments are ignored; the texture's pixels are taken to lie in a file of the
    // texture's own name.
    int32_t AddTexture(const char* name, int32_t, int32_t, int32_t, int32_t) override {
        return Register(name, name);
    }
    // A mip-mapped part's pixels are looked up in the file for mip level 0 of its name, as
    // MipLevelName gives it.
    int32_t AddMipMapAlphaTexture(const char* name, int32_t, int32_t, int32_t, int32_t) override {
        return Register(name, MipLevelName(name, 0));
    }

    struct Part {
        std::string name;
        // The name the data set is searched for when the sheet is checked or decoded.
        std::string file;  // the file holding its pixels
    };
    // Parts in registration order. Each entry's index is the texture number AddTexture or
    // AddMipMapAlphaTexture returned, which the tests compare with GetFirstPartTexture.
    std::vector<Part> parts;

private:
    // Returns the new entry's index: the first part registered gets 0, the third gets 2.
    int32_t Register(const char* name, std::string file) {
        parts.push_back({name, std::move(file)});
        return static_cast<int32_t>(parts.size()) - 1;
    }
    const DataSet& data_;
};

// Installs the host for the animated textures while it lives, and clears it on destruction.
// Declared after the host, it is destroyed first, so the host is never left installed after it is
// gone.
class HostScope {
public:
    explicit HostScope(AnimTextureHost* host) { SetAnimTextureHost(host); }
    ~HostScope() { SetAnimTextureHost(nullptr); }
};

TEST(GeneratedAnimations, EveryRegistrationReadsItsFramesAndPartsThroughTheGame) {
    DataSet data;
    AddSpriteFiles(data);
    DataSetAnimHost host(data);
    HostScope scope(&host);

    int animations = 0, decoded = 0;
    std::vector<std::string> problems;
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (e.kind != RegistrationKind::Animation) return;
        // Parts registered from here on belong to the animation constructed next, so this count
        // marks where its parts begin.
        size_t firstPart = host.parts.size();
        AnimTexture anim(e.name, e.frameCount, e.preload, 0, e.partKind, 1, 0, 0);
        std::string name = e.name;
        // A registration with a frame count of 0 is expected to read as one frame, since
        // std::max(0, 1) is 1.
        if (anim.GetFrameCount() != std::max(e.frameCount, 1)) problems.push_back(name + ": frame count");
        if (anim.GetPartCount() < 1 || anim.GetFirstPartTexture() != static_cast<int32_t>(firstPart))
            problems.push_back(name + ": parts");
        for (size_t p = firstPart; p < host.parts.size(); ++p)
            if (!data.Contains(host.parts[p].file)) problems.push_back(host.parts[p].file + ": missing");

        // Every frame lies inside its sheet; the sheets of every 40th animation are decoded to see it.
        if (animations++ % 40 != 0) return;
        std::vector<std::pair<int, int>> sizes;
        for (size_t p = firstPart; p < host.parts.size(); ++p) {
            const DataFile* sheet = data.Find(host.parts[p].file);
            // An ASSERT failure returns only from the lambda, so ForEachRegistration carries on
            // with the next entry.
            ASSERT_NE(sheet, nullptr);
            auto image = DecodeImage(sheet->bytes, ImageTypeFromName(sheet->name));
            ASSERT_TRUE(image.has_value()) << sheet->name;
            sizes.emplace_back(image->width, image->height);
            ++decoded;
        }
        for (int32_t f = 0; f < anim.GetFrameCount(); ++f) {
            AnimFrame* frame = anim.GetFrame(f);
            // frame->part counts from this animation's first part, matching the order of sizes,
            // which starts at firstPart.
            ASSERT_LT(static_cast<size_t>(frame->part), sizes.size());
            auto [w, h] = sizes[frame->part];
            if (frame->left < 0 || frame->top < 0 || frame->right > w || frame->bottom > h)
                problems.push_back(name + ": frame " + std::to_string(f) + " outside its sheet");
        }
    });
    EXPECT_EQ(animations, 895);
    EXPECT_GT(decoded, 20);
    // The streamed message is built only when the expectation fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

// Frames that look alike share a cell of one sheet; every frame still shows exactly the picture painted for
// it, whether its animation shares cells or not.
struct SheetCase {
    const char* name;
    int frames;
    // When true, the sheets may hold far fewer pixels than all frames side by side.
    bool shared;  // fewer cells than frames
};
constexpr SheetCase kSheetCases[] = {
    {.name = "asia01_walk_rd.png", .frames = 30, .shared = true},
    {.name = "model01_action1_lu.png", .frames = 25, .shared = true},
    {.name = "bag02_ld.png", .frames = 30, .shared = true},
    {.name = "cash_desk01_anim03_standart.png", .frames = 72, .shared = true},
    {.name = "tvset01_rotated.png", .frames = 4, .shared = false},  // an object shows four different steps
    {.name = "heart01.png", .frames = 1, .shared = false},
};

class GeneratedSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(GeneratedSheets, EveryFrameShowsItsPaintedPicture) {
    const SheetCase c = GetParam();
    DataSet data;
    // The data set holds only this one animation's files, so every part registered belongs to it.
    AddAnimation(data, c.name, c.frames, kPartsAsAlphaTextures);
    DataSetAnimHost host(data);
    HostScope scope(&host);
    AnimTexture anim(c.name, c.frames, 1, 0, kPartsAsAlphaTextures, 1, 0, 0);
    ASSERT_EQ(anim.GetFrameCount(), c.frames);

    std::vector<Image> sheets;
    size_t sheetPixels = 0;
    for (const DataSetAnimHost::Part& part : host.parts) {
        const DataFile* file = data.Find(part.file);
        ASSERT_NE(file, nullptr) << part.file;
        auto image = DecodeImage(file->bytes, ImageTypeFromName(file->name));
        ASSERT_TRUE(image.has_value()) << file->name;
        // Total area of all sheets, compared below with the area of all frames.
        sheetPixels += static_cast<size_t>(image->width) * image->height;
        sheets.push_back(std::move(*image));
    }
    const SpriteLook look = LookFor(c.name);
    for (int32_t f = 0; f < c.frames; ++f) {
        const AnimFrame* frame = anim.GetFrame(f);
        ASSERT_LT(static_cast<size_t>(frame->part), sheets.size());
        ASSERT_EQ(frame->right - frame->left, look.width);
        ASSERT_EQ(frame->bottom - frame->top, look.height);
        const Image& sheet = sheets[frame->part];
        // Each frame is repainted on its own and compared pixel by pixel with its cell in the
        // sheet.
        const Canvas painted = PaintFrame(look, f, c.frames);
        int differing = 0;
        for (int y = 0; y < look.height; ++y)
            for (int x = 0; x < look.width; ++x) {
                const uint32_t p = painted.At(x, y);
                // The painted pixel keeps alpha in the top byte. Fully transparent becomes the
                // default ImageColor whatever its colour bits. Otherwise bytes 16–23, 8–15 and 0–7
                // come first, then alpha; for example 0x80FF0000 gives {0xFF, 0, 0, 0x80}.
                const ImageColor want =
                    p >> 24 == 0 ? ImageColor{}
                                 : ImageColor{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                              static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
                differing += sheet.Pixel(frame->left + x, frame->top + y) != want;
            }
        EXPECT_EQ(differing, 0) << "frame " << f;
    }
    const size_t framePixels = static_cast<size_t>(look.width) * look.height;
    // Shared sheets may use at most a quarter of the frames' area: 30 frames of 10×10 allow up to
    // 750 pixels. Unshared sheets need room for every frame.
    if (c.shared)
        EXPECT_LE(sheetPixels, framePixels * c.frames / 4) << "alike frames share their cells";
    else
        EXPECT_GE(sheetPixels, framePixels * c.frames);
}

// Test names allow only letters, digits and underscores, so "heart01.png" becomes "heart01_png".
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedSheets, testing::ValuesIn(kSheetCases),
                         [](const testing::TestParamInfo<SheetCase>& sheet) {
                             std::string name = sheet.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace mkdata
