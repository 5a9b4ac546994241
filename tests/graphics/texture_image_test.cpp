// Pictures written by the image kit, decoded for textures and loaded: the alpha a texel gets follows what the
// file carries.
#include <gtest/gtest.h>

#include "fake_texture_host.h"
#include "graphics/texture.h"
#include "platform/image/image.h"

namespace {

// withAlpha tells the encoder to write alpha, and alphaValid is what the decoder must then report.
// PrintTo lets gtest show the label.
struct FileCase {
    const char* label;
    const char* name;
    bool withAlpha;
    bool alphaValid;
    uint32_t texel;  // texel (1, 0): red 200, green 100, blue 50, alpha 77 in the picture
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }
};

// A 4 x 2 picture with the key colour at (0, 0) and the probe pixel at (1, 0). A bitmap goes
// through EncodeBmp with the alpha flag; other names pick the encoder from their extension.
std::vector<uint8_t> Encode(const FileCase& c) {
    Image image = Image::Blank(4, 2);
    image.SetPixel(0, 0, {255, 0, 255, 255});
    image.SetPixel(1, 0, {200, 100, 50, 77});
    image.hasAlpha = c.withAlpha;
    std::string name(c.name);
    if (name.ends_with(".bmp")) return EncodeBmp(image, c.withAlpha);
    return EncodeImage(image, ImageTypeFromName(name)).value();
}

class TextureFromFile : public ::testing::TestWithParam<FileCase> {};

// The key texel loads as 0x00FF00FF, with its colour kept and alpha 0. The probe keeps alpha 77
// (0x4D) only when the file carries alpha, and gets 0xFF otherwise.
TEST_P(TextureFromFile, AlphaFollowsTheFile) {
    const FileCase& c = GetParam();
    std::optional<TextureImage> image = DecodeTextureImage(Encode(c), c.name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->alphaValid, c.alphaValid);
    FakeTextureHost host;
    host.images[c.name] = *image;
    Texture texture("t", 0, -1, c.name, 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 0, 0), 0x00FF00FFu);  // the key
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 1, 0), c.texel);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureFromFile,
                         ::testing::Values(FileCase{"png_with_alpha", "a.png", true, true, 0x4DC86432u},
                                           FileCase{"png_opaque", "b.png", false, false, 0xFFC86432u},
                                           FileCase{"bmp_24", "c.bmp", false, false, 0xFFC86432u},
                                           FileCase{"tga_with_alpha", "d.tga", true, true, 0x4DC86432u}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

// Short junk and empty input both decode to no image.
TEST(TextureFromFile, UndecodableBytesGiveNothing) {
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(DecodeTextureImage(junk, "x.png"));
    EXPECT_FALSE(DecodeTextureImage({}, "x.bmp"));
}

}  // namespace
