// Drawing calls of the software device: vertex fetch by vertex format, the plain transform-and-light path for
// untransformed vertices, primitive assembly and hand-off to the Rasterizer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/d3d_device.h"

namespace {

// For example, 2 primitives take 4 vertices as a strip or fan, 6 as a triangle list, and 3 as a
// line strip. Unknown types give 0, which DrawVertices refuses.
UINT VertexCountFor(D3DPRIMITIVETYPE type, UINT primitives) {
    switch (type) {
        case D3DPT_POINTLIST:
            return primitives;
        case D3DPT_LINELIST:
            return primitives * 2;
        case D3DPT_LINESTRIP:
            return primitives + 1;
        case D3DPT_TRIANGLELIST:
            return primitives * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return primitives + 2;
        default:
            return 0;
    }
}

// memcpy reads unaligned vertex bytes in host byte order.
float ReadFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Row vector times matrix: out = in x m, the row-vector layout the transforms use.
void Transform(const float in[4], const GfxMatrix& m, float out[4]) {
    for (int c = 0; c < 4; ++c)
        out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
}

// r = a x b; with row vectors, a acts first, so world x view x projection applies world first.
GfxMatrix Multiply(const GfxMatrix& a, const GfxMatrix& b) {
    GfxMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Each channel is clamped to 0..1 and scaled by truncation (0.5 gives 127). NaN gives 0, because
// !(v > 0) holds for it. The result is packed as ARGB.
uint32_t ToColour(float r, float g, float b, float a) {
    auto byte = [](float v) -> uint32_t {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return static_cast<uint32_t>(v * 255.0f);
    };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace

// The Rasterizer only gets texture stage 0 and this subset of render states.
PixelSetup IDirect3DDevice8::MakePixelSetup() const {
    PixelSetup p;
    const auto& rs = state_.renderStates;
    const auto& ts = state_.stageStates[0];
    p.texture = state_.textures[0];
    p.colorOp = ts[D3DTSS_COLOROP];
    p.colorArg1 = ts[D3DTSS_COLORARG1];
    p.colorArg2 = ts[D3DTSS_COLORARG2];
    p.alphaOp = ts[D3DTSS_ALPHAOP];
    p.alphaArg1 = ts[D3DTSS_ALPHAARG1];
    p.alphaArg2 = ts[D3DTSS_ALPHAARG2];
    p.textureFactor = rs[D3DRS_TEXTUREFACTOR];
    p.magFilter = ts[D3DTSS_MAGFILTER];
    p.minFilter = ts[D3DTSS_MINFILTER];
    p.addressU = ts[D3DTSS_ADDRESSU];
    p.addressV = ts[D3DTSS_ADDRESSV];
    p.borderColor = ts[D3DTSS_BORDERCOLOR];
    p.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
    p.alphaFunc = rs[D3DRS_ALPHAFUNC];
    p.alphaRef = rs[D3DRS_ALPHAREF];
    p.blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    p.srcBlend = rs[D3DRS_SRCBLEND];
    p.destBlend = rs[D3DRS_DESTBLEND];
    p.cullMode = rs[D3DRS_CULLMODE];
    return p;
}

RasterTarget IDirect3DDevice8::MakeTarget() {
    RasterTarget t;
    t.pixels = pixels_;
    t.width = width_;
    t.height = height_;
    // The pitch is in pixels and equals the width, because rows are packed.
    t.pitch = width_;
    const D3DVIEWPORT8& vp = state_.viewport;
    // The clip rectangle is the viewport clamped to the buffer.
    t.clipX0 = std::min<int>(static_cast<int>(vp.X), width_);
    t.clipY0 = std::min<int>(static_cast<int>(vp.Y), height_);
    t.clipX1 = std::min<int>(static_cast<int>(vp.X + vp.Width), width_);
    t.clipY1 = std::min<int>(static_cast<int>(vp.Y + vp.Height), height_);
    return t;
}

void IDirect3DDevice8::TransformVertices(const uint8_t* data, size_t count, UINT stride, DWORD fvf,
                                         RasterVertex* out, uint8_t* visible) const {
    // Every vertex starts visible; only the clip-w test below clears it.
    std::fill(visible, visible + count, 1);
    bool pretransformed = (fvf & D3DFVF_XYZRHW) != 0;
    // Position size: 16 bytes for XYZRHW, 12 for XYZ, else 0. With XYZ|NORMAL|DIFFUSE|TEX1, the
    // normal is at 12, the diffuse at 24 and the texture coordinates at 28.
    UINT offset = pretransformed ? 16 : ((fvf & D3DFVF_XYZ) ? 12 : 0);
    UINT normalOffset = offset;
    if (fvf & D3DFVF_NORMAL) offset += 12;
    int diffuseOffset = (fvf & D3DFVF_DIFFUSE) ? static_cast<int>(offset) : -1;
    if (fvf & D3DFVF_DIFFUSE) offset += 4;
    if (fvf & D3DFVF_SPECULAR) offset += 4;
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    UINT set = state_.stageStates[0][D3DTSS_TEXCOORDINDEX] & 7;
    // TEXCOORDINDEX picks an 8-byte set of two floats. An index beyond the vertex's sets falls
    // back to set 0, and no sets leaves u and v unwritten.
    int texOffset = sets > 0 ? static_cast<int>(offset + 8 * (set < sets ? set : 0)) : -1;

    // Pre-transformed vertices (every sprite) need no matrix.
    GfxMatrix wvp;
    if (!pretransformed) wvp = Multiply(Multiply(state_.world, state_.view), state_.projection);
    const D3DVIEWPORT8& vp = state_.viewport;
    bool lighting = !pretransformed && state_.renderStates[D3DRS_LIGHTING] != 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * stride;
        RasterVertex& v = out[i];
        // Without a diffuse colour the vertex is opaque white.
        v.color = diffuseOffset >= 0 ? ReadU32(p + diffuseOffset) : 0xFFFFFFFFu;
        if (texOffset >= 0) v.u = ReadFloat(p + texOffset), v.v = ReadFloat(p + texOffset + 4);
        if (pretransformed) {
            // Pre-transformed vertices are taken as they are: no viewport mapping and no lighting.
            v.x = ReadFloat(p), v.y = ReadFloat(p + 4), v.z = ReadFloat(p + 8), v.rhw = ReadFloat(p + 12);
            continue;
        }
        float in[4] = {ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8), 1.0f}, clip[4];
        Transform(in, wvp, clip);
        // Vertices with w at or near 0, behind the eye, or NaN are marked invisible, and every
        // primitive that uses one is skipped.
        if (!(clip[3] > 1e-6f)) {
            visible[i] = 0;
            continue;
        }
        float inv = 1.0f / clip[3];
        // Maps x/w and y/w from -1..1 onto the viewport with y flipped. In a 640 x 480 viewport,
        // x/w 0 gives x 320 and y/w 1 gives y 0.
        v.x = static_cast<float>(vp.X) + (clip[0] * inv + 1.0f) * 0.5f * static_cast<float>(vp.Width);
        v.y = static_cast<float>(vp.Y) + (1.0f - clip[1] * inv) * 0.5f * static_cast<float>(vp.Height);
        // z/w is mapped onto MinZ..MaxZ.
        v.z = vp.MinZ + clip[2] * inv * (vp.MaxZ - vp.MinZ);
        v.rhw = inv;
        if (lighting) {
            // Directional lights only: ambient + diffuse x max(0, n . -direction), in world space.
            const D3DMATERIAL8& m = state_.material;
            D3DCOLORVALUE diffuse = m.Diffuse;
            // With COLORVERTEX on and a vertex colour present, that colour, alpha included,
            // replaces the material's diffuse.
            if (diffuseOffset >= 0 && state_.renderStates[D3DRS_COLORVERTEX]) {
                uint32_t c = v.color;
                diffuse = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           (c >> 24) / 255.0f};
            }
            DWORD amb = state_.renderStates[D3DRS_AMBIENT];
            // Base colour: emissive plus material ambient times the global ambient channel.
            float r = m.Emissive.r + m.Ambient.r * ((amb >> 16) & 0xFF) / 255.0f;
            float g = m.Emissive.g + m.Ambient.g * ((amb >> 8) & 0xFF) / 255.0f;
            float b = m.Emissive.b + m.Ambient.b * (amb & 0xFF) / 255.0f;
            if (fvf & D3DFVF_NORMAL) {
                float n4[4] = {ReadFloat(p + normalOffset), ReadFloat(p + normalOffset + 4),
                               ReadFloat(p + normalOffset + 8), 0.0f},
                      wn[4];
                // The normal has w 0, so the world's translation does not move it. It is
                // normalised unless its length is near zero.
                Transform(n4, state_.world, wn);
                float len = std::sqrt(wn[0] * wn[0] + wn[1] * wn[1] + wn[2] * wn[2]);
                if (len > 1e-5f) wn[0] /= len, wn[1] /= len, wn[2] /= len;
                for (int l = 0; l < kGfxLightCount; ++l) {
                    const D3DLIGHT8& light = state_.lights[l];
                    if (!state_.lightEnabled[l] || light.Type != D3DLIGHT_DIRECTIONAL) continue;
                    D3DVECTOR d = light.Direction;
                    float dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                    if (dl <= 1e-5f) continue;
                    // The light's direction is normalised through dl. A light shining from behind
                    // the surface adds nothing.
                    float ndotl = -(wn[0] * d.x + wn[1] * d.y + wn[2] * d.z) / dl;
                    if (ndotl <= 0) continue;
                    r += diffuse.r * light.Diffuse.r * ndotl;
                    g += diffuse.g * light.Diffuse.g * ndotl;
                    b += diffuse.b * light.Diffuse.b * ndotl;
                }
            }
            // Without a normal, only emissive and ambient remain. Alpha comes from the diffuse
            // colour.
            v.color = ToColour(r, g, b, diffuse.a);
        }
    }
}

