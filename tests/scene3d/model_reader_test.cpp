/*
 * Tests the model reader and the model manager. Each test builds a file with ModelWriter, loads it
 * through models_.LoadFromBytes, and inspects the resulting frame tree, materials and mesh
 * buffers. The Scene helper writes one scene chunk holding one frame, so a file's header count and
 * its scenes can be varied freely. The damaged-input tests cut, mislabel and overcount chunks, and
 * check that loading still yields a root and keeps what came before the damage. The last test
 * covers manager lookups with bad indexes and loading by name through a file source.
 */
#include <gtest/gtest.h>

#include "base/file_source.h"
#include "scene3d/frame.h"
#include "scene3d/model_bytes.h"
#include "scene3d/path_mesh.h"
#include "scene3d/scene_test_fixture.h"
#include "scene3d/track_frame2.h"

namespace {

// Serves one model file, "one.x", holding a header of count 0.
class OneFileSource : public FileSource {
public:
    // Clears first, so a refused name leaves the output empty. Only "one.x" is served, as a file
    // holding just a header of count 0.
    bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) override {
        bytes->clear();
        if (std::string(name) != "one.x") return false;
        ModelWriter w;
        w.Header(0);
        *bytes = w.Bytes();
        return true;
    }
};

class ModelReaderTest : public SceneTest {
protected:
    // A failed load is reported by the EXPECT, but the index is still passed to GetModel.
    Frame* Load(const std::vector<uint8_t>& bytes, const char* name = "model.x") {
        int index = models_.LoadFromBytes(name, bytes.data(), bytes.size());
        EXPECT_GE(index, 0);
        return models_.GetModel(index);
    }
    static D3DXMATRIX Translation(float x) {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, x, 0, 0);
        return m;
    }
    // One scene naming `frame` once with a translation of x and the mesh (or none).
    static void Scene(ModelWriter& w, const std::string& frame, float x, const ModelMeshData* mesh,
                      ModelChunk kind = ModelChunk::kMeshFrame) {
        size_t scene = w.Open(ModelChunk::kScene);
        w.MaterialList({});
        w.I32(1);
        size_t f = w.Open(kind);
        w.FrameHead(frame, Translation(x));
        // Only mesh and path frames carry mesh fields, here with mode 2 and material 0; a track
        // frame carries one six-value key instead.
        if (kind == ModelChunk::kMeshFrame || kind == ModelChunk::kPathFrame) w.MeshFields(2, 0, mesh);
        if (kind == ModelChunk::kTrackFrame2) w.TrackKey({1, 2, 3, 4, 5, 6});
        w.I32(0);
        w.Close(f);
        w.Close(scene);
    }
};

TEST_F(ModelReaderTest, FilesWithoutScenesGiveEmptyModels) {
    ModelWriter noHeader;
    // Three files: one with a chunk before the header, one with a header of count 0 followed by a
    // scene, and one with an end chunk alone. Each loads as a root named after the file, with no
    // children.
    noHeader.Opaque(7, 3);
    noHeader.Header(1);
    Scene(noHeader, "never", 0, nullptr);
    ModelWriter zero;
    zero.Header(0);
    Scene(zero, "never", 0, nullptr);
    ModelWriter ended;
    ended.End();
    for (const auto* w : {&noHeader, &zero, &ended}) {
        Frame* root = Load(w->Bytes(), "empty.x");
        ASSERT_NE(nullptr, root);
        EXPECT_STREQ("empty.x", root->GetName());
        EXPECT_EQ(nullptr, root->GetChild(0));
    }
    // Loading the same name three times adds three models, and IndexOf finds the first.
    EXPECT_EQ(0, models_.IndexOf("empty.x"));
    EXPECT_EQ(3, models_.GetCount());
}

TEST_F(ModelReaderTest, TwoScenesNamingOneFrameGiveTwoKeys) {
    ModelMeshData cube = UnitCube();
    ModelWriter w;
    // The count of 3 covers the two scenes and the extra header chunk between them.
    w.Header(3);
    Scene(w, "box", 1, &cube);
    w.Opaque(0, 4);  // a second header chunk at the top level is skipped, and counted
    Scene(w, "box", 2, &cube);
    Frame* root = Load(w.Bytes());
    Frame* box = root->GetChild(0);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(nullptr, root->GetChild(1));
    // The second scene adds a second key to the same frame rather than a new frame, and key 1
    // holds its x translation of 2.
    EXPECT_EQ(2, box->Matrices().GetCount());
    EXPECT_EQ(2.0f, box->Matrices().GetKey(1)->_41);
    // The file stores three columns per row; the fourth column of key 0 is filled in, giving _44 a
    // value of 1.
    EXPECT_EQ(1.0f, box->Matrices().GetKey(0)->_44);
    ASSERT_EQ(2, box->Meshes().GetCount());
    EXPECT_EQ(box, models_.FindFrame("box"));
    EXPECT_EQ(box, models_.FindFrameById(box->GetId()));
}

