/*
 * Checks AppGuiBackend over fresh texture, font, cursor and quad objects, with null device-side
 * arguments. Control images register in the TextureManager, and a name lookup ignores case and
 * returns the first match. Device, font and sound queries return empty answers.
 */
#include "app/app_gui_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture_manager.h"

namespace {

TEST(AppGuiBackendTest, ControlImagesRegisterInTheTextureManagerBySizeAndAnswerWithoutADevice) {
    TextureManager textures;
    FontManager fonts;
    MouseCursor cursor;
    QuadQueue quads;
    AppGuiBackend backend(textures, fonts, cursor, nullptr, nullptr, quads);
    // The file check is replaced, so FileExists answers from this lambda instead of the disk.
    backend.fileExists = [](const char* name) { return std::string(name) == "here.bmp"; };

    const int32_t sized = backend.AddTexture("button.bmp", 1, -1, 40, 20);
    // A second texture with the same name and a 0 by 0 size gets its own index. Its third argument
    // becomes the state tag, which is read back as 3.
    const int32_t natural = backend.AddTexture("button.bmp", 0, 3, 0, 0);
    EXPECT_EQ(backend.FindTexture("BUTTON.BMP"), sized) << "the first of a name is found, whatever its case";
    EXPECT_NE(sized, natural);
    EXPECT_EQ(textures.GetTexture(natural)->GetStateTag(), 3);
    EXPECT_TRUE(backend.TextureExists(sized));
    EXPECT_FALSE(backend.TextureExists(99));
    EXPECT_FALSE(backend.AcquireTexture(sized)) << "no device, no texture";
    EXPECT_EQ(backend.GetDevice(), nullptr);
    EXPECT_TRUE(backend.FileExists("here.bmp"));
    EXPECT_FALSE(backend.FileExists("gone.bmp"));
    EXPECT_EQ(backend.GetTextWidth(3, "abc"), 0) << "no fonts registered";
    EXPECT_EQ(backend.GetCueSoundId(22, -1, 0), -1) << "silent without a cue table";
}

}  // namespace
