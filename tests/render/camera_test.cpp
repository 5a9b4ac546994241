/*
 * Exercises the camera on an 800x600 device. The render hooks report the back buffer size and copy
 * the listener position and orientation into fixture fields. The tests cover the default view and
 * listener, the projection matrix numbers, and the key list with next and previous selection. They
 * also cover a position callback with listener updates off, pick rays through the screen, and
 * point, sphere and box checks against the frustum, with and without the world transform.
 */
#include "render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/render_hooks.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = 800;
        pp.BackBufferHeight = 600;
        pp.Windowed = 1;
        ASSERT_EQ(S_OK, d3d_.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x20, &pp, &device_));
        RenderHooks& h = GetRenderHooks();
        h.device = [this] { return device_; };
        h.backBufferSize = [](int* width, int* height) { *width = 800, *height = 600; };
        h.setListenerPosition = [this](float x, float y, float z) { listener_ = {x, y, z}; };
        h.setListenerOrientation = [this](float fx, float fy, float fz, float tx, float ty, float tz) {
            front_ = {fx, fy, fz}, top_ = {tx, ty, tz};
        };
    }
    void TearDown() override {
        device_->Release();
        GetRenderHooks() = RenderHooks{};
    }
    // Only id, eye and up are set. The look-at point keeps CameraKey's default.
    static CameraKey Key(int id, float eyeX) {
        CameraKey k;
        k.id = id;
        k.eye = D3DXVECTOR3(eyeX, 0, -50);
        k.up = D3DXVECTOR3(0, 1, 0);
        return k;
    }

    IDirect3D8 d3d_;
    IDirect3DDevice8* device_ = nullptr;
    D3DXVECTOR3 listener_, front_, top_;
};

// With no keys or callback, Update puts the eye at (0, 0, -100) looking at the origin. It sets the
// listener at the eye, facing +Z with +Y up. The view matrix is then a shift of +100 along Z, and
// a null device gives E_FAIL.
TEST_F(CameraTest, DefaultViewAndListener) {
    Camera camera(nullptr, nullptr);
    ASSERT_EQ(S_OK, camera.Update(0, device_));
    EXPECT_EQ(D3DXVECTOR3(0, 0, -100), camera.Eye());
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), camera.At());
    EXPECT_EQ(D3DXVECTOR3(0, 0, -100), listener_);
    EXPECT_EQ(D3DXVECTOR3(0, 0, 1), front_);
    EXPECT_EQ(D3DXVECTOR3(0, 1, 0), top_);
    D3DXMATRIX view;
    ASSERT_EQ(S_OK, device_->GetTransform(D3DTS_VIEW, &view));
    EXPECT_FLOAT_EQ(1.0f, view.m[0][0]);
    EXPECT_FLOAT_EQ(1.0f, view.m[2][2]);
    EXPECT_FLOAT_EQ(100.0f, view.m[3][2]);
    EXPECT_EQ(E_FAIL, camera.Update(0, nullptr));
}

TEST_F(CameraTest, ProjectionOfTheGame) {
    Camera camera(nullptr, nullptr);
    // A quarter-pi field of view, 4:3 aspect, near 10 and far 5000 give a yScale of 2.41421 and an
    // xScale of 2.41421 / 1.33333 = 1.81066. They also give m[2][2] = 5000 / 4990 = 1.002004 and
    // m[3][2] = -10 * 5000 / 4990.
    ASSERT_EQ(S_OK, camera.SetProjection(0.7853982f, 1.3333334f, 10.0f, 5000.0f, device_));
    D3DXMATRIX p;
    ASSERT_EQ(S_OK, device_->GetTransform(D3DTS_PROJECTION, &p));
    EXPECT_NEAR(1.8106600f, p.m[0][0], 1e-6);
    EXPECT_NEAR(2.4142134f, p.m[1][1], 1e-6);
    EXPECT_NEAR(1.0020040f, p.m[2][2], 1e-6);
    EXPECT_NEAR(-10.020040f, p.m[3][2], 1e-5);
    EXPECT_FLOAT_EQ(1.0f, p.m[2][3]);
    EXPECT_EQ(E_FAIL, camera.SetProjection(0.7853982f, 1.3333334f, 10.0f, 5000.0f, nullptr));
}

TEST_F(CameraTest, KeySelection) {
    Camera camera(nullptr, nullptr);
    // Moving through an empty list succeeds and leaves no key selected.
    EXPECT_EQ(S_OK, camera.SelectNextKey());
    EXPECT_EQ(-1, camera.CurrentKey());  // empty list: none
    EXPECT_EQ(0, camera.SetKey(Key(7, 1)));
    EXPECT_EQ(1, camera.SetKey(Key(3, 2)));
    // SetKey returns the key's index, and an existing id keeps its index.
    EXPECT_EQ(0, camera.SetKey(Key(7, 9)));  // same id: replaced in place
    EXPECT_EQ(2, camera.KeyCount());
    const struct {
        const char* step;
        int before;
        bool next;
        int after;
    } table[] = {
        {"from none, next is the first", -1, true, 7}, {"next of the first", 7, true, 3},
        {"next of the last is none", 3, true, -1},     {"from none, previous is the last", -1, false, 3},
        {"previous of the last", 3, false, 7},         {"previous of the first is none", 7, false, -1}};
    for (const auto& row : table) {
        camera.SelectKey(row.before);
        // Selection follows list order, and -1 means none at either end. From none, next gives the
        // first key and previous gives the last.
        row.next ? camera.SelectNextKey() : camera.SelectPreviousKey();
        EXPECT_EQ(row.after, camera.CurrentKey()) << row.step;
    }
    EXPECT_EQ(-1, camera.IndexOfKey(-1));
    camera.SelectKey(7);
    camera.Update(0, device_);
    // Key 7 was replaced, so its eye x is now 9.
    EXPECT_EQ(D3DXVECTOR3(9, 0, -50), camera.Eye());
    camera.ClearKeys();
    EXPECT_EQ(7, camera.CurrentKey());  // the id survives clearing ...
    camera.Update(0, device_);
    EXPECT_EQ(-1, camera.CurrentKey());  // ... until an update finds it gone
    EXPECT_EQ(D3DXVECTOR3(0, 0, -100), camera.Eye());
}

