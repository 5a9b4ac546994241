/*
 * Checks sphere sweeps and segment hits against frame trees of unit cubes. RayIntersect takes the
 * target first and the start second. It rewrites the target so that a sphere of the given radius,
 * moving from the start, stops at the box grown by that radius. When an accumulator is passed, it
 * also collects the corrections. RayHit reports where along a segment a frame is first hit. The
 * last test checks per-key radii from ComputeBounds and bounds given by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/frame.h"
#include "scene3d/scene_test_fixture.h"

namespace {

// Unit cubes (-0.5 .. 0.5) placed by translation, as frames with bounds computed.
class FrameCollisionTest : public SceneTest {
protected:
    // The caller owns the returned frame, through a unique_ptr or by adding it as a child.
    // ComputeBounds is run so that collision can use the cube's bounds.
    Frame* Cube(const char* name, float x) {
        auto* f = new Frame(name);
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, x, 0, 0);
        f->Matrices().Add(m);
        f->Meshes().Add(UnitCubeMesh().release());
        f->ComputeBounds();
        return f;
    }
    D3DXMATRIX identity_ = SceneIdentityMatrix();
};

void ExpectNear(const D3DXVECTOR3& expected, const D3DXVECTOR3& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4) << what;
}

// result is RayIntersect's return: 1 when it changed the target and 0 when it left it alone.
struct SweepCase {
    const char* name;
    D3DXVECTOR3 start, target;
    int result;
    D3DXVECTOR3 newTarget;
};

class SphereSweeps : public FrameCollisionTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SphereSweeps, CorrectsTheTarget) {
    const SweepCase& c = GetParam();
    std::unique_ptr<Frame> cube(Cube("cube", 0));
    D3DXVECTOR3 s = c.start, t = c.target;
    // Copies are passed because RayIntersect writes through its pointer arguments.
    EXPECT_EQ(c.result, cube->RayIntersect(&t, &s, 0.5f, &identity_, 0.0f, nullptr)) << c.name;
    ExpectNear(c.newTarget, t, c.name);
}

const SweepCase kSweeps[] = {
    // Inflated by 0.5 the box spans -1 .. 1. Crossing +X at s = 0.5: slides to the halfway point's
    // projection.
    {"hits the +X face", {3, 0.2f, 0}, {-1, 0.2f, 0}, 1, {1, 0.2f, 0}},
    {"parallel to a face", {3, 2, 0}, {-3, 2, 0}, 0, {-3, 2, 0}},
    {"ends on the face", {3, 0.2f, 0}, {1, 0.2f, 0}, 1, {1, 0.2f, 0}},
    {"leaves the box", {0, 0.2f, 0}, {3, 0.2f, 0}, 0, {3, 0.2f, 0}},
    {"stands inside, pushed sideways", {0.5f, 0.3f, 0}, {0.5f, 0.3f, 0}, 1, {1, 0.3f, 0}},
    {"stands above the centre, pushed up", {0, 0.5f, 0}, {0, 0.5f, 0}, 1, {0, 1, 0}},
    {"stands at the centre", {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}},
    {"moves inside, pushed back", {0.5f, 0, 0}, {0.2f, 0, 0}, 1, {1, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cube, SphereSweeps, ::testing::ValuesIn(kSweeps));

TEST_F(FrameCollisionTest, GlancingMotionSlidesAlongTheFace) {
    std::unique_ptr<Frame> cube(Cube("cube", 0));
    D3DXVECTOR3 s(3, 0, 0), t(-1, 0, 1);
    ASSERT_EQ(1, cube->RayIntersect(&t, &s, 0.5f, &identity_, 0.0f, nullptr));
    // Contact at (1, 0, 0.5); halfway to the old target (0, 0, 0.75), projected onto x = 1.
    ExpectNear(D3DXVECTOR3(1, 0, 0.75f), t, "slide");
}

// Box b at x = 0.25 spans -0.75 .. 1.25 once grown by the radius, so it overlaps box a.
TEST_F(FrameCollisionTest, AccumulatorCollectsEveryBoxInTheTree) {
    Frame root("root");
    root.AddChild(Cube("a", 0));
    root.AddChild(Cube("b", 0.25f));
    D3DXVECTOR3 s(3, 0.2f, 0), t(-1, 0.2f, 0);
    // Without an accumulator the target ends at x = 1, where box a puts it, even though that point
    // still lies inside box b's grown span.
    ASSERT_EQ(1, root.RayIntersect(&t, &s, 0.5f, &identity_, 0.0f, nullptr));
    ExpectNear(D3DXVECTOR3(1, 0.2f, 0), t, "first box only");
    s = D3DXVECTOR3(3, 0.2f, 0), t = D3DXVECTOR3(-1, 0.2f, 0);
    D3DXVECTOR3 push(0, 0, 0);
    // With an accumulator, push.x equals the whole distance the target moved from its original -1,
    // and the target ends past x = 1.
    ASSERT_EQ(1, root.RayIntersect(&t, &s, 0.5f, &identity_, 0.0f, &push));
    // The first box stops the sphere at x = 1; the second (reaching to 1.25) is then entered from outside.
    EXPECT_NEAR(t.x - (-1.0f), push.x, 1e-4);
    EXPECT_GT(t.x, 1.0f);
    // A null target gives 0.
    EXPECT_EQ(0, root.RayIntersect(nullptr, &s, 0.5f, &identity_, 0.0f, nullptr));
}

// The root has no mesh of its own, but its translation of 10 still reaches the child. The grown
// cube spans 9 .. 11, so the sweep from 13 to 9 crosses x = 11 at s = 0.5. The halfway point 11
// then projects onto that face.
TEST_F(FrameCollisionTest, FramesWithoutMeshesStillAskTheirChildren) {
    Frame root("root");
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, 10, 0, 0);
    root.Matrices().Add(shift);
    root.AddChild(Cube("a", 0));
    D3DXVECTOR3 s(13, 0.2f, 0), t(9, 0.2f, 0);
    ASSERT_EQ(1, root.RayIntersect(&t, &s, 0.5f, &identity_, 0.0f, nullptr));
    ExpectNear(D3DXVECTOR3(11, 0.2f, 0), t, "shifted child");
}

// The segment runs from b at x = 0 towards a at x = 8, end first as in RayIntersect. The cube
// spans 4.5 .. 5.5 with no radius, so the first hit at x = 4.5 lies at 4.5 / 8 of the way.
TEST_F(FrameCollisionTest, SegmentHitsInTreeOrder) {
    Frame root("root");
    root.AddChild(Cube("a", 5));
    D3DXVECTOR3 a(8, 0.1f, 0.2f), b(0, 0.1f, 0.2f);
    float f = -1;
    ASSERT_EQ(1, root.RayHit(&a, &b, &identity_, 0.0f, &f));
    EXPECT_FLOAT_EQ(4.5f / 8.0f, f);
    // From b, this segment runs along y and stays well clear of the cube at x = 5.
    D3DXVECTOR3 far(0, 5, 0);
    EXPECT_EQ(0, root.RayHit(&far, &b, &identity_, 0.0f, &f));
    D3DXMATRIX flat;  // no inverse: that frame has no hit of its own
    D3DXMatrixScaling(&flat, 0, 0, 0);
    EXPECT_EQ(0, root.RayHit(&a, &b, &flat, 0.0f, &f));
}

// The radius reaches the farthest cube corner as seen from the root. Key 0 gives corner (3.5, 0.5,
// 0.5); key 1's translation by 4 in y gives corner (3.5, 4.5, 0.5).
TEST_F(FrameCollisionTest, BoundsPerKeyAndGivenBounds) {
    Frame root("root");
    root.AddChild(Cube("a", 3));
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 0, 4, 0);
    root.Matrices().Add(SceneIdentityMatrix());
    root.Matrices().Add(m);
    root.ComputeBounds();
    float r0 = std::sqrt(3.5f * 3.5f + 0.5f);
    EXPECT_NEAR(r0, root.GetKeyRadius(0), 1e-4);
    EXPECT_NEAR(std::sqrt(3.5f * 3.5f + 4.5f * 4.5f + 0.25f), root.GetKeyRadius(1), 1e-4);
    // Time 1.0 selects the last key.
    EXPECT_NEAR(root.GetKeyRadius(1), root.GetKeyRadiusAtTime(1.0f), 1e-6);
    // The root has no mesh, so its own mesh radius is 0.
    EXPECT_EQ(0.0f, root.GetKeyMeshRadius(0));
    EXPECT_NEAR(r0, root.GetMinRadius(), 1e-4);
    Frame given("given");
    given.AddKeyBounds(1, 2, 3, 4);
    given.AddChild(Cube("c", 0));
    // The given bounds stay in place of the child cube's, whose radius would be about 0.866.
    given.ComputeBounds();
    EXPECT_EQ(1.0f, given.GetKeyRadius(0));
    EXPECT_EQ(3.0f, given.GetRadiusAtTime(0.0f, &identity_));
    EXPECT_EQ(3.0f, given.GetMaxRadius());
    // A frame with no keys has radius 0.
    EXPECT_EQ(0.0f, Frame("empty").GetKeyRadiusAtTime(0.5f));
}

}  // namespace
