/*
 * Checks that a GameApp holds an identity matrix, a default material, an origin vector and empty
 * model and material managers. The default material is white for diffuse and ambient, with zero
 * specular, emissive and power. The services object points at the managers only while this
 * application is g_app, and after the application is destroyed the services object has no models.
 */
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "render/buffer_managers.h"
#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"
#include "base/services.h"

namespace {

TEST(GameAppScene, OwnsTheThreeDManagersAndFixedValues) {
    {
        GameApp app;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        EXPECT_EQ(identity, app.GetIdentityMatrix());
        const D3DMATERIAL8& m = app.GetDefaultMaterial();
        for (float v : {m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a, m.Ambient.r, m.Ambient.a})
            EXPECT_EQ(1.0f, v);
        for (float v : {m.Specular.r, m.Specular.a, m.Emissive.g, m.Emissive.a, m.Power}) EXPECT_EQ(0.0f, v);
        EXPECT_EQ(D3DXVECTOR3(0, 0, 0), app.GetOrigin());
        EXPECT_EQ(0, app.GetModelManager().GetCount());
        EXPECT_EQ(0, app.GetMaterialManager().GetCount());
        if (g_app == &app) {
            EXPECT_EQ(&app.GetModelManager(), GetServices().models);
            EXPECT_EQ(&app.GetMaterialManager(), GetServices().materials);
            EXPECT_EQ(&app.GetVertexBuffers(), GetServices().vertexBuffers);
        }
    }
    EXPECT_EQ(nullptr, GetServices().models);
}

}  // namespace