TEST_F(CameraTest, PositionCallbackFillsTheView) {
    Camera camera(&DefaultCameraKey, nullptr);
    // Flag 0 keeps Update from moving the listener.
    camera.SetListenerFlag(0);
    listener_ = D3DXVECTOR3(5, 5, 5);
    camera.Update(40, device_);
    EXPECT_EQ(D3DXVECTOR3(0, 0, -100), camera.Eye());
    EXPECT_EQ(D3DXVECTOR3(5, 5, 5), listener_);  // the listener stays where it was
}

TEST_F(CameraTest, PickRayThroughTheCentreFollowsTheViewAxis) {
    Camera camera(nullptr, nullptr);
    camera.SetProjection(0.7853982f, 1.3333334f, 10.0f, 5000.0f, device_);
    camera.Update(0, device_);
    D3DXVECTOR3 dir, point;
    // The ray through the screen centre starts on the near plane at z = -100 + 10 = -90, along +Z
    // with a length equal to the near distance of 10.
    ASSERT_EQ(S_OK, camera.PickRay(400, 300, &dir, &point));
    EXPECT_NEAR(0.0f, dir.x, 1e-4);
    EXPECT_NEAR(0.0f, dir.y, 1e-4);
    EXPECT_NEAR(10.0f, dir.z, 1e-4);
    EXPECT_NEAR(-90.0f, point.z, 1e-4);
    ASSERT_EQ(S_OK, camera.PickRay(0, 0, &dir, nullptr));
    // Screen y grows downward, so the top-left corner gives a ray to the left and up.
    EXPECT_LT(dir.x, 0.0f);
    EXPECT_GT(dir.y, 0.0f);
    // A null point is accepted, but a null direction gives E_FAIL.
    EXPECT_EQ(E_FAIL, camera.PickRay(0, 0, nullptr, nullptr));
}

TEST_F(CameraTest, VisibilityAgainstTheFrustum) {
    Camera camera(nullptr, nullptr);
    camera.SetProjection(0.7853982f, 1.3333334f, 10.0f, 5000.0f, device_);
    camera.Update(0, device_);
    const struct {
        const char* what;
        float x, y, z;
        int visible;
    } points[] = {{"origin", 0, 0, 0, 1},      {"behind the eye", 0, 0, -200, 0},
                  {"too near", 0, 0, -95, 0},  {"beyond far", 0, 0, 5000, 0},
                  {"far left", -500, 0, 0, 0}, {"above", 0, 300, 0, 0}};
    // The near plane lies at z = -90 and the far plane at 4900. At the origin, 100 units from the
    // eye, the half height is 100 * tan(pi / 8) = 41.4 and the half width is 55.2, so x = -500 and
    // y = 300 fall outside.
    for (const auto& p : points) EXPECT_EQ(p.visible, camera.IsPointVisible(p.x, p.y, p.z, 0)) << p.what;
    // A radius of 500 around x = -500 reaches the frustum, but a radius of 10 does not.
    EXPECT_EQ(1, camera.IsSphereVisible(-500, 0, 0, 500, 0));
    EXPECT_EQ(0, camera.IsSphereVisible(-500, 0, 0, 10, 0));
    // A box straddling the left side plane is visible; one wholly outside it is not.
    auto box = [](float x0, float x1, D3DXVECTOR3 out[8]) {
        for (int i = 0; i < 8; ++i)
            out[i] = D3DXVECTOR3(i & 1 ? x1 : x0, i & 2 ? 10.0f : -10.0f, i & 4 ? 10.0f : -10.0f);
    };
    D3DXVECTOR3 corners[8];
    box(-200, 0, corners);
    EXPECT_EQ(1, camera.IsBoxVisible(corners, 0));
    box(-400, -300, corners);
    EXPECT_EQ(0, camera.IsBoxVisible(corners, 0));
    // With the world flag the device's world transform moves the point first.
    D3DXMATRIX shift;
    // The shift moves the origin to z = 10000, beyond the far plane, when the last argument
    // applies the world transform.
    D3DXMatrixTranslation(&shift, 0, 0, 10000);
    device_->SetTransform(D3DTS_WORLD, &shift);
    EXPECT_EQ(1, camera.IsPointVisible(0, 0, 0, 0));
    EXPECT_EQ(0, camera.IsPointVisible(0, 0, 0, 1));
}

}  // namespace