HRESULT IDirect3DDevice8::DrawVertices(D3DPRIMITIVETYPE type, const VertexBytes& vertices,
                                       const std::vector<uint32_t>* indices, UINT primitiveCount,
                                       UINT firstVertex) {
    const uint8_t* data = vertices.data;
    const size_t dataSize = vertices.size;
    const UINT stride = vertices.stride;
    const DWORD fvf = vertices.fvf;
    UINT needed = VertexCountFor(type, primitiveCount);
    // A bad type, a zero stride or null data is refused. A lost device succeeds silently without
    // drawing.
    if (needed == 0 || stride == 0 || !data) return D3DERR_INVALIDCALL;
    if (coop_ != S_OK) return S_OK;
    // Only whole vertices count as available.
    size_t available = dataSize / stride;
    // Vertex numbers of the primitive stream; small draws (sprites) stay off the heap.
    uint32_t orderSmall[16];
    std::vector<uint32_t> orderLarge;
    uint32_t* order = orderSmall;
    // Draws of more than 16 vertices use the heap.
    if (needed > 16) orderLarge.resize(needed), order = orderLarge.data();
    for (UINT i = 0; i < needed; ++i) order[i] = indices ? (*indices)[i] : firstVertex + i;
    // Only the min..max vertex range is transformed, and order is rebased to it. Indices 100, 101,
    // 102 give count 3 and order 0, 1, 2.
    uint32_t minIndex = *std::min_element(order, order + needed),
             maxIndex = *std::max_element(order, order + needed);
    // Any index past the buffer refuses the whole draw before anything is drawn.
    if (maxIndex >= available) return D3DERR_INVALIDCALL;
    size_t count = static_cast<size_t>(maxIndex - minIndex) + 1;
    for (UINT i = 0; i < needed; ++i) order[i] -= minIndex;

    RasterVertex vertsSmall[16];
    uint8_t visibleSmall[16];
    std::vector<RasterVertex> vertsLarge;
    std::vector<uint8_t> visibleLarge;
    RasterVertex* verts = vertsSmall;
    uint8_t* visible = visibleSmall;
    if (count > 16) {
        vertsLarge.resize(count), visibleLarge.resize(count);
        verts = vertsLarge.data(), visible = visibleLarge.data();
    }
    TransformVertices(data + static_cast<size_t>(minIndex) * stride, count, stride, fvf, verts, visible);
    PixelSetup setup = MakePixelSetup();
    RasterTarget target = MakeTarget();
    auto ok = [&](uint32_t i) { return visible[i] != 0; };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (ok(a) && ok(b) && ok(c)) Rasterizer::DrawTriangle(target, setup, verts[a], verts[b], verts[c]);
    };
    auto line = [&](uint32_t a, uint32_t b) {
        if (ok(a) && ok(b)) Rasterizer::DrawLine(target, setup, verts[a], verts[b]);
    };
    switch (type) {
        case D3DPT_POINTLIST:
            // Points are drawn as lines one pixel long.
            for (UINT i = 0; i < needed; ++i) {
                const RasterVertex& v = verts[order[i]];
                if (!ok(order[i])) continue;
                RasterVertex end = v;
                end.x += 1.0f;
                Rasterizer::DrawLine(target, setup, v, end);
            }
            break;
        case D3DPT_LINELIST:
            for (UINT i = 0; i + 1 < needed; i += 2) line(order[i], order[i + 1]);
            break;
        case D3DPT_LINESTRIP:
            for (UINT i = 0; i + 1 < needed; ++i) line(order[i], order[i + 1]);
            break;
        case D3DPT_TRIANGLELIST:
            for (UINT i = 0; i + 2 < needed; i += 3) tri(order[i], order[i + 1], order[i + 2]);
            break;
        case D3DPT_TRIANGLESTRIP:
            // A two-triangle strip with all four vertices visible goes to DrawQuadStrip as a
            // single quad; otherwise it is drawn as triangles.
            if (primitiveCount == 2 && ok(order[0]) && ok(order[1]) && ok(order[2]) && ok(order[3])) {
                RasterVertex quad[4] = {verts[order[0]], verts[order[1]], verts[order[2]], verts[order[3]]};
                Rasterizer::DrawQuadStrip(target, setup, quad);
                break;
            }
            for (UINT i = 0; i < primitiveCount; ++i) {
                // Odd triangles swap their first two vertices to keep the winding that culling
                // sees. For i 1, that is order 2, 1, 3.
                if (i & 1)
                    tri(order[i + 1], order[i], order[i + 2]);
                else
                    tri(order[i], order[i + 1], order[i + 2]);
            }
            break;
        case D3DPT_TRIANGLEFAN:
            // Every fan triangle shares vertex 0.
            for (UINT i = 0; i < primitiveCount; ++i) tri(order[0], order[i + 1], order[i + 2]);
            break;
        default:
            return D3DERR_INVALIDCALL;
    }
    return S_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    // Zero primitives succeed before any other check.
    if (primitiveCount == 0) return S_OK;
    if (!state_.stream || state_.stream->IsLocked()) return D3DERR_INVALIDCALL;
    // A stride of 0 from SetStreamSource is derived from the vertex format.
    UINT stride = state_.streamStride ? state_.streamStride : GfxFvfStride(state_.fvf);
    return DrawVertices(type, {state_.stream->Data(), state_.stream->Length(), stride, state_.fvf}, nullptr,
                        primitiveCount, startVertex);
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT, UINT startIndex,
                                               UINT primitiveCount) {
    if (primitiveCount == 0) return S_OK;
    if (!state_.stream || !state_.indices || state_.stream->IsLocked() || state_.indices->IsLocked())
        return D3DERR_INVALIDCALL;
    UINT needed = VertexCountFor(type, primitiveCount);
    UINT width = state_.indices->Format() == D3DFMT_INDEX32 ? 4 : 2;
    const uint8_t* ib = state_.indices->Data();
    size_t total = state_.indices->Length() / width;
    // The check is written as needed > total - startIndex, so startIndex + needed cannot overflow.
    if (needed == 0 || startIndex > total || needed > total - startIndex) return D3DERR_INVALIDCALL;
    std::vector<uint32_t> indices(needed);
    for (UINT i = 0; i < needed; ++i) {
        const uint8_t* p = ib + static_cast<size_t>(startIndex + i) * width;
        // 16-bit indices are read little-endian.
        uint32_t v = width == 4 ? ReadU32(p) : static_cast<uint32_t>(p[0] | (p[1] << 8));
        // baseVertex is added to each index, and DrawVertices then checks the sums against the
        // buffer.
        indices[i] = v + state_.baseVertex;
    }
    UINT stride = state_.streamStride ? state_.streamStride : GfxFvfStride(state_.fvf);
    return DrawVertices(type, {state_.stream->Data(), state_.stream->Length(), stride, state_.fvf}, &indices,
                        primitiveCount, 0);
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                          UINT stride) {
    if (primitiveCount == 0) return S_OK;
    UINT needed = VertexCountFor(type, primitiveCount);
    // The buffer size is exactly the vertices needed, so drawing starts at vertex 0.
    return DrawVertices(
        type,
        {static_cast<const uint8_t*>(vertices), static_cast<size_t>(needed) * stride, stride, state_.fvf},
        nullptr, primitiveCount, 0);
}