TEST_F(ModelReaderTest, MaterialsAreNumberedAfterTheExistingOnes) {
    // Five materials exist before loading, so the file's three take slots 5, 6 and 7, and the
    // mesh's material 1 becomes 6.
    for (int i = 0; i < 5; ++i) materials_.Add(nullptr);
    ModelMaterialRecord red, shiny, dull;
    red.diffuse[0] = 1, red.diffuse[1] = 0, red.diffuse[2] = 0;
    shiny.specular[0] = 0.1f;
    dull.specular[3] = 1;
    ModelMeshData cube = UnitCube();
    auto bytes = OneFrameModel("box", &cube, 2, 1, {red, shiny, dull});
    Frame* box = Load(bytes)->GetChild(0);
    ASSERT_EQ(8, materials_.GetCount());
    EXPECT_EQ(6, box->GetMaterial());
    EXPECT_EQ(1.0f, materials_.GetKey(6, 0)->Power);
    EXPECT_EQ(0.0f, materials_.GetKey(7, 0)->Power);
    EXPECT_EQ(0xFFFF0000u, materials_.GetDiffuseColorKey(5, 0));
    EXPECT_EQ(materials_.GetDiffuseColorKey(6, 0), box->Meshes().GetKey(0)->GetDiffuseColor());
}

TEST_F(ModelReaderTest, EqualKeyMeshesShareBuffers) {
    ModelMeshData cube = UnitCube();
    // near moves one position by 0.0005, and off moves one texture coordinate by 0.00002.
    ModelMeshData near = cube, off = cube;
    near.positions[3].x += 0.0005f;
    cube.vertexTexCoords.assign(16, 0.5f);
    near.vertexTexCoords = off.vertexTexCoords = cube.vertexTexCoords;
    off.vertexTexCoords[5] -= 0.00002f;
    ModelWriter w;
    w.Header(3);
    Scene(w, "box", 0, &cube);
    Scene(w, "box", 0, &near);
    Scene(w, "box", 0, &off);
    Frame* box = Load(w.Bytes())->GetChild(0);
    ASSERT_EQ(3, box->Meshes().GetCount());
    const Mesh* k0 = box->Meshes().GetKey(0);
    const Mesh* k1 = box->Meshes().GetKey(1);
    const Mesh* k2 = box->Meshes().GetKey(2);
    // cube and near count as equal and share both buffers, with only the first owning them; off
    // gets its own vertex buffer. So a position difference of 0.0005 is tolerated, but a texture
    // difference of 0.00002 is not.
    EXPECT_EQ(1, k0->OwnsVertexBuffer());
    EXPECT_EQ(k0->GetVertexBufferSlot(), k1->GetVertexBufferSlot());
    EXPECT_EQ(k0->GetIndexBufferSlot(), k1->GetIndexBufferSlot());
    EXPECT_EQ(0, k1->OwnsVertexBuffer());
    EXPECT_EQ(0, k1->OwnsIndexBuffer());
    EXPECT_EQ(1, k2->OwnsVertexBuffer());
    EXPECT_NE(k0->GetVertexBufferSlot(), k2->GetVertexBufferSlot());
    EXPECT_GE(k2->GetIndexBufferSlot(), 0);
}

