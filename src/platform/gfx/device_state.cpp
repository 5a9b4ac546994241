/*
 * Copies, resets and partially copies the device's settable state while keeping reference counts
 * balanced. StateMask::ForType turns a state-block type into a per-entry mask, and CopyMaskedState
 * moves exactly the masked entries from one DeviceState to another. Every texture, vertex-buffer
 * and index-buffer pointer changes only through AssignReference, so each non-null slot owns one
 * reference. That reference is released on reassignment, by DropReferences, or by the destructor.
 */
#include "platform/gfx/device_state.h"

// AssignReference adds the new reference before releasing the old one, so an object shared by both
// states never drops to zero in between. The copy constructor relies on this operator, running it
// after its pointers start as null.
DeviceState& DeviceState::operator=(const DeviceState& other) {
    if (this == &other) return *this;
    for (int i = 0; i < kGfxStageCount; ++i) AssignReference(textures[i], other.textures[i]);
    AssignReference(stream, other.stream);
    AssignReference(indices, other.indices);
    renderStates = other.renderStates;
    stageStates = other.stageStates;
    world = other.world, view = other.view, projection = other.projection;
    material = other.material;
    lights = other.lights;
    lightEnabled = other.lightEnabled;
    streamStride = other.streamStride;
    fvf = other.fvf;
    baseVertex = other.baseVertex;
    viewport = other.viewport;
    return *this;
}

void DeviceState::DropReferences() {
    for (auto& t : textures) AssignReference(t, static_cast<IDirect3DTexture8*>(nullptr));
    AssignReference(stream, static_cast<IDirect3DVertexBuffer8*>(nullptr));
    AssignReference(indices, static_cast<IDirect3DIndexBuffer8*>(nullptr));
}

void DeviceState::SetDefaults(DeviceState* s, UINT width, UINT height) {
    // References are released first, because the fills below reset only plain values.
    s->DropReferences();
    s->renderStates.fill(0);
    auto& rs = s->renderStates;
    rs[D3DRS_ZENABLE] = 0;
    rs[D3DRS_FILLMODE] = 3;
    rs[D3DRS_SHADEMODE] = 2;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_LASTPIXEL] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = 1;
    for (int stage = 0; stage < kGfxStageCount; ++stage) {
        auto& ts = s->stageStates[stage];
        ts.fill(0);
        // Only stage 0 is active by default: it modulates texture with current colour and takes
        // alpha from the texture.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the coordinate set with its own number; for example, stage 1 reads set
        // 1.
        ts[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(stage);
        ts[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    }
    s->world = s->view = s->projection = GfxMatrix{};
    s->material = D3DMATERIAL8{};
    s->lights.fill(D3DLIGHT8{});
    s->lightEnabled.fill(0);
    s->streamStride = 0;
    s->fvf = 0;
    s->baseVertex = 0;
    // The viewport covers the whole width x height target with depth range 0..1.
    s->viewport = D3DVIEWPORT8{0, 0, width, height, 0.0f, 1.0f};
}

namespace {

// Render states that belong to vertex processing; the rest are pixel states.
bool IsVertexRenderState(int id) {
    switch (id) {
        case D3DRS_SHADEMODE:
        case D3DRS_CULLMODE:
        case D3DRS_FOGENABLE:
        case D3DRS_FOGCOLOR:
        case D3DRS_LIGHTING:
        case D3DRS_AMBIENT:
        case D3DRS_COLORVERTEX:
        case D3DRS_NORMALIZENORMALS:
        case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_AMBIENTMATERIALSOURCE:
        case D3DRS_SPECULARENABLE:
            return true;
        default:
            return false;
    }
}

bool IsVertexStageState(int id) {
    return id == D3DTSS_TEXCOORDINDEX || id == D3DTSS_TEXTURETRANSFORMFLAGS;
}

}  // namespace

StateMask StateMask::ForType(D3DSTATEBLOCKTYPE type) {
    StateMask m;
    bool all = type != D3DSBT_PIXELSTATE && type != D3DSBT_VERTEXSTATE;
    bool vertex = type == D3DSBT_VERTEXSTATE;
    for (int i = 0; i < kGfxRenderStateCount; ++i)
        m.renderStates[i] = all || (IsVertexRenderState(i) == vertex);
    for (auto& stage : m.stageStates)
        for (int i = 0; i < kGfxStageStateCount; ++i) stage[i] = all || (IsVertexStageState(i) == vertex);
    // Only ALL blocks keep textures, transforms, material, stream, indices and viewport.
    if (all) {
        m.textures.fill(true);
        m.world = m.view = m.projection = m.material = true;
        m.stream = m.fvf = m.indices = m.viewport = true;
    }
    // Vertex blocks also keep lights and the vertex format; a pixel block keeps neither.
    if (all || vertex) {
        m.lights.fill(true);
        m.lightEnabled.fill(true);
        m.fvf = true;
    }
    return m;
}

void CopyMaskedState(const StateMask& mask, const DeviceState& from, DeviceState* to) {
    for (int i = 0; i < kGfxRenderStateCount; ++i)
        if (mask.renderStates[i]) to->renderStates[i] = from.renderStates[i];
    for (int s = 0; s < kGfxStageCount; ++s) {
        for (int i = 0; i < kGfxStageStateCount; ++i)
            if (mask.stageStates[s][i]) to->stageStates[s][i] = from.stageStates[s][i];
        if (mask.textures[s]) AssignReference(to->textures[s], from.textures[s]);
    }
    if (mask.world) to->world = from.world;
    if (mask.view) to->view = from.view;
    if (mask.projection) to->projection = from.projection;
    if (mask.material) to->material = from.material;
    for (int i = 0; i < kGfxLightCount; ++i) {
        if (mask.lights[i]) to->lights[i] = from.lights[i];
        if (mask.lightEnabled[i]) to->lightEnabled[i] = from.lightEnabled[i];
    }
    // The stride travels with the vertex buffer and the base vertex with the index buffer, so each
    // pair is restored together.
    if (mask.stream) {
        AssignReference(to->stream, from.stream);
        to->streamStride = from.streamStride;
    }
    if (mask.fvf) to->fvf = from.fvf;
    if (mask.indices) {
        AssignReference(to->indices, from.indices);
        to->baseVertex = from.baseVertex;
    }
    if (mask.viewport) to->viewport = from.viewport;
}
