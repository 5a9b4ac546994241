/*
 * Checks mesh sequences and path meshes. A sequence picks a mesh by clamped index or by time. When
 * a mesh is added, every mesh is given the most common draw mode. Unlit is settled by majority,
 * and material colours are baked across the keys. Path meshes work out their length and a point at
 * a fraction of it. A path frame reads these per key, and its path draws as a line strip.
 */
#include "scene3d/mesh_sequence.h"

#include <gtest/gtest.h>

#include "scene3d/path_frame.h"
#include "scene3d/path_mesh.h"
#include "scene3d/scene_test_fixture.h"

namespace {

class MeshSequenceTest : public SceneTest {
protected:
    Mesh* MeshIn(int32_t mode, int32_t unlit = 0) {
        auto* m = new Mesh(nullptr);
        m->SetDrawMode(mode);
        m->SetUnlit(unlit);
        return m;
    }
};

// An empty sequence has no key and cannot draw. Over four meshes, time 1.0 picks the last, times
// below 0.25 pick the first, and an index is clamped to 0 .. 3.
TEST_F(MeshSequenceTest, SelectsByIndexAndTime) {
    MeshSequence seq;
    EXPECT_EQ(nullptr, seq.GetKey(0));
    EXPECT_EQ(E_FAIL, seq.DrawKey(0, 0, &recorder_));
    EXPECT_EQ(-1, seq.Add(nullptr));
    Mesh* m[4];
    for (Mesh*& mesh : m) seq.Add(mesh = MeshIn(2));
    EXPECT_EQ(m[3], seq.GetKeyAtTime(1.0f));
    EXPECT_EQ(m[0], seq.GetKeyAtTime(-0.5f));
    EXPECT_EQ(m[0], seq.GetKeyAtTime(0.2499f));
    EXPECT_EQ(m[3], seq.GetKey(7));
    EXPECT_EQ(m[0], seq.GetKey(-1));
    seq.Clear();
    EXPECT_EQ(0, seq.GetCount());
    EXPECT_EQ(E_FAIL, seq.DrawKey(0, 0, &recorder_));
}

// Adding a mesh sets every mesh's draw mode to the most common one: with 2, 2, 0, even key 2 reads
// 2. The tie between 2 and 1 gives 2. ChooseUnlit gives each mesh the majority value, and a tie of
// two unlit out of four goes to lit.
TEST_F(MeshSequenceTest, DrawModeAndUnlitFollowTheMajority) {
    MeshSequence seq;
    seq.Add(MeshIn(2));
    seq.Add(MeshIn(2));
    seq.Add(MeshIn(0));
    EXPECT_EQ(2, seq.GetKey(2)->GetDrawMode());
    MeshSequence tie;
    tie.Add(MeshIn(2));
    tie.Add(MeshIn(1));
    EXPECT_EQ(2, tie.GetKey(1)->GetDrawMode());
    MeshSequence lit;
    for (int i = 0; i < 4; ++i) lit.Add(MeshIn(2));
    lit.GetKey(0)->SetUnlit(1);
    lit.GetKey(1)->SetUnlit(1);
    EXPECT_EQ(0, lit.ChooseUnlit());  // a tie goes to lit
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, lit.GetKey(i)->IsUnlit());
    for (int i = 0; i < 3; ++i) lit.GetKey(i)->SetUnlit(1);
    EXPECT_EQ(1, lit.ChooseUnlit());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, lit.GetKey(i)->IsUnlit());
}

// Mesh i takes material key i's diffuse colour, and red 0.5 gives 0x7F. Over four meshes, mesh 0
// still takes key 0 and mesh 3 takes the last key.
TEST_F(MeshSequenceTest, MaterialColoursAreBakedAcrossTheKeys) {
    Material& material = *materials_.GetMaterial(materials_.Add(nullptr));
    for (float red : {0.0f, 0.5f, 1.0f}) {
        auto* key = new D3DMATERIAL8;
        key->Diffuse = {red, 0, 0, 1};
        material.AddKey(key);
    }
    MeshSequence seq;
    for (int i = 0; i < 3; ++i) seq.Add(MeshIn(2));
    seq.SetMaterial(0);
    EXPECT_EQ(0xFF000000u, seq.GetKey(0)->GetDiffuseColor());
    EXPECT_EQ(0xFF7F0000u, seq.GetKey(1)->GetDiffuseColor());
    EXPECT_EQ(0xFFFF0000u, seq.GetKey(2)->GetDiffuseColor());
    seq.GetKey(0)->SetDiffuseColor(1);
    seq.SetMaterial(0);  // the same index again changes nothing
    EXPECT_EQ(1u, seq.GetKey(0)->GetDiffuseColor());
    seq.Add(MeshIn(2));  // adding bakes again, now over four keys
    EXPECT_EQ(0xFF000000u, seq.GetKey(0)->GetDiffuseColor());
    EXPECT_EQ(0xFFFF0000u, seq.GetKey(3)->GetDiffuseColor());
}

