// The application's managers as the rest of the game reaches them: controls, labels, the game's drawing
// shortcuts and the catalogue draw through the real texture and font managers into the real quad queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app_test_folder.h"
#include "base/services.h"
#include "game/game.h"
#include "game/options_record.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/bitmap_font.h"
#include "graphics/font_manager.h"
#include "graphics/quad_queue.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_label.h"
#include "gui/gui_manager.h"
#include "gui/gui_menu_button.h"
#include "level/level.h"
#include "level/level_menu_button.h"
#include "level/tooltip_request.h"
#include "platform/gfx/d3d_device.h"
#include "platform/image/image.h"
#include "platform/os.h"
#include "program_folder_override.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// A picture of one colour, written as PNG.
std::vector<uint8_t> SolidPng(int width, int height) {
    // Fills every pixel with the same RGBA colour. If encoding fails, value_or returns an empty
    // vector, and an empty file is written.
    Image image = Image::Blank(width, height);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 0x20;
        image.rgba[i + 1] = 0xC0;
        image.rgba[i + 2] = 0x40;
        image.rgba[i + 3] = 0xFF;
    }
    image.hasAlpha = true;
    return EncodeImage(image, ImageType::Png).value_or(std::vector<uint8_t>{});
}

// A font whose every glyph is a 3 x 5 cell of a 64 x 64 atlas stored as "tiny.png".
std::vector<uint8_t> TinyFontFile() {
    // Every glyph is the same 3-wide cell at the atlas origin with an advance of 4 and no margin.
    // So neighbouring glyph quads of a label sit exactly 4 apart.
    BitmapFont font("maker", "none.dat");
    font.SetCellHeight(5);
    font.SetMargin(0);
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        g.b = 3, g.advance = 4, g.atlasX = 0, g.atlasY = 0;
    }
    return font.EncodeDescription("tiny.png");
}

// A started application on a headless window in a folder of its own, with a hand-set clock.
class AppLinksTest : public ::testing::Test {
protected:
    // The test files are written and the program folder is set before GameApp is built, and a new
    // GameApp must make itself g_app. The quad queue is emptied after Create, so each test sees
    // only the quads it queues itself.
    void SetUp() override {
        os::SetTickHook([this] { return tick_; });
        saved_ = std::make_unique<OptionsRecord>(g_options);
        folder_.Write("pic.png", SolidPng(32, 16));
        folder_.Write("tiny.dat", TinyFontFile());
        folder_.Write("TINY_mm00.png", SolidPng(64, 64));
        programFolder_.Set(folder_.Path());
        app_ = std::make_unique<GameApp>();
        ASSERT_EQ(g_app, app_.get());
        app_->SetWindowFactory([] { return std::make_unique<NullWindow>(); });
        app_->Hooks().initGame = [] { return S_OK; };
        ASSERT_EQ(app_->Create(), S_OK);
        ASSERT_NE(app_->GetDevice(), nullptr);
        app_->GetQuadQueue().DeleteAll();
    }
    void TearDown() override {
        app_.reset();
        g_options = *saved_;
        os::SetTickHook(nullptr);
    }

    // The quads queued so far, in queue order.
    const std::vector<TexturedQuad*>& Queued() { return app_->GetQuadQueue().Current(); }
    TextureManager& Textures() { return app_->GetTextureManager(); }

    uint32_t tick_ = 5000;
    AppTestFolder folder_;
    ProgramFolderOverride programFolder_;
    std::unique_ptr<OptionsRecord> saved_;
    std::unique_ptr<GameApp> app_;
};

