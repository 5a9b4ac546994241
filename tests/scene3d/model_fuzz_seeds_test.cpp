// Writes the model fuzzer's seed files when asked (QUINDLE_WRITE_MODEL_SEEDS=1), and checks that the stored
// seeds still load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "scene3d/frame.h"
#include "scene3d/model_bytes.h"
#include "scene3d/scene_test_fixture.h"

namespace {

// Builds two seeds. The first is a one-frame cube. The second is a two-scene file whose scenes
// each hold a track frame containing a mesh frame with bounds, plus a path frame; scene 1's frames
// are moved 1 along x.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Seeds() {
    ModelMeshData cube = UnitCube();
    ModelMaterialRecord shiny;
    shiny.texture = "metal[B].png";
    shiny.specular[0] = 0.5f;
    ModelWriter twoScenes;
    twoScenes.Header(2);
    for (int scene = 0; scene < 2; ++scene) {
        size_t s = twoScenes.Open(ModelChunk::kScene);
        twoScenes.MaterialList({shiny});
        // The scene's child count: the track group and the path frame.
        twoScenes.I32(2);
        size_t group = twoScenes.Open(ModelChunk::kTrackFrame2);
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, static_cast<float>(scene), 0, 0);
        twoScenes.FrameHead("group", m);
        twoScenes.TrackKey({1, 2, 3, 4, 5, 6});
        twoScenes.I32(1);
        size_t mesh = twoScenes.Open(ModelChunk::kMeshFrame);
        twoScenes.FrameHead("box[T]", m);
        const float bounds[4] = {1, 1, 1, 1};
        twoScenes.MeshFields(0, 0, &cube, true, bounds);
        twoScenes.I32(0);
        twoScenes.Close(mesh);
        twoScenes.Close(group);
        size_t path = twoScenes.Open(ModelChunk::kPathFrame);
        twoScenes.FrameHead("path", m);
        twoScenes.MeshFields(0, 0, &cube);
        twoScenes.I32(0);
        twoScenes.Close(path);
        twoScenes.Close(s);
    }
    twoScenes.End();
    return {{"cube.x", OneFrameModel("cube", &cube, 2, 0, {shiny})}, {"scenes.x", twoScenes.Bytes()}};
}

class ModelFuzzSeeds : public SceneTest {};

// When the environment variable is set, each seed is first written over its stored file, so the
// comparison only checks that writing and reading agree. Otherwise it fails whenever the writer's
// output differs from the stored file.
TEST_F(ModelFuzzSeeds, StoredSeedsLoad) {
    const std::string folder = std::string(QUINDLE_SOURCE_DIR) + "/fuzz/seeds/model/";
    for (const auto& [name, bytes] : Seeds()) {
        if (std::getenv("QUINDLE_WRITE_MODEL_SEEDS")) {
            std::ofstream(folder + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(folder + name, std::ios::binary);
        std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, stored) << name;
        int index = models_.LoadFromBytes(name.c_str(), stored.data(), stored.size());
        // Each stored seed must load with at least one frame under the root.
        ASSERT_NE(nullptr, models_.GetModel(index)->GetChild(0)) << name;
    }
}

}  // namespace
