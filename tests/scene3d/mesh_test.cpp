/*
 * Exercises Mesh against the SceneTest fixture, whose recorder_ stands in for the device and keeps
 * a copy of every draw, including the bound vertex bytes and index list. Most tests build the cube
 * through the Cube helper, call InitDeviceObjects so the mesh gets its buffer slots, then call
 * Draw and inspect the recorded draw. Draw before InitDeviceObjects records nothing. Changing the
 * draw mode releases the vertex buffer, so the next Draw rebuilds it in the new layout. Other
 * tests feed hand-made arrays to check bounds, intersection and CompleteArrays.
 */
#include "scene3d/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/scene_test_fixture.h"

namespace {

class MeshTest : public SceneTest {
protected:
    // Returns a cube with its draw mode set and its box already computed, so the box and radius
    // tests need no draw.
    std::unique_ptr<Mesh> Cube(int32_t mode) {
        auto mesh = UnitCubeMesh();
        mesh->SetDrawMode(mode);
        mesh->ComputeBox();
        return mesh;
    }
};

// One expected draw per mode. vertexBytes is the size of the bound vertex buffer, at 32 bytes per
// lit vertex, which matches the eight floats per vertex that the out-of-range test reads.
struct DrawCase {
    int32_t mode;
    D3DPRIMITIVETYPE type;
    bool indexed;
    UINT primitives;
    size_t indices;
    UINT vertexBytes;
};

class CubeDrawModes : public MeshTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CubeDrawModes, DrawsTheCube) {
    const DrawCase& c = GetParam();
    auto mesh = Cube(c.mode);
    mesh->InitDeviceObjects();
    ASSERT_EQ(S_OK, mesh->Draw(0, &recorder_));
    ASSERT_EQ(1u, recorder_.draws.size());
    const RecordedDraw& d = recorder_.draws[0];
    EXPECT_EQ(c.type, d.type);
    EXPECT_EQ(c.indexed, d.indexed);
    EXPECT_EQ(c.primitives, d.primitiveCount);
    EXPECT_EQ(c.indices, d.indices.size());
    EXPECT_EQ(c.vertexBytes, d.vertices.size());
    // Every lit mode uses this same vertex format value; the unlit test expects a different one.
    EXPECT_EQ(0x112u, d.fvf);
    if (c.indexed) {
        // Indexed modes draw from the cube's 8 shared vertices.
        EXPECT_EQ(8u, d.vertexCount);
    }
    if (c.mode == 0) {  // the edges a-b, b-c, c-a of the first triangle (0, 2, 6)
        EXPECT_EQ((std::vector<uint32_t>{0, 2, 2, 6, 6, 0}),
                  std::vector<uint32_t>(d.indices.begin(), d.indices.begin() + 6));
    }
    // In mode 2 the index buffer is the corner list unchanged: 36 entries for 12 triangles.
    if (c.mode == 2) {
        EXPECT_EQ(std::vector<uint32_t>(mesh->corners.begin(), mesh->corners.end()), d.indices);
    }
}

// Mode 0 draws three edges per triangle, so 12 triangles give 36 lines and 72 indices over the 8
// vertices. Mode 1 expands each of the 36 corners into its own vertex (36 × 32 bytes) and uses no
// index buffer. Mode 2 indexes the 8 vertices with the 36 corners.
constexpr DrawCase kDrawCases[] = {
    {.mode = 0,
     .type = D3DPT_LINELIST,
     .indexed = true,
     .primitives = 36,
     .indices = 72,
     .vertexBytes = 8 * 32},
    {.mode = 1,
     .type = D3DPT_TRIANGLELIST,
     .indexed = false,
     .primitives = 12,
     .indices = 0,
     .vertexBytes = 36 * 32},
    {.mode = 2,
     .type = D3DPT_TRIANGLELIST,
     .indexed = true,
     .primitives = 12,
     .indices = 36,
     .vertexBytes = 8 * 32},
};
INSTANTIATE_TEST_SUITE_P(Modes, CubeDrawModes, ::testing::ValuesIn(kDrawCases));

