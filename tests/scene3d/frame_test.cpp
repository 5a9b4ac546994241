/*
 * Checks frame trees: automatic names and ids, pass flags from the "[T]" tag, parent links and
 * lookups by name, substring and id, and refusal to link frames that already belong to a tree or
 * to a loaded model. Rendering is checked through the fixture's recorder, which keeps the draws,
 * device states and material set. It shows which pass draws a frame, how world matrices and cull
 * modes pass down the tree, and that group and camera frames work. The last tests cover key counts
 * and material fades set on the fixture's shared materials.
 */
#include "scene3d/frame.h"

#include <gtest/gtest.h>

#include "scene3d/camera_frame.h"
#include "scene3d/group_frame.h"
#include "scene3d/scene_test_fixture.h"
#include "scene3d/track_frame2.h"

namespace {

class FrameTest : public SceneTest {
protected:
    // A frame with one key matrix and one cube key mesh with buffers made.
    Frame* CubeFrame(const char* name, const D3DXMATRIX& local) {
        auto* f = new Frame(name);
        f->Matrices().Add(local);
        f->Meshes().Add(UnitCubeMesh().release());
        f->InitDeviceObjects();
        return f;
    }
    static D3DXMATRIX Translation(float x, float y, float z) {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, x, y, z);
        return m;
    }
    static D3DXMATRIX Scaling(float x, float y, float z) {
        D3DXMATRIX m;
        D3DXMatrixScaling(&m, x, y, z);
        return m;
    }
};

// A null name becomes "UnknownFrame" plus a counter padded to three digits, so two frames built in
// a row get consecutive numbers. Ids rise by one for each frame built, subclasses included.
TEST_F(FrameTest, NamesIdsAndPassFlag) {
    Frame a(nullptr), b(nullptr);
    int n = 0;
    ASSERT_EQ(1, std::sscanf(a.GetName(), "UnknownFrame%d", &n));
    EXPECT_EQ(std::string(a.GetName()).size(), std::string("UnknownFrame000").size());
    char expected[32];
    std::snprintf(expected, sizeof expected, "UnknownFrame%03i", n + 1);
    EXPECT_STREQ(expected, b.GetName());
    GroupFrame c("glass[T]");
    TrackFrame2 d("glass[t]");
    EXPECT_EQ(a.GetId() + 1, b.GetId());
    EXPECT_EQ(b.GetId() + 1, c.GetId());
    EXPECT_EQ(c.GetId() + 1, d.GetId());
    // The tag is case-sensitive: "[T]" gives pass flag 1 and "[t]" gives 0.
    EXPECT_EQ(1, c.GetPassFlag());
    EXPECT_EQ(0, d.GetPassFlag());
    EXPECT_EQ(FrameType::kTrackFrame2, d.GetType());
    d.Clear();
    EXPECT_EQ(nullptr, d.GetName());
}

// AddChild returns 0 here and -1 for a null frame or one that already has a parent. FindChild
// searches the frame itself and its whole subtree, matches names exactly with case, and matches
// nothing for an empty name. Children() sees only direct children.
TEST_F(FrameTest, TreeLinksAndLookups) {
    Frame root("root");
    Frame* child = new Frame("arm");
    Frame* grandchild = new Frame("hand");
    ASSERT_EQ(0, root.AddChild(child));
    ASSERT_EQ(0, child->AddChild(grandchild));
    EXPECT_EQ(-1, root.AddChild(grandchild));  // already has a parent
    EXPECT_EQ(-1, root.AddChild(nullptr));
    EXPECT_EQ(grandchild, root.FindChild("hand"));
    EXPECT_EQ(&root, root.FindChild("root"));
    EXPECT_EQ(nullptr, root.FindChild("HAND"));
    EXPECT_EQ(nullptr, root.FindChild(""));
    EXPECT_EQ(child, root.FindChildContaining("ar"));
    EXPECT_EQ(&root, root.FindChildContaining("o"));
    EXPECT_EQ(grandchild, root.FindById(grandchild->GetId()));
    EXPECT_EQ(-1, root.Children().IndexOf("hand"));
    EXPECT_EQ(0, root.Children().IndexOf("arm"));
    EXPECT_EQ(nullptr, root.Children().Get(1));
    root.Matrices().Add(Translation(1, 0, 0));
    child->Matrices().Add(Translation(0, 2, 0));
    D3DXVECTOR3 p;
    D3DXMATRIX parent = Translation(0, 0, 3);
    // A frame with no keys adds nothing. Hand's position is therefore parent (0, 0, 3) plus root
    // (1, 0, 0) plus arm (0, 2, 0), which is (1, 2, 3).
    ASSERT_EQ(1, root.FindPositionKey("hand", 0, &parent, &p));
    EXPECT_EQ(D3DXVECTOR3(1, 2, 3), p);
    ASSERT_EQ(1, root.FindPositionAtTime("root", 0.5f, &parent, &p));
    EXPECT_EQ(D3DXVECTOR3(1, 0, 3), p);
    // An unknown name and a null output both give 0.
    EXPECT_EQ(0, root.FindPositionKey("none", 0, &parent, &p));
    EXPECT_EQ(0, root.FindPositionKey("hand", 0, &parent, nullptr));
}

