// A scene device that writes down every call the 3D engine makes, keeps the render states it is given, and
// copies the indices of every indexed draw out of the bound index buffer.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/d3d_resources.h"
#include "scene3d/scene_device.h"

// One draw call together with the device state at the moment it was made: the format, stride,
// world matrix, material, cull and lighting states, and copies of the bound buffers' bytes.
struct RecordedDraw {
    D3DPRIMITIVETYPE type = 0;
    bool indexed = false;
    UINT vertexCount = 0;     // indexed draws
    UINT primitiveCount = 0;  // both
    DWORD fvf = 0;
    UINT stride = 0;
    DWORD cullMode = 0;
    DWORD lighting = 0;
    D3DXMATRIX world;
    D3DMATERIAL8 material;
    std::vector<uint32_t> indices;  // indexed draws: the indices the draw reads
    std::vector<uint8_t> vertices;  // the bound vertex buffer's bytes
};

// Each setter stores its value, and draws snapshot that state through Record, so a test sees
// exactly what was bound at each draw. Only some calls add their name to calls.
class RecordingSceneDevice : public SceneDevice {
public:
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) override {
        if (type == D3DTS_WORLD && matrix) world = *matrix;
        calls.push_back("SetTransform");
        return S_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL8* m) override {
        if (m) material = *m;
        calls.push_back("SetMaterial");
        return S_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* t) override {
        textures[stage] = t;
        calls.push_back("SetTexture");
        return S_OK;
    }
    // Reading a state that was never set inserts and returns 0 through the map's operator[].
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override {
        *value = states[state];
        return S_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        states[state] = value;
        calls.push_back("SetRenderState");
        return S_OK;
    }
    // The shader, stream and index setters change state without adding an entry to calls.
    HRESULT SetVertexShader(DWORD f) override {
        fvf = f;
        return S_OK;
    }
    // The stream number is ignored, so only one stream is kept.
    HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer8* buffer, UINT s) override {
        stream = buffer;
        stride = s;
        return S_OK;
    }
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT) override {
        indices = buffer;
        return S_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT, UINT primitiveCount) override {
        draws.push_back(Record(type, false, 0, primitiveCount));
        calls.push_back("DrawPrimitive");
        return S_OK;
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT numVertices, UINT,
                                 UINT primitiveCount) override {
        RecordedDraw d = Record(type, true, numVertices, primitiveCount);
        // Every entry of the bound index buffer is copied, whatever range the draw names: 4 bytes
        // each for the 32-bit format and 2 otherwise. Without a bound buffer the list stays empty.
        if (indices) {
            const bool wide = indices->Format() == D3DFMT_INDEX32;
            for (UINT i = 0; i < indices->Length() / (wide ? 4 : 2); ++i) {
                uint32_t v = 0;
                std::memcpy(&v, indices->Data() + i * (wide ? 4 : 2), wide ? 4 : 2);
                d.indices.push_back(v);
            }
        }
        draws.push_back(d);
        calls.push_back("DrawIndexedPrimitive");
        return S_OK;
    }

    std::vector<std::string> calls;
    std::vector<RecordedDraw> draws;
    std::map<D3DRENDERSTATETYPE, DWORD> states;
    std::map<DWORD, IDirect3DTexture8*> textures;
    D3DXMATRIX world;
    D3DMATERIAL8 material;
    DWORD fvf = 0;
    UINT stride = 0;
    IDirect3DVertexBuffer8* stream = nullptr;
    IDirect3DIndexBuffer8* indices = nullptr;

private:
    // Copies the current state into a new record. Reading the cull and lighting states through
    // operator[] inserts 0 for states never set, and vertex bytes are copied only when a stream is
    // bound.
    RecordedDraw Record(D3DPRIMITIVETYPE type, bool indexed, UINT vertexCount, UINT primitiveCount) {
        RecordedDraw d;
        d.type = type, d.indexed = indexed, d.vertexCount = vertexCount, d.primitiveCount = primitiveCount;
        d.fvf = fvf, d.stride = stride, d.world = world, d.material = material;
        d.cullMode = states[D3DRS_CULLMODE], d.lighting = states[D3DRS_LIGHTING];
        if (stream) d.vertices.assign(stream->Data(), stream->Data() + stream->Length());
        return d;
    }
};