TEST_F(MeshTest, TriangleListModeHasNoIndexBuffer) {
    auto mesh = Cube(1);
    mesh->InitDeviceObjects();
    // Mode 1 never takes an index buffer slot (-1) but still gets a vertex buffer slot.
    EXPECT_EQ(-1, mesh->GetIndexBufferSlot());
    EXPECT_GE(mesh->GetVertexBufferSlot(), 0);
}

TEST_F(MeshTest, ChangingTheDrawModeRebuildsOnTheNextDraw) {
    auto mesh = Cube(2);
    mesh->InitDeviceObjects();
    mesh->Draw(0, &recorder_);
    // SetDrawMode releases the vertex buffer at once. The next Draw makes it again for mode 1, so
    // the second draw is unindexed with 36 vertices of 32 bytes.
    mesh->SetDrawMode(1);
    EXPECT_FALSE(vertexBuffers_.Get(mesh->GetVertexBufferSlot())->IsCreated());
    mesh->Draw(0, &recorder_);
    ASSERT_EQ(2u, recorder_.draws.size());
    EXPECT_FALSE(recorder_.draws[1].indexed);
    EXPECT_EQ(36u * 32, recorder_.draws[1].vertices.size());
}

TEST_F(MeshTest, UnlitMeshesDrawColoursWithLightingOff) {
    auto mesh = Cube(2);
    mesh->SetUnlit(1);
    mesh->SetDiffuseColor(0xFF102030);
    // Lighting is on before the draw. The mesh turns it off for its own draw only, so the recorded
    // draw shows 0 while the state afterwards is back to 1.
    recorder_.states[D3DRS_LIGHTING] = 1;
    mesh->Draw(0, &recorder_);
    ASSERT_EQ(0u, recorder_.draws.size());  // no buffer slot yet: nothing to draw
    mesh->InitDeviceObjects();
    mesh->Draw(0, &recorder_);
    ASSERT_EQ(1u, recorder_.draws.size());
    EXPECT_EQ(0x142u, recorder_.draws[0].fvf);
    EXPECT_EQ(0u, recorder_.draws[0].lighting);
    EXPECT_EQ(1u, recorder_.states[D3DRS_LIGHTING]);
    uint32_t colour;
    // Unlit vertices hold the colour at byte 12, right after the three position floats.
    std::memcpy(&colour, recorder_.draws[0].vertices.data() + 12, 4);
    EXPECT_EQ(0xFF102030u, colour);
}

// Each call returns a new colour (0xFF000001, then 0xFF000002, and so on), so two vertices share a
// colour only if one call served both.
uint32_t g_colourCalls = 0;
uint32_t NextColour() {
    return 0xFF000000u + ++g_colourCalls;
}

TEST_F(MeshTest, OnePositionGetsOneCallbackColour) {
    Mesh mesh(NextColour);
    // Positions 0 and 5 are equal, so the six positions hold five distinct points.
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}};
    mesh.corners = {0, 1, 2};
    mesh.SetUnlit(1);
    // Reset just before InitDeviceObjects so the count covers only the calls made by init and
    // draw.
    g_colourCalls = 0;
    mesh.InitDeviceObjects();
    mesh.Draw(0, &recorder_);
    ASSERT_EQ(1u, recorder_.draws.size());
    // Five calls for five distinct points, because the repeated point reuses the first colour.
    // Unlit vertices are 24 bytes, so the sixth vertex begins at byte 120.
    EXPECT_EQ(5u, g_colourCalls);
    uint32_t first, sixth;
    std::memcpy(&first, recorder_.draws[0].vertices.data() + 12, 4);
    std::memcpy(&sixth, recorder_.draws[0].vertices.data() + 5 * 24 + 12, 4);
    EXPECT_EQ(first, sixth);
}