TEST_F(FrameTest, AFrameOfALoadedModelCannotBeLinkedAgain) {
    auto* root = new Frame("model");
    auto* part = new Frame("part");
    root->AddChild(part);
    models_.AddModel(root);
    Frame other("other");
    auto* loose = new Frame("loose");
    // A frame that is in no model still links normally.
    EXPECT_EQ(0, other.AddChild(loose));
    Frame detached("detached");
    // A frame found in a model by id is refused even when it has no parent (the root itself).
    EXPECT_EQ(-1, detached.AddChild(root));
}

// In pass 0 only untagged frames are drawn, though the tagged frame's world matrix is still worked
// out. In pass 1, which is the fifth argument, only the "[T]" frame is drawn. A null device gives
// E_FAIL.
TEST_F(FrameTest, SecondPassFramesDrawOnlyInPassOne) {
    Frame root("root");
    root.AddChild(CubeFrame("solid", Translation(1, 0, 0)));
    root.AddChild(CubeFrame("glass[T]", Translation(2, 0, 0)));
    D3DXMATRIX parent = SceneIdentityMatrix();
    ASSERT_EQ(S_OK, root.RenderKey(0, 0, &recorder_, &parent, 0, 0));
    ASSERT_EQ(1u, recorder_.draws.size());
    EXPECT_EQ(1.0f, recorder_.draws[0].world._41);
    EXPECT_EQ(2.0f, root.GetChild(1)->GetWorldMatrix()._41);  // visited, not drawn
    recorder_.draws.clear();
    root.RenderAtTime(0.0f, 0, &recorder_, &parent, 1, 0);
    ASSERT_EQ(1u, recorder_.draws.size());
    EXPECT_EQ(2.0f, recorder_.draws[0].world._41);
    EXPECT_EQ(E_FAIL, root.RenderKey(0, 0, nullptr, &parent, 0, 0));
}

// during is the cull mode expected at both draws; twoSided is passed as RenderKey's last argument.
struct CullCase {
    const char* name;
    D3DXVECTOR3 scale;
    int twoSided;
    DWORD during;
};

class FrameCulling : public FrameTest, public ::testing::WithParamInterface<CullCase> {};

// The parent's scale decides the cull mode used for both its own draw and its child's. Once the
// subtree is done, the mode set before is back in place.
TEST_P(FrameCulling, MirroredOrTwoSidedFramesChangeTheCullModeForTheirSubtree) {
    const CullCase& c = GetParam();
    Frame* parent = CubeFrame("parent", Scaling(c.scale.x, c.scale.y, c.scale.z));
    parent->AddChild(CubeFrame("child", SceneIdentityMatrix()));
    // It starts at CCW so that the restore after rendering can be checked.
    recorder_.states[D3DRS_CULLMODE] = D3DCULL_CCW;
    D3DXMATRIX identity = SceneIdentityMatrix();
    parent->RenderKey(0, 0, &recorder_, &identity, 0, c.twoSided);
    ASSERT_EQ(2u, recorder_.draws.size()) << c.name;
    EXPECT_EQ(c.during, recorder_.draws[0].cullMode) << c.name;
    EXPECT_EQ(c.during, recorder_.draws[1].cullMode) << c.name;
    EXPECT_EQ(D3DCULL_CCW, recorder_.states[D3DRS_CULLMODE]) << c.name;
    delete parent;
}

const CullCase kCullCases[] = {
    {"x mirrored", {-1, 1, 1}, 0, D3DCULL_CW},
    {"x and y mirrored", {-1, -1, 1}, 0, D3DCULL_CCW},
    {"z mirrored", {1, 1, -1}, 0, D3DCULL_CCW},
    {"two-sided", {1, 1, 1}, 1, D3DCULL_NONE},
};
INSTANTIATE_TEST_SUITE_P(Cull, FrameCulling, ::testing::ValuesIn(kCullCases));

