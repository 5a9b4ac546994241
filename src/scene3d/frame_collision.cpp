// The collision of a moving sphere with the boxes of a frame's key meshes: the positions are corrected so the
// sphere stops at, and slides along, the box face it hits.
#include <cmath>

#include "scene3d/frame.h"
#include "scene3d/scene_defaults.h"

namespace {

// Threshold below which lengths, dot products and distances count as zero.
constexpr float kEpsilon = 0.00001f;
constexpr int kFaceCount = 6;
// Corner numbers (0-based) around each face: +X, -X, +Y, -Y, +Z, -Z.
constexpr int kFaces[kFaceCount][4] = {{2, 3, 7, 6}, {0, 1, 5, 4}, {4, 5, 6, 7},
                                       {0, 1, 2, 3}, {1, 2, 6, 5}, {0, 3, 7, 4}};
// Row i is the box-space axis that points out of face i in kFaces; transforming it gives that
// face's normal.
constexpr float kAxes[kFaceCount][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return D3DXVec3Dot(&a, &b);
}

float Length(const D3DXVECTOR3& v) {
    return D3DXVec3Length(&v);
}

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    D3DXVECTOR3 out;
    D3DXVec3Cross(&out, &a, &b);
    return out;
}

// The transformed box grown by the radius, with its outward face normals.
struct InflatedBox {
    D3DXVECTOR3 corners[8];
    D3DXVECTOR3 normals[kFaceCount];

    // A face whose normal collapsed to near zero, for example under a zero scale, is skipped by
    // the inside and outside tests.
    bool Usable(int face) const { return std::fabs(Dot(normals[face], normals[face])) > kEpsilon; }
    const D3DXVECTOR3& First(int face) const { return corners[kFaces[face][0]]; }
    // Positive on the inner side.
    float Distance(int face, const D3DXVECTOR3& p) const {
        const D3DXVECTOR3& n = normals[face];
        // Normals from Inflate are unit length when usable, so this is the plain signed distance:
        // with n = (1,0,0) and a face at x = 2, a point at x = 1.5 gives 0.5.
        return (Dot(n, First(face)) - Dot(n, p)) / Dot(n, n);
    }
    // True only when the point is more than kEpsilon inside every usable face; a box with no
    // usable face counts as containing everything.
    bool StrictlyInside(const D3DXVECTOR3& p) const {
        for (int i = 0; i < kFaceCount; ++i)
            if (Usable(i) && !(Distance(i, p) > kEpsilon)) return false;
        return true;
    }
    // True when the point is within kEpsilon of a usable face or beyond it.
    bool SomeFaceOutside(const D3DXVECTOR3& p) const {
        for (int i = 0; i < kFaceCount; ++i)
            if (Usable(i) && Distance(i, p) < kEpsilon) return true;
        return false;
    }
    // Each edge cross product must point the same way as the first for q to lie inside the face
    // quad; a point on or very near an edge gives a near-zero product and counts as off the face.
    bool OnFace(int face, const D3DXVECTOR3& q) const {
        D3DXVECTOR3 c[4];
        for (int j = 0; j < 4; ++j) {
            const D3DXVECTOR3& from = corners[kFaces[face][j]];
            const D3DXVECTOR3& to = corners[kFaces[face][(j + 1) % 4]];
            c[j] = Cross(q - from, to - from);
        }
        for (int j = 1; j < 4; ++j)
            if (!(Dot(c[0], c[j]) >= kEpsilon)) return false;
        return true;
    }
};

// Corners 0 and 6 share no face in kFaces, so they are opposite corners and their midpoint is the
// box centre.
InflatedBox Inflate(const BoxCorners& box, const D3DXMATRIX& m, float radius) {
    InflatedBox out;
    D3DXVECTOR3 c[8];
    for (int k = 0; k < 8; ++k) c[k] = TransformPoint(box.corners[k], m);
    const D3DXVECTOR3 centre = (c[0] + c[6]) * 0.5f;
    for (int i = 0; i < kFaceCount; ++i) {
        D3DXVECTOR3 axis(kAxes[i][0], kAxes[i][1], kAxes[i][2]);
        // Transforming corner 0 plus the axis and subtracting transformed corner 0 cancels the
        // translation and follows rotation and scale; a normal that points toward the centre is
        // then flipped outward.
        D3DXVECTOR3 n = TransformPoint(box.corners[0] + axis, m) - c[0];
        if (Length(n) > kEpsilon) n = n * (1.0f / Length(n));
        float nn = Dot(n, n);
        const D3DXVECTOR3& first = c[kFaces[i][0]];
        if (std::fabs(nn) > kEpsilon && (Dot(n, first) - Dot(n, centre)) / nn < 0) n = n * -1.0f;
        out.normals[i] = n;
    }
    // Each corner lies on three faces and moves out by the sum of their normals times the radius;
    // for an axis-aligned unit box, corner (1,1,1) with radius 0.5 becomes (1.5,1.5,1.5).
    for (int k = 0; k < 8; ++k) {
        D3DXVECTOR3 sum(0, 0, 0);
        for (int i = 0; i < kFaceCount; ++i)
            for (int j = 0; j < 4; ++j)
                if (kFaces[i][j] == k) sum += out.normals[i];
        out.corners[k] = c[k] + sum * radius;
    }
    return out;
}