TEST_F(MeshTest, NoDeviceOrNoDataDrawsNothing) {
    Mesh empty(nullptr);
    // A null device fails before anything else is looked at.
    EXPECT_EQ(E_FAIL, empty.Draw(0, nullptr));
    empty.InitDeviceObjects();
    // With no positions no vertex buffer slot is taken, and Draw then returns 0 without recording.
    EXPECT_EQ(-1, empty.GetVertexBufferSlot());
    EXPECT_EQ(0, empty.Draw(0, &recorder_));
    // An empty mesh gives a radius of 0 and an all-zero box.
    EXPECT_EQ(0.0f, empty.GetRadius(SceneIdentityMatrix()));
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), empty.ComputeBox()->corners[6]);
    // A slot whose buffer cannot be made (count 0) draws nothing instead of binding no stream.
    empty.SetVertexBufferSlot(vertexBuffers_.AddTemporary(0, 0, 1, -1, nullptr));
    EXPECT_EQ(0, empty.Draw(0, &recorder_));
    EXPECT_TRUE(recorder_.draws.empty());
}

TEST_F(MeshTest, OutOfRangeCornersReadZeros) {
    Mesh mesh(nullptr);
    mesh.positions = {{1, 2, 3}};
    // Only position 0 exists, so corners -1 and 7 are out of range. Texture indices -1 and 1 are
    // out of range too, since the pool's two floats hold only pair 0.
    mesh.corners = {0, -1, 7};
    mesh.texCoordPool = {0.5f, 0.25f};
    mesh.cornerTexIndices = {0, -1, 1};
    mesh.SetDrawMode(1);
    mesh.InitDeviceObjects();
    mesh.Draw(0, &recorder_);
    ASSERT_EQ(1u, recorder_.draws.size());
    const std::vector<uint8_t>& v = recorder_.draws[0].vertices;
    float f[8];
    std::memcpy(f, v.data(), 32);
    // Vertex 0 reads position x as 1 and texture u as 0.5 at float 6 of its 8; the other two
    // vertices read all zeros.
    EXPECT_EQ(1.0f, f[0]);
    EXPECT_EQ(0.5f, f[6]);
    for (int corner : {1, 2}) {
        std::memcpy(f, v.data() + corner * 32, 32);
        for (float x : f) EXPECT_EQ(0.0f, x) << corner;
    }
}

TEST_F(MeshTest, BoxAndRadius) {
    auto mesh = Cube(2);
    const BoxCorners* box = mesh->GetBox();
    // Corner order: 0 is the all-minimum corner, 1 raises z, 6 is the all-maximum corner and 7
    // lowers z again.
    EXPECT_EQ(D3DXVECTOR3(-0.5f, -0.5f, -0.5f), box->corners[0]);
    EXPECT_EQ(D3DXVECTOR3(-0.5f, -0.5f, 0.5f), box->corners[1]);
    EXPECT_EQ(D3DXVECTOR3(0.5f, 0.5f, 0.5f), box->corners[6]);
    EXPECT_EQ(D3DXVECTOR3(0.5f, 0.5f, -0.5f), box->corners[7]);
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 10, 0, 0);
    // With the cube moved 10 along x, the farthest corner is (10.5, ±0.5, ±0.5), at a distance of
    // sqrt(10.5² + 0.25 + 0.25) from the origin.
    EXPECT_NEAR(std::sqrt(10.5f * 10.5f + 0.5f), mesh->GetRadius(m), 1e-4);
}

// Fields are listed b before a, so each row's first vector is b and its second is a, while the
// test passes a first.
struct SegmentCase {
    const char* name;
    D3DXVECTOR3 b, a;
    int hit;
    float t;
};

class CubeSegments : public MeshTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(CubeSegments, Hit) {
    const SegmentCase& c = GetParam();
    auto mesh = Cube(2);
    float t = -1.0f;
    // t starts at -1 so that a value left untouched fails the check on a hit. The second call
    // shows that a null t gives the same hit result.
    EXPECT_EQ(c.hit, mesh->IntersectSegment(&c.a, &c.b, &t)) << c.name;
    if (c.hit) {
        EXPECT_FLOAT_EQ(c.t, t) << c.name;
    }
    EXPECT_EQ(c.hit, mesh->IntersectSegment(&c.a, &c.b, nullptr)) << c.name;
}

