/*
 * These tests check the D3DX-style math helpers against known values: a left-handed perspective,
 * the elementary transforms, transforms that keep w or divide by it, row-vector multiply with
 * aliased outputs, inverse with a singular case, look-at, and the vector helpers. Each matrix case
 * is compared entry by entry through ExpectMatrixNear, and each vector case by its x, y, z and w.
 */
#include "platform/d3dmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Compares all 16 entries and names the failing one as what [row][column].
void ExpectMatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance, const char* what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << what << " [" << r << "][" << c << "]";
}

TEST(D3dMath, PerspectiveMatchesTheCameraValues) {
    D3DXMATRIX p;
    // With fov pi/4, aspect 4/3, near 10 and far 5000: _22 = cot(pi/8) = 2.4142134 and _11 = _22 /
    // (4/3) = 1.81066. _33 = 5000 / 4990 = 1.002004 and _43 = -10 x 5000 / 4990 = -10.02004.
    EXPECT_EQ(D3DXMatrixPerspectiveFovLH(&p, std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 10.0f, 5000.0f), &p);
    EXPECT_NEAR(p._11, 1.8106600f, 1e-6f);
    EXPECT_NEAR(p._22, 2.4142134f, 1e-6f);
    EXPECT_NEAR(p._33, 1.0020040f, 1e-6f);
    EXPECT_NEAR(p._43, -10.020040f, 1e-5f);
    EXPECT_EQ(p._34, 1.0f);
    EXPECT_EQ(p._44, 0.0f);
    EXPECT_EQ(p._12, 0.0f);
    EXPECT_EQ(p.m[2][3], p._34);  // the two views of the same storage
}

TEST(D3dMath, ElementaryMatricesMoveAPoint) {
    struct Case {
        const char* name;
        D3DXMATRIX m;
        D3DXVECTOR3 in, out;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    D3DXMATRIX t, s, rx, ry, rz, id;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    D3DXMatrixScaling(&s, 2, 3, 4);
    D3DXMatrixRotationX(&rx, quarter);
    D3DXMatrixRotationY(&ry, quarter);
    D3DXMatrixRotationZ(&rz, quarter);
    D3DXMatrixIdentity(&id);
    // Each point is transformed with w = 1, so a translation adds its offsets: (1, 1, 1) moves to
    // (2, 3, 4).
    const Case cases[] = {
        {"identity", id, {1, 2, 3}, {1, 2, 3}},
        {"translation", t, {1, 1, 1}, {2, 3, 4}},
        {"scaling", s, {1, 1, 1}, {2, 3, 4}},
        // Left-handed rotations, looking down the axis towards the origin: clockwise.
        {"rotation x", rx, {0, 1, 0}, {0, 0, 1}},
        {"rotation y", ry, {0, 0, 1}, {1, 0, 0}},
        {"rotation z", rz, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        D3DXVECTOR4 v4;
        EXPECT_EQ(D3DXVec3Transform(&v4, &c.in, &c.m), &v4);
        EXPECT_NEAR(v4.x, c.out.x, 1e-6f) << c.name;
        EXPECT_NEAR(v4.y, c.out.y, 1e-6f) << c.name;
        EXPECT_NEAR(v4.z, c.out.z, 1e-6f) << c.name;
        EXPECT_NEAR(v4.w, 1.0f, 1e-6f) << c.name;
    }
}

TEST(D3dMath, TransformKeepsWAndCoordDividesByIt) {
    D3DXMATRIX p;
    // fov pi/2 with aspect 1 scales x and y by 1, and near 1 with far 101 gives _33 = 1.01 and _43
    // = -1.01. So w takes z = 10, and dividing by it gives x 0.2 and y 0.4.
    D3DXMatrixPerspectiveFovLH(&p, std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 101.0f);
    D3DXVECTOR3 v(2, 4, 10);
    D3DXVECTOR4 v4;
    D3DXVec3Transform(&v4, &v, &p);
    EXPECT_FLOAT_EQ(v4.w, 10.0f);
    EXPECT_NEAR(v4.x, 2.0f, 1e-5f);
    D3DXVECTOR3 c;
    D3DXVec3TransformCoord(&c, &v, &p);
    EXPECT_NEAR(c.x, 0.2f, 1e-6f);
    EXPECT_NEAR(c.y, 0.4f, 1e-6f);
    EXPECT_NEAR(c.z, (10.0f * 1.01f - 1.01f) / 10.0f, 1e-6f);
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 5, 5, 5);
    // TransformNormal leaves out the translation row, so a pure translation leaves v unchanged.
    D3DXVec3TransformNormal(&c, &v, &t);
    EXPECT_EQ(c, v);
}

TEST(D3dMath, MultiplyIsRowVectorOrderAndMayAlias) {
    D3DXMATRIX s, t;
    D3DXMatrixScaling(&s, 2, 2, 2);
    D3DXMatrixTranslation(&t, 1, 0, 0);
    D3DXMATRIX st;
    D3DXMatrixMultiply(&st, &s, &t);  // scale first, then move
    D3DXVECTOR3 one(1, 1, 1), out;
    // Row vectors apply s then t: (1, 1, 1) scales to (2, 2, 2) and moves to (3, 2, 2).
    D3DXVec3TransformCoord(&out, &one, &st);
    EXPECT_EQ(out, D3DXVECTOR3(3, 2, 2));
    D3DXMATRIX alias = s;
    D3DXMatrixMultiply(&alias, &alias, &t);
    EXPECT_EQ(alias, st);
    alias = t;
    D3DXMatrixMultiply(&alias, &s, &alias);
    EXPECT_EQ(alias, st);
    EXPECT_EQ(s * t, st);
}

TEST(D3dMath, InverseUndoesAndRefusesSingular) {
    D3DXMATRIX a, b, c, m;
    D3DXMatrixRotationY(&a, 0.7f);
    D3DXMatrixTranslation(&b, 3, -4, 12);
    D3DXMatrixScaling(&c, 2, 0.5f, 3);
    m = a * b * c;
    // Setting _14 makes w depend on x, so the inverse must handle more than an affine matrix.
    m._14 = 0.25f;  // a projective part as well
    D3DXMATRIX inv, id, product;
    float det = 0;
    ASSERT_EQ(D3DXMatrixInverse(&inv, &det, &m), &inv);
    EXPECT_TRUE(std::isfinite(det));
    EXPECT_NE(det, 0.0f);
    D3DXMatrixIdentity(&id);
    ExpectMatrixNear(m * inv, id, 1e-5f, "m * inverse");
    ExpectMatrixNear(inv * m, id, 1e-5f, "inverse * m");

    D3DXMATRIX singular;
    D3DXMatrixScaling(&singular, 1, 0, 1);
    D3DXMATRIX untouched = id;
    // A zero y scale has determinant 0. The call gives null, reports det 0, leaves the output as
    // it was, and accepts a null det pointer.
    EXPECT_EQ(D3DXMatrixInverse(&untouched, &det, &singular), nullptr);
    EXPECT_EQ(det, 0.0f);
    EXPECT_EQ(untouched, id);
    EXPECT_EQ(D3DXMatrixInverse(&untouched, nullptr, &singular), nullptr);
}

TEST(D3dMath, LookAtPutsTheTargetOnThePositiveZAxis) {
    struct Case {
        D3DXVECTOR3 eye, at, up;
    };
    const Case cases[] = {{{0, 0, -10}, {0, 0, 0}, {0, 1, 0}},
                          {{400, 600, -400}, {400, 0, 300}, {0, 1, 0}},
                          {{-5, 3, 2}, {7, -1, 4}, {0, 0, 1}}};
    for (const Case& c : cases) {
        D3DXMATRIX view;
        EXPECT_EQ(D3DXMatrixLookAtLH(&view, &c.eye, &c.at, &c.up), &view);
        D3DXVECTOR3 eyeInView, atInView;
        D3DXVec3TransformCoord(&eyeInView, &c.eye, &view);
        D3DXVec3TransformCoord(&atInView, &c.at, &view);
        D3DXVECTOR3 diff = c.at - c.eye;
        // The eye must map to the view origin, and the target to +z at the eye-to-target distance.
        EXPECT_NEAR(D3DXVec3Length(&eyeInView), 0.0f, 1e-3f);
        EXPECT_NEAR(atInView.x, 0.0f, 1e-3f);
        EXPECT_NEAR(atInView.y, 0.0f, 1e-3f);
        EXPECT_NEAR(atInView.z, D3DXVec3Length(&diff), 1e-3f);
        EXPECT_NEAR(view._44, 1.0f, 0.0f);
    }
    // The classic view: x right, y up, looking along +z.
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &cases[0].eye, &cases[0].at, &cases[0].up);
    // An eye at z = -10 looking at the origin gives the identity rotation with z moved by +10.
    D3DXMATRIX expected(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1);
    ExpectMatrixNear(view, expected, 1e-6f, "look at");
}