TEST_F(ModelReaderTest, FrameKindsTrackKeysAndSkippedSlots) {
    ModelWriter w;
    w.Header(1);
    size_t scene = w.Open(ModelChunk::kScene);
    w.Opaque(static_cast<uint32_t>(ModelChunk::kGroupFrame), 8);  // a frame as leading chunk: skipped
    // Three children: the track frame, the unknown chunk and the camera frame.
    w.I32(3);
    size_t track = w.Open(ModelChunk::kTrackFrame2);
    w.FrameHead("track", Translation(0));
    w.TrackKey({1, 2, 3, 4, 5, 6});
    w.I32(1);
    size_t path = w.Open(ModelChunk::kPathFrame);
    w.FrameHead("path", Translation(1));
    w.I32(-1);  // bounds follow, then the draw mode again, used as it stands
    for (float b : {4.0f, 3.0f, 2.0f, 1.0f}) w.F32(b);
    w.I32(-3), w.I32(0), w.I32(1), w.I32(0);  // draw mode, material, has mesh, not complete
    w.Vectors(ModelChunk::kPositions, {{0, 0, 0}, {0, 3, 0}});
    // It stands where the texture coordinate chunk would be.
    w.Opaque(99, 2);  // slot 2 holds another kind: skipped, the array stays empty
    for (ModelChunk id : {ModelChunk::kVertexNormals, ModelChunk::kCorners, ModelChunk::kTexCoordPool,
                          ModelChunk::kCornerTexIndices, ModelChunk::kFaceNormals})
        w.Ints(id, {});
    w.I32(0);
    w.Close(path);
    w.Close(track);
    w.Opaque(40, 0);  // an unknown child: skipped, and counted
    size_t camera = w.Open(ModelChunk::kCameraFrame);
    w.FrameHead("camera", Translation(2));
    w.I32(0);
    w.Close(camera);
    w.Close(scene);
    Frame* root = Load(w.Bytes());
    auto* trackFrame = dynamic_cast<TrackFrame2*>(root->FindChild("track"));
    ASSERT_NE(nullptr, trackFrame);
    // TrackA's first value is 1 and TrackB's third is 6, so the six key values are split across
    // the two tracks.
    ASSERT_EQ(1, trackFrame->TrackB().GetCount());
    EXPECT_EQ(6u, trackFrame->TrackB().GetKey(0)->values[2]);
    EXPECT_EQ(1u, trackFrame->TrackA().GetKey(0)->values[0]);
    Frame* pathFrame = root->FindChild("path");
    ASSERT_NE(nullptr, pathFrame);
    EXPECT_EQ(FrameType::kPathFrame, pathFrame->GetType());
    EXPECT_EQ(1, pathFrame->BoundsGiven());
    // The key radius is the first bound written, 4.
    EXPECT_EQ(4.0f, pathFrame->GetKeyRadius(0));
    auto* mesh = dynamic_cast<PathMesh*>(pathFrame->Meshes().GetKey(0));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(0, mesh->GetDrawMode());  // a path keeps mode 0 whatever the file says
    // The length is the distance between (0,0,0) and (0,3,0).
    EXPECT_EQ(3.0f, mesh->GetLength());
    EXPECT_EQ(FrameType::kCameraFrame, root->FindChild("camera")->GetType());
}

TEST_F(ModelReaderTest, DamagedFilesKeepWhatWasRead) {
    ModelMeshData cube = UnitCube();
    ModelWriter w;
    w.Header(2);
    Scene(w, "first", 0, &cube);
    Scene(w, "second", 0, &cube);
    const std::vector<uint8_t> whole = w.Bytes();
    // Every prefix cut at a multiple of 7 bytes, starting with the empty file, must still load as
    // a root. A cut in the first half ends before the second scene's frame.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        Frame* root = Load(part, "cut.x");
        ASSERT_NE(nullptr, root) << cut;
        if (cut < whole.size() / 2) {
            EXPECT_EQ(nullptr, root->FindChild("second")) << cut;
        }
    }
    EXPECT_NE(nullptr, Load(whole)->FindChild("second"));
}

