// A software device behind the render hooks, the buffer, texture, material and model managers and a camera
// wired into the 3D engine's context, and a recording scene device to draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture_manager.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/buffer_managers.h"
#include "render/camera.h"
#include "render/render_hooks.h"
#include "scene3d/material_manager.h"
#include "scene3d/mesh.h"
#include "scene3d/model_manager.h"
#include "scene3d/model_writer.h"
#include "scene3d/recording_scene_device.h"

class SceneTest : public ::testing::Test {
protected:
    // Makes the device through the engine's own IDirect3D8 with a 32 x 32 windowed back buffer; if
    // CreateDevice fails, the ASSERT ends SetUp before the render hooks and services are set.
    void SetUp() override {
        d3d_ = new IDirect3D8();
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = 32;
        pp.BackBufferHeight = 32;
        pp.Windowed = 1;
        ASSERT_EQ(S_OK, d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                           &pp, &device_));
        // The hook captures this, so it is valid only while the fixture lives; TearDown puts
        // default hooks back.
        GetRenderHooks().device = [this] { return device_; };
        // Clears whatever an earlier test left in the services before they are pointed at this
        // fixture's members.
        ResetServices();
        Services& services = GetServices();
        services.vertexBuffers = &vertexBuffers_;
        services.indexBuffers = &indexBuffers_;
        services.materials = &materials_;
        services.models = &models_;
        services.camera = &camera_;
        services.textures = &textures_;
        services.animations = &animTextures_;
    }
    // Empties the models, materials and buffers first, then resets the services, then releases the
    // device and interface, and restores the render hooks last.
    void TearDown() override {
        models_.Clear();
        materials_.Clear();
        vertexBuffers_.DeleteAll();
        indexBuffers_.DeleteAll();
        ResetServices();
        device_->Release();
        d3d_->Release();
        GetRenderHooks() = RenderHooks{};
    }

    // A mesh of the unit cube (-0.5 .. 0.5), its buffers not yet made.
    static std::unique_ptr<Mesh> UnitCubeMesh() {
        // Only positions, corners and face normals are copied from the cube; every other mesh
        // field keeps its default.
        auto mesh = std::make_unique<Mesh>(nullptr);
        ModelMeshData cube = UnitCube();
        mesh->positions = cube.positions;
        mesh->corners = cube.corners;
        mesh->faceNormals = cube.faceNormals;
        return mesh;
    }

    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    TextureManager textures_;
    AnimTextureManager animTextures_;
    VertexBufferManager vertexBuffers_;
    IndexBufferManager indexBuffers_;
    MaterialManager materials_;
    ModelManager models_;
    Camera camera_{nullptr, nullptr};
    // SetUp does not put this in the services object, so a test reaches it only through the
    // fixture.
    RecordingSceneDevice recorder_;
};