// The control names its image in lower case but is looked up in upper case, so the lookup must
// ignore case. With no size given, the control takes the picture's 32 x 16.
TEST_F(AppLinksTest, AControlRegistersItsImageAndQueuesItOnItsOwnBuffer) {
    GuiControlDesc desc("Picture01");
    desc.x = 100, desc.y = 50, desc.imageName = "pic.png";
    auto* control = new GuiControl(&desc);
    app_->GetGuiManager().AddTopLevel(control);
    ASSERT_EQ(control->InitDeviceObjects(), S_OK);

    const int32_t index = Textures().FindTexture("PIC.PNG");
    ASSERT_GE(index, 0) << "the control's image is registered with the application's texture manager";
    EXPECT_EQ(control->GetWidth(), 32) << "a control without a size takes its picture's";
    EXPECT_EQ(control->GetHeight(), 16);

    ASSERT_EQ(control->Render(1, app_->GetDevice()), S_OK);
    ASSERT_EQ(Queued().size(), 1u);
    const TexturedQuad& quad = *Queued()[0];
    EXPECT_EQ(quad.texture, Textures().GetD3DTexture(index));
    EXPECT_NE(quad.texture, nullptr);
    EXPECT_EQ(quad.stateBlock, kGuiStateBlockPoint);
    EXPECT_NE(quad.vertexBuffer, nullptr) << "drawn from the control's own buffer";
    EXPECT_EQ(quad.slot, -1) << "a control's quad takes no pooled slot";
}

// "AB" gives one quad per glyph from the atlas. Text uses pooled slots, while a control's picture
// uses its own buffer.
TEST_F(AppLinksTest, ALabelQueuesOneAtlasQuadPerGlyph) {
    FontManager& fonts = app_->GetFontManager();
    ASSERT_EQ(fonts.AddFont("Tiny", "tiny.dat"), 0);
    GuiControlDesc desc("Label01");
    desc.x = 10, desc.y = 10, desc.width = 100, desc.height = 20, desc.text = "AB", desc.fontIndex = 0;
    auto* label = new GuiLabel(&desc);
    app_->GetGuiManager().AddTopLevel(label);
    ASSERT_EQ(label->InitDeviceObjects(), S_OK);
    ASSERT_EQ(label->Render(1, app_->GetDevice()), S_OK);

    Texture* atlas = fonts.GetFont(0)->GetAtlas();
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->IsLoaded()) << "the atlas was read through the application's files";
    ASSERT_EQ(Queued().size(), 2u);
    for (const TexturedQuad* quad : Queued()) {
        EXPECT_EQ(quad->texture, atlas->GetD3DTexture());
        EXPECT_EQ(quad->stateBlock, kGuiStateBlockDefault);
        EXPECT_GE(quad->slot, 0) << "text takes pooled slots";
    }
    EXPECT_EQ(Queued()[1]->vertices[0].x - Queued()[0]->vertices[0].x, 4.0f) << "one advance apart";
}