// The only draw comes from the inner cube, and its world x of 5 shows the group's translation
// applied to the child.
TEST_F(FrameTest, GroupFramesDrawOnlyTheirChildren) {
    GroupFrame group("group");
    group.Matrices().Add(Translation(5, 0, 0));
    auto* inner = CubeFrame("inner", SceneIdentityMatrix());
    group.AddChild(inner);
    D3DXMATRIX identity = SceneIdentityMatrix();
    group.RenderKey(0, 0, &recorder_, &identity, 0, 0);
    ASSERT_EQ(1u, recorder_.draws.size());
    EXPECT_EQ(5.0f, recorder_.draws[0].world._41);
}

// Each update of a camera frame gives camera_ a key under that frame's id. Updating the same frame
// again replaces its key, so two frames make two keys. With an identity matrix the eye sits at the
// origin, looks towards -z and has +y up.
TEST_F(FrameTest, CameraFramesSetCameraKeys) {
    CameraFrame first("camera");
    CameraFrame second("camera2");
    D3DXMATRIX identity = SceneIdentityMatrix();
    first.Update(0, 0, &identity);
    ASSERT_EQ(1, camera_.KeyCount());
    camera_.SelectKey(first.GetId());
    camera_.Update(0, nullptr);
    EXPECT_EQ(D3DXVECTOR3(0, 0, -1), camera_.At());
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), camera_.Eye());
    EXPECT_EQ(D3DXVECTOR3(0, 1, 0), camera_.Up());
    first.Matrices().Add(Translation(0, 0, 10));
    first.UpdateKey(0, 0, 0, &identity);
    second.UpdateAtTime(0.5f, 0, 0, &identity);
    EXPECT_EQ(2, camera_.KeyCount());
    camera_.Update(0, nullptr);
    // The key updated with the translation by 10 in z moves the eye there.
    EXPECT_EQ(D3DXVECTOR3(0, 0, 10), camera_.Eye());
}

// A TrackFrame counts its three track A entries. The root has no keys of its own, but its total
// counts the child's single track B key.
TEST_F(FrameTest, KeyCountsCoverTracksMeshesAndChildren) {
    TrackFrame track("track");
    track.Matrices().Add(SceneIdentityMatrix());
    for (int i = 0; i < 3; ++i) track.TrackA().Add(new FrameTrackAKey);
    EXPECT_EQ(3, track.GetKeyCount());
    Frame root("root");
    root.AddChild(new TrackFrame2("t2"));
    static_cast<TrackFrame2*>(root.GetChild(0))->TrackB().Add(new FrameTrackBKey);
    EXPECT_EQ(1, root.GetTotalKeyCount());
    EXPECT_EQ(0, root.GetKeyCount());
}

// Both frames use the same material index. The fade sets an override whose four colours take r, g,
// b of 0.25, 0.5 and 0.75, while the key's specular alpha 0.25 and power 3 are kept.
TEST_F(FrameTest, FadesChangeTheMaterialOfSecondPassFrames) {
    int index = materials_.Add(nullptr);
    auto* key = new D3DMATERIAL8(SceneDefaultMaterial());
    key->Specular = {0.5f, 0.5f, 0.5f, 0.25f};
    key->Power = 3.0f;
    materials_.GetMaterial(index)->AddKey(key);
    Frame plain("plain");
    plain.SetMaterial(index);
    auto* glass = new Frame("glass[T]");
    glass->SetMaterial(index);
    plain.AddChild(glass);
    plain.FadeMaterialKey(0, 2.0f, 0.25f, 0.5f, 0.75f);
    const D3DMATERIAL8* over = materials_.GetMaterial(index)->GetOverride();
    ASSERT_NE(nullptr, over);
    for (const D3DCOLORVALUE* c : {&over->Diffuse, &over->Ambient, &over->Specular, &over->Emissive}) {
        EXPECT_EQ(0.25f, c->r);
        EXPECT_EQ(0.5f, c->g);
        EXPECT_EQ(0.75f, c->b);
    }
    EXPECT_EQ(0.25f, over->Specular.a);
    EXPECT_EQ(3.0f, over->Power);
    // After this call the override holds the key's own specular red of 0.5 again.
    plain.FadeMaterialAtTime(0.0f, -1.0f, 0, 0, 0);
    EXPECT_EQ(0.5f, materials_.GetMaterial(index)->GetOverride()->Specular.r);
    plain.ClearMaterialFade();
    EXPECT_EQ(nullptr, materials_.GetMaterial(index)->GetOverride());
}

}  // namespace