TEST_F(ModelReaderTest, BadLengthsAndDeepNestingEndCleanly) {
    ModelWriter zeroLength;
    zeroLength.Header(2);
    // A chunk of length 0 ends reading, so the scene after it is never loaded.
    zeroLength.I32(5), zeroLength.I32(0);  // a chunk whose length is 0
    Scene(zeroLength, "after", 0, nullptr);
    EXPECT_EQ(nullptr, Load(zeroLength.Bytes())->GetChild(0));

    ModelWriter deep;
    deep.Header(1);
    size_t scene = deep.Open(ModelChunk::kScene);
    deep.MaterialList({});
    deep.I32(1);
    std::vector<size_t> open;
    // 10000 nested group frames, each declaring one child.
    for (int level = 0; level < 10000; ++level) {
        open.push_back(deep.Open(ModelChunk::kGroupFrame));
        deep.FrameHead("g", Translation(0));
        deep.I32(1);
    }
    deep.I32(0);
    while (!open.empty()) deep.Close(open.back()), open.pop_back();
    deep.Close(scene);
    Frame* root = Load(deep.Bytes());
    int depth = 0;
    for (Frame* f = root->GetChild(0); f; f = f->GetChild(0)) ++depth;
    EXPECT_EQ(1, depth);  // every level is named "g": each is found again under the first one
    ModelWriter named;
    named.Header(1);
    scene = named.Open(ModelChunk::kScene);
    named.MaterialList({});
    named.I32(1);
    // The open list is empty again here. With 200 distinct names, the depth counted along first
    // children stops at the reader's limit.
    for (int level = 0; level < 200; ++level) {
        open.push_back(named.Open(ModelChunk::kGroupFrame));
        named.FrameHead("g" + std::to_string(level), Translation(0));
        named.I32(1);
    }
    named.I32(0);
    while (!open.empty()) named.Close(open.back()), open.pop_back();
    named.Close(scene);
    root = Load(named.Bytes());
    depth = 0;
    for (Frame* f = root->GetChild(0); f; f = f->GetChild(0)) ++depth;
    EXPECT_EQ(ModelReader::kMaxFrameDepth, depth);
}

TEST_F(ModelReaderTest, HugeCountsAllocateNothing) {
    ModelWriter w;
    w.Header(1);
    size_t scene = w.Open(ModelChunk::kScene);
    size_t list = w.Open(ModelChunk::kMaterialList);
    // A material count far beyond what the chunk holds, followed by a 2-byte name holding a zero
    // byte; no material is added at all.
    w.I32(0x7FFFFFFF);
    w.Name(std::string("\0x", 2));
    w.Close(list);
    w.Close(scene);
    Load(w.Bytes());
    EXPECT_EQ(0, materials_.GetCount());
    ModelMeshData cube = UnitCube();
    auto bytes = OneFrameModel("box", &cube);
    // Find the positions count (8) and make it huge.
    for (size_t i = 0; i + 8 <= bytes.size(); ++i)
        if (bytes[i] == 20 && bytes[i + 8] == 8 && bytes[i + 9] == 0) {
            // The count begins 8 bytes after the matched id byte, past the id and the length, so
            // byte 11 is its top byte and setting it makes the count huge.
            bytes[i + 11] = 0x7F;
            break;
        }
    Frame* root = Load(bytes);
    ASSERT_NE(nullptr, root->GetChild(0));
    // The frame still loads, but its positions array stays empty.
    EXPECT_EQ(0u, root->GetChild(0)->Meshes().GetKey(0)->positions.size());
}

TEST_F(ModelReaderTest, NamesAreComparedByteForByte) {
    ModelWriter w;
    w.Header(2);
    // Names are stored with their byte length, so "a\0b" and "a" become different frames, and
    // FindChild with the C string "a" finds the second.
    Scene(w, std::string("a\0b", 3), 0, nullptr, ModelChunk::kGroupFrame);
    Scene(w, "a", 0, nullptr, ModelChunk::kGroupFrame);
    Frame* root = Load(w.Bytes());
    ASSERT_NE(nullptr, root->GetChild(1));
    EXPECT_EQ(root->GetChild(1), root->FindChild("a"));
}

TEST_F(ModelReaderTest, ManagerLookupsAndBadIndexes) {
    D3DXMATRIX identity = SceneIdentityMatrix();
    EXPECT_EQ(-1, models_.IndexOf("x"));
    // With no models loaded, index 0 and index -1 are both refused with E_FAIL.
    EXPECT_EQ(E_FAIL, models_.RenderKey(0, 0, 0, &recorder_, &identity, 0, 0));
    EXPECT_EQ(E_FAIL, models_.UpdateKey(-1, 0, 0, 0, &identity));
    EXPECT_EQ(0, models_.InitDeviceObjects());
    EXPECT_EQ(-1, models_.AddModel(nullptr));
    EXPECT_EQ(-1, models_.Load("missing.x"));
    EXPECT_EQ(0, models_.GetCount());
    OneFileSource files;
    GetServices().files = &files;
    // Loading the same name again adds a second model at index 1, while IndexOf still returns the
    // first.
    EXPECT_EQ(0, models_.Load("one.x"));
    EXPECT_EQ(1, models_.Load("one.x"));
    EXPECT_EQ(0, models_.IndexOf("one.x"));
    // OneFileSource refuses every other name.
    EXPECT_EQ(-1, models_.Load("two.x"));
}

}  // namespace
