// Completing a mesh's per-vertex arrays and turning per-corner texture coordinates into per-vertex ones.
#include <map>
#include <utility>

#include "scene3d/mesh.h"

namespace {

// True when pair `index` of the pool is all there (a negative index never is).
bool PoolHolds(const std::vector<float>& pool, int32_t index) {
    return index >= 0 && 2 * static_cast<uint64_t>(index) + 1 < pool.size();
}

}  // namespace

HRESULT Mesh::CompleteArrays() {
    const size_t p = positions.size();
    if (vertexTexCoords.size() < 2 * p) vertexTexCoords.resize(2 * p, 0.0f);
    if (vertexNormals.size() < p) vertexNormals.resize(p, D3DXVECTOR3());
    if (cornerTexIndices.size() < corners.size()) return E_FAIL;
    // Every vertex takes the pair of the last corner that uses it.
    for (size_t c = 0; c < corners.size(); ++c) {
        int32_t v = corners[c];
        if (v < 0 || static_cast<size_t>(v) >= p) continue;
        int32_t w = cornerTexIndices[c];
        if (!PoolHolds(texCoordPool, w)) return E_FAIL;
        vertexTexCoords[2 * v] = texCoordPool[2 * size_t(w)];
        vertexTexCoords[2 * v + 1] = texCoordPool[2 * size_t(w) + 1];
    }
    return SplitVerticesByTexCoords() ? E_FAIL : 0;
}

// Gives every corner whose vertex carries another pair than the corner's own a vertex of its own, shared by
// all corners with the same vertex and pair. Returns 1 when a corner names a pair outside the pool.
int Mesh::SplitVerticesByTexCoords() {
    const size_t n = positions.size();
    // The corners of each (vertex, pair) still pointing at an original vertex, so a split redirects them at
    // once instead of searching every corner again.
    std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> users;
    for (size_t c = 0; c < corners.size(); ++c)
        if (corners[c] >= 0 && static_cast<size_t>(corners[c]) < n)
            users[{corners[c], cornerTexIndices[c]}].push_back(c);
    for (size_t c = 0; c < corners.size(); ++c) {
        if (n > 0 && !PoolHolds(texCoordPool, cornerTexIndices[c])) return 1;
        int32_t v = corners[c];
        if (v < 0 || static_cast<size_t>(v) >= n) continue;
        int32_t w = cornerTexIndices[c];
        float u = texCoordPool[2 * size_t(w)], t = texCoordPool[2 * size_t(w) + 1];
        if (vertexTexCoords[2 * v] == u && vertexTexCoords[2 * v + 1] == t) continue;
        positions.push_back(positions[v]);
        vertexTexCoords.push_back(u);
        vertexTexCoords.push_back(t);
        vertexNormals.push_back(vertexNormals[v]);
        auto m = static_cast<int32_t>(positions.size() - 1);
        std::vector<size_t>& list = users[{v, w}];
        for (size_t c2 : list) corners[c2] = m;
        list.clear();
    }
    return 0;
}