struct PathCase {
    float s;
    D3DXVECTOR3 point;
};

// The path runs (0, 0, 0) → (3, 0, 0) → (3, 4, 0), with length 3 + 4 = 7. s = 0.5 is 3.5 along,
// which is 0.5 past the corner; s = 3/7 lands on the corner. Fractions outside 0 .. 1 clamp to the
// ends.
const PathCase kPathCases[] = {
    {.s = 0.5f, .point = {3, 0.5f, 0}}, {.s = 1.0f, .point = {3, 4, 0}},
    {.s = 0.0f, .point = {0, 0, 0}},    {.s = -1.0f, .point = {0, 0, 0}},
    {.s = 2.0f, .point = {3, 4, 0}},    {.s = 3.0f / 7.0f, .point = {3, 0, 0}},
};

class PathPoints : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPoints, PointAtFraction) {
    PathMesh path(nullptr);
    path.positions = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    EXPECT_FLOAT_EQ(7.0f, path.GetLength());
    D3DXVECTOR3 p;
    path.GetPoint(&p, GetParam().s);
    EXPECT_NEAR(GetParam().point.x, p.x, 1e-5);
    EXPECT_NEAR(GetParam().point.y, p.y, 1e-5);
    EXPECT_NEAR(GetParam().point.z, p.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Path, PathPoints, ::testing::ValuesIn(kPathCases));

// 1000 points spaced 0.1 apart give a length of 99.9. At 0.999999 the point lies at about 99.8999,
// next to the last one.
TEST(PathMesh, RoundingPastTheLastSegmentGivesTheLastPoint) {
    PathMesh path(nullptr);
    for (int i = 0; i < 1000; ++i) path.positions.emplace_back(0.1f * static_cast<float>(i), 0.3f, 0.0f);
    D3DXVECTOR3 p;
    path.GetPoint(&p, 0.999999f);
    EXPECT_NEAR(99.9f, p.x, 0.01f);
    EXPECT_FLOAT_EQ(0.3f, p.y);
    // The length is kept: points added later lie past it, and the end is still reached.
    path.positions.emplace_back(500.0f, 0.3f, 0.0f);
    path.GetPoint(&p, 0.999999f);
    EXPECT_NEAR(99.9f, p.x, 0.01f);
}

// With a single point, the output is set to the origin and the length is 0. A path mesh keeps draw
// mode 0 even when asked for 2.
TEST(PathMesh, ShortPathsAndDrawMode) {
    PathMesh path(nullptr);
    D3DXVECTOR3 p(9, 9, 9);
    path.positions = {{1, 1, 1}};
    path.GetPoint(&p, 0.5f);
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), p);
    EXPECT_EQ(0.0f, path.GetLength());
    path.SetDrawMode(2);
    EXPECT_EQ(0, path.GetDrawMode());
    // The zero-length first segment adds nothing, so the length is 2 and s = 0.5 gives (1, 0, 0).
    PathMesh repeated(nullptr);
    repeated.positions = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    repeated.GetPoint(&p, 0.5f);
    EXPECT_EQ(D3DXVECTOR3(1, 0, 0), p);
}

// The path length 2.9 comes back as an unsigned 2. A frame whose mesh is not a path gives 0. Two
// points draw as a line strip of one primitive.
TEST_F(MeshSequenceTest, PathFrameLengthsAndLineStrip) {
    PathFrame frame("path");
    auto* path = new PathMesh(nullptr);
    path->positions = {{0, 0, 0}, {2.9f, 0, 0}};
    frame.Meshes().Add(path);
    EXPECT_EQ(2u, frame.GetLengthKey(0));
    EXPECT_EQ(2u, frame.GetLengthAtTime(0.7f));
    D3DXVECTOR3 p;
    frame.GetPointKey(&p, 0, 1.0f);
    EXPECT_FLOAT_EQ(2.9f, p.x);
    PathFrame plain("plain");
    plain.Meshes().Add(new Mesh(nullptr));
    EXPECT_EQ(0u, plain.GetLengthKey(0));
    frame.InitDeviceObjects();
    ASSERT_EQ(S_OK, path->Draw(0, &recorder_));
    ASSERT_EQ(1u, recorder_.draws.size());
    EXPECT_EQ(D3DPT_LINESTRIP, recorder_.draws[0].type);
    EXPECT_EQ(1u, recorder_.draws[0].primitiveCount);
}

}  // namespace