TEST(D3dMath, VectorHelpers) {
    D3DXVECTOR3 a(1, 2, 3), b(4, 5, 6), out;
    // The dot product is 4 + 10 + 18 = 32, and the cross product is (2*6 - 3*5, 3*4 - 1*6, 1*5 -
    // 2*4) = (-3, 6, -3).
    EXPECT_EQ(D3DXVec3Dot(&a, &b), 32.0f);
    EXPECT_EQ(*D3DXVec3Cross(&out, &a, &b), D3DXVECTOR3(-3, 6, -3));
    D3DXVec3Cross(&a, &a, &b);  // aliasing
    EXPECT_EQ(a, D3DXVECTOR3(-3, 6, -3));
    D3DXVECTOR3 v(0, 3, 4);
    EXPECT_EQ(D3DXVec3Length(&v), 5.0f);
    D3DXVec3Normalize(&out, &v);
    EXPECT_NEAR(out.z, 0.8f, 1e-7f);
    D3DXVECTOR3 zero;
    // Normalizing the zero vector gives zero rather than dividing by its zero length.
    EXPECT_EQ(*D3DXVec3Normalize(&out, &zero), D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(*D3DXVec3Add(&out, &v, &b), D3DXVECTOR3(4, 8, 10));
    EXPECT_EQ(*D3DXVec3Subtract(&out, &v, &b), D3DXVECTOR3(-4, -2, -2));
    EXPECT_EQ(*D3DXVec3Scale(&out, &v, 2), D3DXVECTOR3(0, 6, 8));
    D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), t;
    D3DXMatrixTranspose(&t, &m);
    // The transpose swaps indices: t._12 is m._21 = 5, and t(3, 0) is m._14 = 4.
    EXPECT_EQ(t._12, 5.0f);
    EXPECT_EQ(t(3, 0), 4.0f);
}

}  // namespace
