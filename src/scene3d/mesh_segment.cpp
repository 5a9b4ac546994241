// The segment test of a mesh taken as a closed solid: b inside the solid, or the segment from b towards a
// crossing one of its triangles.
#include <algorithm>
#include <cmath>

#include "scene3d/mesh.h"

namespace {

constexpr float kEpsilon = 0.00001f;

struct Triangle {
    D3DXVECTOR3 p0, p1, p2, n;
};

struct Crossing {
    float t;
    int leaves;  // 1 where the ray leaves the solid, 0 where it enters
};

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    D3DXVECTOR3 out;
    D3DXVec3Cross(&out, &a, &b);
    return out;
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return D3DXVec3Dot(&a, &b);
}

// Strictly inside the triangle: a point on an edge or corner is not.
bool InTriangle(const Triangle& tri, const D3DXVECTOR3& x) {
    D3DXVECTOR3 c1 = Cross(tri.p1 - tri.p0, x - tri.p0);
    D3DXVECTOR3 c2 = Cross(tri.p2 - tri.p1, x - tri.p1);
    D3DXVECTOR3 c3 = Cross(tri.p0 - tri.p2, x - tri.p2);
    return Dot(c1, c2) > 0 && Dot(c1, c3) > 0;
}

bool InBox(const D3DXVECTOR3& p, const D3DXVECTOR3& lo, const D3DXVECTOR3& hi) {
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
}

// a and b lie strictly on different sides of one of the six bounding values.
bool StraddlesABound(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& lo,
                     const D3DXVECTOR3& hi) {
    const float bounds[6] = {lo.x, hi.x, lo.y, hi.y, lo.z, hi.z};
    const float av[3] = {a.x, a.y, a.z}, bv[3] = {b.x, b.y, b.z};
    for (int i = 0; i < 6; ++i)
        if ((bounds[i] - bv[i / 2]) * (bounds[i] - av[i / 2]) < 0) return true;
    return false;
}

// Orders the crossings of the ray and merges them into alternating enter, leave pairs.
void Normalise(std::vector<Crossing>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Crossing& x, const Crossing& y) { return x.t < y.t; });
    if (list.front().leaves == 1) list.insert(list.begin(), Crossing{0.0f, 0});
    if (list.back().leaves == 0) list.push_back(Crossing{1.0f, 1});
    size_t i = 0;
    while (i + 1 < list.size()) {
        if (list[i].leaves == 0 && list[i + 1].leaves == 0) {
            list.erase(list.begin() + static_cast<long>(i) + 1);
        } else if (list[i].leaves == 1 && list[i + 1].leaves == 1) {
            list.erase(list.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

int Mesh::IntersectSegment(const D3DXVECTOR3* a, const D3DXVECTOR3* b, float* tOut) const {
    if (!a || !b) return 0;
    const D3DXVECTOR3 lo = box_.corners[0], hi = box_.corners[6];
    // The triangles that take part: corners and face normal present, every vertex index in range.
    std::vector<Triangle> tris;
    const size_t p = positions.size();
    for (size_t i = 0; i < corners.size() / 3 && i < faceNormals.size(); ++i) {
        const int32_t* c = &corners[3 * i];
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || size_t(c[0]) >= p || size_t(c[1]) >= p || size_t(c[2]) >= p)
            continue;
        tris.push_back(Triangle{positions[c[0]], positions[c[1]], positions[c[2]], faceNormals[i]});
    }
    const bool bInBox = InBox(*b, lo, hi);
    if (!bInBox && !InBox(*a, lo, hi) && !StraddlesABound(*a, *b, lo, hi)) return 0;
    if (bInBox && !corners.empty()) {
        const float w = hi.x - lo.x;
        if (w > kEpsilon && corners.size() >= 3) {
            const D3DXVECTOR3 origin(lo.x, b->y, b->z), dir(w, 0, 0);
            const float tb = (b->x - lo.x) / w;
            std::vector<Crossing> list;
            for (const Triangle& tri : tris) {
                float dn = Dot(tri.n, dir);
                if (std::fabs(dn) <= kEpsilon) continue;
                float t = (Dot(tri.n, tri.p0) - Dot(tri.n, origin)) / dn;
                if (t < 0) continue;
                if (InTriangle(tri, origin + dir * t)) list.push_back(Crossing{t, tri.n.x >= 0 ? 1 : 0});
            }
            if (!list.empty()) {
                Normalise(list);
                for (size_t k = 0; k + 1 < list.size(); ++k)
                    if (list[k].leaves == 0 && list[k + 1].leaves == 1 && list[k].t <= tb &&
                        tb <= list[k + 1].t) {
                        if (tOut) *tOut = 0.0f;
                        return 1;
                    }
            }
        }
    }
    const D3DXVECTOR3 d = *a - *b;
    if (D3DXVec3Length(&d) <= kEpsilon) return 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Triangle& tri : tris) {
            float dd = Dot(tri.n, d);
            if (pass == 0 ? !(dd < kEpsilon) : !(dd > kEpsilon)) continue;
            float t = (Dot(tri.n, tri.p0) - Dot(tri.n, *b)) / dd;
            if (!(t >= 0 && t <= 1)) continue;
            if (InTriangle(tri, *b + d * t)) {
                if (tOut) *tOut = t;
                return 1;
            }
        }
    }
    return 0;
}
