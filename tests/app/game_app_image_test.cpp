/*
 * Writes a 2 x 2 picture to a temporary program folder in several forms and checks GameApp's image
 * loading and saving. LoadImage must decode by the file's extension regardless of letter case. A
 * misnamed file, a corrupt file, a missing file and a null name must each return null. SaveImage
 * writes into the program folder, and the file reads back with its pixels intact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "platform/image/image.h"
#include "program_folder_override.h"

namespace {

// Only two diagonal pixels are set, so a flip or a channel swap changes what the tests read at (0,
// 0) or (1, 1).
Image Checker() {
    Image image = Image::Blank(2, 2);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(1, 1, {0, 0, 255, 255});
    return image;
}

TEST(GameAppImages, LoadsByTheTypeTheNameTells) {
    AppTestFolder dir;
    ProgramFolderOverride folder;
    folder.Set(dir.Path());
    Image picture = Checker();
    dir.Write("pic.png", EncodePng(picture));
    dir.Write("pic.bmp", EncodeBmp(picture, false));
    dir.Write("png_named_bmp.dat", EncodePng(picture));
    dir.Write("broken.png", std::string("\x89PNG not really"));
    os::ForgetListings();
    GameApp app;
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"PIC.PNG", true},     {"pic.bmp", true},      {"png_named_bmp.dat", false},
                 {"broken.png", false}, {"missing.png", false}, {nullptr, false}};
    for (const Case& c : cases) {
        std::unique_ptr<Image> image = app.LoadImage(c.name);
        EXPECT_EQ(image != nullptr, c.loads) << (c.name ? c.name : "null");
        if (image) {
            EXPECT_EQ(image->Pixel(0, 0), (ImageColor{255, 0, 0, 255}));
            EXPECT_EQ(image->Pixel(1, 1), (ImageColor{0, 0, 255, 255}));
        }
    }
}

TEST(GameAppImages, SavesIntoTheProgramFolder) {
    AppTestFolder dir;
    ProgramFolderOverride folder;
    folder.Set(dir.Path());
    GameApp app;
    Image picture = Checker();
    EXPECT_EQ(app.SaveImage("shot.bmp", &picture), S_OK);
    // A null name or a null image still returns S_OK. The later load still reads the first save.
    EXPECT_EQ(app.SaveImage(nullptr, &picture), S_OK);
    EXPECT_EQ(app.SaveImage("shot.bmp", nullptr), S_OK);
    std::unique_ptr<Image> back = app.LoadImage("shot.bmp");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pixel(1, 1), (ImageColor{0, 0, 255, 255}));
}

}  // namespace