// For "through", going from a at x=2 toward b at x=-2, the face x=0.5 is met after 1.5 of 4 units,
// giving t = 0.375. "Short of the cube" ends at x=-1, before reaching -0.5.
const SegmentCase kSegments[] = {
    {"inside", {0, 0.1f, 0.2f}, {5, 0.1f, 0.2f}, 1, 0.0f},
    {"through", {-2, 0.1f, 0.2f}, {2, 0.1f, 0.2f}, 1, 0.375f},
    {"beside", {-2, 3, 0}, {2, 3, 0}, 0, 0.0f},
    {"a equals b outside", {3, 0.1f, 0.2f}, {3, 0.1f, 0.2f}, 0, 0.0f},
    {"short of the cube", {-2, 0.1f, 0.2f}, {-1, 0.1f, 0.2f}, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Cube, CubeSegments, ::testing::ValuesIn(kSegments));

TEST_F(MeshTest, SegmentTestSkipsBadTriangles) {
    auto mesh = Cube(2);
    // The +x face (1, 5, 7, 3) does not use vertex 0, so the segment along x still hits it.
    for (int32_t& c : mesh->corners) c = c == 0 ? -1 : c;  // every triangle touching vertex 0 is dropped
    D3DXVECTOR3 a(2, 0.1f, 0.2f), b(-2, 0.1f, 0.2f);
    EXPECT_EQ(1, mesh->IntersectSegment(&a, &b, nullptr));
    // A null endpoint gives no hit.
    EXPECT_EQ(0, mesh->IntersectSegment(nullptr, &b, nullptr));
}

TEST_F(MeshTest, CompleteArraysSplitsVerticesWithTwoTexturePairs) {
    Mesh mesh(nullptr);
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.corners = {0, 1, 2, 0, 2, 3};
    mesh.texCoordPool = {0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 0.5f};
    mesh.cornerTexIndices = {0, 1, 2, 0, 2, 3};
    // Each vertex is used with only one texture index here, so no vertex is split: four positions,
    // two texture floats per vertex and one normal per vertex.
    ASSERT_EQ(0, mesh.CompleteArrays());
    EXPECT_EQ(4u, mesh.positions.size());
    EXPECT_EQ(8u, mesh.vertexTexCoords.size());
    EXPECT_EQ(4u, mesh.vertexNormals.size());
    // Corner 3 now uses pool pair 4 for vertex 0, while corner 0 still uses pair 0.
    mesh.cornerTexIndices = {0, 1, 2, 4, 2, 3};
    ASSERT_EQ(0, mesh.CompleteArrays());
    ASSERT_EQ(5u, mesh.positions.size());
    // Vertex 0 keeps the pair of the last corner using it; the first corner gets a copy with its own pair.
    EXPECT_EQ((std::vector<int32_t>{4, 1, 2, 0, 2, 3}), mesh.corners);
    EXPECT_EQ(0.5f, mesh.vertexTexCoords[0]);
    // The new vertex 4 takes pair 0, whose u of 0 sits at float 8.
    EXPECT_EQ(0.0f, mesh.vertexTexCoords[8]);
    EXPECT_EQ(mesh.positions[0], mesh.positions[4]);
}

TEST_F(MeshTest, CompleteArraysRefusesMissingOrBadTextureIndices) {
    Mesh mesh(nullptr);
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh.corners = {0, 1, 2};
    // Fewer texture indices than corners fails.
    mesh.cornerTexIndices = {0, 0};
    EXPECT_EQ(E_FAIL, mesh.CompleteArrays());
    EXPECT_EQ(6u, mesh.vertexTexCoords.size());  // completed before the failure
    // A negative index fails, and so does one far past the two-float pool.
    mesh.cornerTexIndices = {0, 0, -1};
    mesh.texCoordPool = {0, 0};
    EXPECT_EQ(E_FAIL, mesh.CompleteArrays());
    mesh.cornerTexIndices = {0, 0, 0x40000000};
    EXPECT_EQ(E_FAIL, mesh.CompleteArrays());
}

}  // namespace