// The sphere starts inside the box: when it stays inside, it is pushed out along its motion backwards (or
// sideways from the centre when it does not move).
bool PushOut(const InflatedBox& box, D3DXVECTOR3* s, D3DXVECTOR3* t) {
    // If the target is already on or outside a face, the move leaves the box by itself and nothing
    // is corrected.
    if (box.SomeFaceOutside(*t)) return false;
    // v points from the target back toward the start, so the push continues the motion in reverse.
    D3DXVECTOR3 v = *s - *t;
    // Without motion, the sphere is pushed from the box centre toward the start, flattened to the
    // horizontal plane unless that leaves no direction.
    if (Length(v) < kEpsilon) {
        v = *s - (box.corners[0] + box.corners[6]) * 0.5f;
        D3DXVECTOR3 level(v.x, 0, v.z);
        if (Length(level) > kEpsilon) v = level;
    }
    bool found = false;
    float best = 0.0f;
    for (int i = 0; i < kFaceCount; ++i) {
        const D3DXVECTOR3& n = box.normals[i];
        if (!(std::fabs(Dot(n, v)) > kEpsilon)) continue;
        // The smallest positive step along v reaches the nearest face plane in that direction.
        float step = (Dot(n, box.First(i)) - Dot(n, *s)) / Dot(n, v);
        if (step > 0 && (!found || step < best)) best = step, found = true;
    }
    if (!found) return false;
    *s = *t = *s + v * best;
    return true;
}

// The sphere starts outside: the first face its motion crosses stops it; it then slides along that face.
bool Sweep(const InflatedBox& box, const D3DXVECTOR3& s, D3DXVECTOR3* t) {
    const D3DXVECTOR3 d = *t - s;
    int hit = -1;
    // Any valid step lies in 0..1, so 2 marks that no face has been hit yet.
    float best = 2.0f;
    for (int i = 0; i < kFaceCount; ++i) {
        const D3DXVECTOR3& n = box.normals[i];
        float nd = Dot(n, d);
        // Only faces whose outward normal the motion heads against are considered.
        if (!(nd <= kEpsilon)) continue;
        float step = (Dot(n, box.First(i)) - Dot(n, s)) / nd;
        if (!(step >= 0 && step <= 1 && step < best)) continue;
        // The crossing point must lie within the face quad, not just on its plane.
        if (box.OnFace(i, s + d * step)) best = step, hit = i;
    }
    if (hit < 0) return false;
    *t = s + d * best;
    // Halfway lies midway between the hit and the original target: with best = 0.4 it is at 0.7 of
    // the motion. Projecting it onto the face plane keeps half of the remaining motion along the
    // face as a slide.
    const D3DXVECTOR3 halfway = s + d * (best * 0.5f + 0.5f);
    const D3DXVECTOR3& n = box.normals[hit];
    // For an unusable face the target stays at the hit point, without sliding.
    if (box.Usable(hit)) *t = halfway + n * ((Dot(n, box.First(hit)) - Dot(n, halfway)) / Dot(n, n));
    return true;
}

}  // namespace

bool Frame::CorrectAgainstBox(const D3DXMATRIX& m, float t, float radius, D3DXVECTOR3* start,
                              D3DXVECTOR3* target) const {
    // The box is chosen by time t; a frame without one has nothing to correct.
    const BoxCorners* box = meshes_.GetBoxAtTime(t);
    if (!box) return false;
    const InflatedBox inflated = Inflate(*box, m, radius);
    // A start inside the grown box is pushed out; otherwise the motion is swept against the faces.
    if (inflated.StrictlyInside(*start)) return PushOut(inflated, start, target);
    return Sweep(inflated, *start, target);
}

int Frame::RayIntersect(D3DXVECTOR3* target, D3DXVECTOR3* start, float radius, const D3DXMATRIX* parent,
                        float t, D3DXVECTOR3* push) {
    // Any null argument reports no correction and changes nothing.
    if (!target || !start || !parent) return 0;
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, matrices_.GetKeyAtTime(t), parent);
    // The correction works on copies, so the caller's points change only when a correction
    // happens.
    D3DXVECTOR3 s = *start, newTarget = *target;
    const bool corrected = CorrectAgainstBox(m, t, radius, &s, &newTarget);
    if (corrected) {
        *start = s;
        // push accumulates how far the target moved, summed over every frame that corrects it.
        if (push) *push += newTarget - *target;
        *target = newTarget;
    }
    int result = corrected ? 1 : 0;
    // Without push, the first correction ends the search; with push, the children also correct the
    // already updated start and target, and their results are OR-ed in.
    if (!corrected || push) result |= children_.RayIntersect(target, start, radius, &m, t, push);
    return result;
}