TEST_F(AppLinksTest, TheGameShortcutsAndTheCatalogueDrawWithTheManagersTextures) {
    Game game;
    // A newly added texture is not loaded until something draws with it.
    const int32_t index = Textures().AddTexture("pic.png", 1, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
    Texture* texture = Textures().GetTexture(index);
    ASSERT_FALSE(texture->IsLoaded());

    ASSERT_EQ(game.DrawTexture(nullptr, 0, 10, 20, 32, 16, texture, 255, 255, 255, 1.0f, 1), 0);
    ASSERT_EQ(Queued().size(), 1u);
    const TexturedQuad& quad = *Queued()[0];
    EXPECT_TRUE(texture->IsLoaded()) << "loaded on the way";
    EXPECT_EQ(quad.texture, texture->GetD3DTexture());
    EXPECT_GE(quad.slot, 0) << "the shell's quads take pooled slots";
    EXPECT_NE(quad.vertexBuffer, nullptr);
    // The drawn x of 10 appears as 9.5 in the vertex. Vertex 0 takes u from pixel 32, the right
    // edge, so the picture is mirrored.
    EXPECT_EQ(quad.vertices[0].x, 9.5f);
    EXPECT_EQ(quad.vertices[0].u, texture->PixelToU(32)) << "mirrored left to right";
    EXPECT_EQ(quad.vertices[3].v, texture->PixelToV(16));
    // Colour 255, 255, 255 at alpha 1.0 packs to 0xFFFFFFFF.
    EXPECT_EQ(quad.vertices[0].colour, 0xFFFFFFFFu);

    // The catalogue finds its names and draws its sprites through the services object.
    const Services& services = GetServices();
    ASSERT_EQ(services.textures, &Textures());
    ASSERT_NE(services.animations, nullptr);
    EXPECT_EQ(services.textures->FindTexture("PIC.png"), index);
    EXPECT_EQ(services.animations->FindAnimTexture("none.png"), -1);
    // Animation index 7 does not exist, so the call fails and the queue still holds only the quad
    // from the earlier draw.
    EXPECT_EQ(DrawSpriteFrame(nullptr, 0, 0, 0, 8, 8, 7, 0.0f, 1, 1, 1, 1.0f, 0), E_FAIL) << "no animation 7";
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(AppLinksTest, MenuButtonsFollowTheApplicationsFrameScale) {
    // The first frame sets the time base. A 20 ms frame then gives 20 / 40 = 0.5, and the services
    // clock carries the same scale.
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    tick_ += 20;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(app_->GetFrameScale(), 0.5f) << "a 20 ms frame";
    EXPECT_EQ(GetServices().clock.scale, 0.5f) << "the clock the menu buttons step by";
    GuiControlDesc desc("Button");
    std::unique_ptr<GuiMenuButton> button(ConstructMenuButton(&desc));
    EXPECT_FALSE(button->HasLevel());
    EXPECT_EQ(GetGuiManager(), &app_->GetGuiManager());
}

TEST_F(AppLinksTest, MenuButtonTooltipsAndSpotlightsGoToTheRunningLevel) {
    GuiControlDesc desc("Button");
    LevelMenuButton levelButton(&desc);
    GuiMenuButton* link = &levelButton;
    std::vector<std::string> lines{"a tooltip"};
    MenuButtonTooltip tooltip;
    tooltip.lines = &lines;
    tooltip.x = 30, tooltip.y = 40;
    tooltip.opacity = 0.5f;
    tooltip.panelFlag = 1;
    tooltip.layer = 100;
    // No game or level exists yet, so this tooltip and spotlight are dropped.
    link->AddTooltipRequest(tooltip);  // no game, no level: nothing happens
    link->QueueSpotlightIfTutorial(1.0f, 2.0f, 3.0f, 0.5f);

    Game game;
    // The constructor is reset right after the level is built, so it does not outlast this test.
    SetLevelConstructor([]() -> ShellLevel* { return new Level(); });
    ASSERT_EQ(game.StartLevel(), 0);
    SetLevelConstructor(nullptr);
    auto* level = dynamic_cast<Level*>(game.GetLevel());
    ASSERT_NE(level, nullptr);
    link->AddTooltipRequest(tooltip);
    ASSERT_EQ(level->GetTooltipRequestCount(), 1);
    const TooltipRequest& request = *level->GetTooltipRequests()[0];
    EXPECT_EQ(request.lines, &lines);
    // panelFlag 1 gives placement 1. The opacity and layer pass through unchanged.
    EXPECT_EQ(request.placement, 1) << "a panel button's tooltip stands below it";
    EXPECT_EQ(request.layer, 100);
    EXPECT_FLOAT_EQ(request.alpha, 0.5f);
    EXPECT_FLOAT_EQ(request.titleScale, request.bodyScale);

    link->QueueSpotlightIfTutorial(1.0f, 2.0f, 3.0f, 0.5f);
    EXPECT_TRUE(level->GetSpotlights().empty()) << "only during a tutorial";
    // Spotlights are queued only while the level's tutorial holds at least one step.
    level->GetTutorial().AddStep(std::make_unique<TutorialStep>());
    link->QueueSpotlightIfTutorial(1.0f, 2.0f, 3.0f, 0.5f);
    ASSERT_EQ(level->GetSpotlights().size(), 1u);
    EXPECT_FLOAT_EQ(level->GetSpotlights()[0].radius, 3.0f);
}

}  // namespace
