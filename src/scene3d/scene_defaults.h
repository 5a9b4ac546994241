// The fixed values every 3D object falls back on: the identity matrix, the default material (white diffuse
// and ambient, no specular or emissive, power 0) and the origin; and the conversions of colours and vectors
// the engine shares.
#pragma once

#include <cstdint>

#include "base/utility.h"
#include "platform/d3dmath.h"
#include "platform/gfx/d3d_types.h"

const D3DXMATRIX& SceneIdentityMatrix();
const D3DMATERIAL8& SceneDefaultMaterial();
const D3DXVECTOR3& SceneOrigin();

// A material colour as 32-bit ARGB: each channel times 255, truncated toward zero, its low 8 bits kept (so
// values outside 0..1 wrap).
uint32_t ColorValueToArgb(const D3DCOLORVALUE& color);

// The point transformed by the matrix, the w component ignored.
D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m);
