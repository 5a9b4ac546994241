#include <gtest/gtest.h>

#include "scene3d/frame.h"
#include "scene3d/model_bytes.h"
#include "scene3d/scene_test_fixture.h"

namespace {

class ModelDeviceResetTest : public SceneTest {};

// Draws both passes of the model and returns what was drawn.
std::vector<RecordedDraw> DrawModel(ModelManager& models, int index, RecordingSceneDevice& recorder) {
    recorder.draws.clear();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    models.RenderKey(index, 0, 0, &recorder, &identity, 0, 0);
    models.RenderKey(index, 0, 0, &recorder, &identity, 1, 0);
    return recorder.draws;
}

TEST_F(ModelDeviceResetTest, BuffersAreReleasedAndRebuiltTheSame) {
    ModelMeshData cube = UnitCube();
    cube.vertexNormals.assign(8, D3DXVECTOR3(0, 1, 0));
    auto bytes = OneFrameModel("box", &cube, 2, 0, {ModelMaterialRecord{}});
    int index = models_.LoadFromBytes("reset.x", bytes.data(), bytes.size());
    ASSERT_EQ(0, index);
    // Start-up: the buffer managers make their automatic buffers, then the models fill theirs.
    vertexBuffers_.Refresh();
    indexBuffers_.Refresh();
    models_.InitDeviceObjects();
    std::vector<RecordedDraw> before = DrawModel(models_, index, recorder_);
    ASSERT_EQ(1u, before.size());
    ASSERT_EQ(36u, before[0].indices.size());

    const Mesh* mesh = models_.GetModel(index)->GetChild(0)->Meshes().GetKey(0);
    models_.InvalidateDeviceObjects();
    EXPECT_FALSE(vertexBuffers_.Get(mesh->GetVertexBufferSlot())->IsCreated());
    EXPECT_FALSE(indexBuffers_.Get(mesh->GetIndexBufferSlot())->IsCreated());
    vertexBuffers_.Refresh();  // after the reset the managers make the buffers again, empty
    indexBuffers_.Refresh();
    models_.RestoreDeviceObjects();
    std::vector<RecordedDraw> after = DrawModel(models_, index, recorder_);
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(before[0].indices, after[0].indices);
    EXPECT_EQ(before[0].vertices, after[0].vertices);
    EXPECT_EQ(before[0].primitiveCount, after[0].primitiveCount);

    // Released and not restored: the next draw rebuilds the buffers by itself.
    models_.InvalidateDeviceObjects();
    std::vector<RecordedDraw> lazy = DrawModel(models_, index, recorder_);
    ASSERT_EQ(1u, lazy.size());
    EXPECT_EQ(before[0].vertices, lazy[0].vertices);
    EXPECT_EQ(before[0].indices, lazy[0].indices);
}

}  // namespace
