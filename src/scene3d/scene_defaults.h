// The fixed values every 3D object falls back on: the identity matrix, the default material (white diffuse
// and ambient, no specular or emissive, power 0) and the origin; and the conversions of colours and vectors
// the engine shares.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"
#include "platform/gfx/d3d_types.h"

const D3DXMATRIX& SceneIdentityMatrix();
const D3DMATERIAL8& SceneDefaultMaterial();
const D3DXVECTOR3& SceneOrigin();

// A material colour as 32-bit ARGB: each channel times 255, truncated toward zero, its low 8 bits kept (so
// values outside 0..1 wrap).
uint32_t ColorValueToArgb(const D3DCOLORVALUE& color);

// The vector divided by its length; (0, 0, 0) when the length is not above 1e-5.
D3DXVECTOR3 NormalizedOrZero(const D3DXVECTOR3& v);

// The point transformed by the matrix, the w component ignored.
D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m);

// The eight corners of an axis-aligned box, numbered 1 to 8 (stored 0 to 7): corner 1 the minimum, corner 7
// the maximum.
struct MeshBox {
    D3DXVECTOR3 corners[8];

    void Reset() {
        for (D3DXVECTOR3& c : corners) c = D3DXVECTOR3(0, 0, 0);
    }
};
