/*
 * Builds each of the engine's shared constants once, as a function-local static, and converts
 * colour values to ARGB and points by matrices.
 */
#include "scene3d/scene_defaults.h"

#include <cmath>

const D3DXMATRIX& SceneIdentityMatrix() {
    static const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return identity;
}

const D3DMATERIAL8& SceneDefaultMaterial() {
    static const D3DMATERIAL8 material = [] {
        D3DMATERIAL8 m;
        m.Diffuse = {1, 1, 1, 1};
        m.Ambient = {1, 1, 1, 1};
        return m;
    }();
    return material;
}

const D3DXVECTOR3& SceneOrigin() {
    static const D3DXVECTOR3 origin(0, 0, 0);
    return origin;
}

namespace {

uint32_t Channel(float value) {
    double scaled = static_cast<double>(value) * 255.0;
    if (!(std::fabs(scaled) < 9.0e18)) return 0;  // NaN or out of any integer range
    // The channel is truncated toward zero and then only its low 8 bits are kept. So 0.5 gives
    // 127, 1.2 gives 306 & 0xFF = 50, and −0.1 gives −25, which becomes 231.
    return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFFu;
}

}  // namespace

uint32_t ColorValueToArgb(const D3DCOLORVALUE& color) {
    // Alpha lands in the top byte, followed by red, green and blue, so opaque white gives
    // 0xFFFFFFFF.
    return (Channel(color.a) << 24) | (Channel(color.r) << 16) | (Channel(color.g) << 8) | Channel(color.b);
}

D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m) {
    D3DXVECTOR4 out;
    // D3DXVec3Transform treats p as (x, y, z, 1), so the matrix's translation applies. The
    // resulting w is dropped without dividing by it.
    D3DXVec3Transform(&out, &p, &m);
    return D3DXVECTOR3(out.x, out.y, out.z);
}
