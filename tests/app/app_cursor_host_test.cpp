/*
 * Checks that an AppCursorHost built on a GameApp has no device, no vertex buffer and no cursor
 * position before the application is created. After Create on a headless window, it reads the
 * window's cursor, makes and writes a vertex buffer, and hands over the application's animated
 * texture manager.
 */
#include "app/app_cursor_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"

namespace {

TEST(AppCursorHost, GivesTheCursorItsBufferAndTheMouse) {
    GameApp app;
    AppCursorHost host(app);
    EXPECT_FALSE(host.HasDevice());
    EXPECT_EQ(host.CreateVertexBuffer(96), nullptr);
    int32_t x = -1, y = -1;
    EXPECT_FALSE(host.GetCursorPos(&x, &y));

    app.SetWindowFactory([] { return std::make_unique<NullWindow>(); });
    app.Hooks().initGame = [] { return S_OK; };
    ASSERT_EQ(app.Create(), S_OK);
    // The position is set on the window itself, not on the application's cursor, so reading 12,34
    // back shows where the host gets it from.
    static_cast<NullWindow*>(app.GetWindow())->SetCursorPos(12, 34);
    ASSERT_TRUE(host.GetCursorPos(&x, &y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    ASSERT_TRUE(host.HasDevice());
    IDirect3DVertexBuffer8* buffer = host.CreateVertexBuffer(96);
    ASSERT_NE(buffer, nullptr);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(host.WriteVertexBuffer(buffer, bytes, sizeof(bytes)), S_OK);
    // A null buffer answers E_FAIL, while a real buffer takes the eight bytes with S_OK.
    EXPECT_EQ(host.WriteVertexBuffer(nullptr, bytes, sizeof(bytes)), E_FAIL);
    host.ReleaseVertexBuffer(buffer);
    EXPECT_EQ(host.GetAnimTextureManager(), &app.GetAnimTextureManager());
}

}  // namespace
