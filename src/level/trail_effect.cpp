/*
 * Builds a ribbon along a cubic Hermite curve from start_ to end_. The constructor fixes the
 * tangents. BuildPath samples the curve at equal parameter steps with running lengths, then
 * resamples it into control points at equal arc lengths. Update lays each control point's left and
 * right edge half its width to either side, RebuildSamples spreads interpolated samples over those
 * edges, and Draw puts a sprite on every edge point. ParameterAtLength and PointAtLength fall back
 * to 0 and start_ until BuildPath has filled curve_ and curveLengths_, and samples copy whatever
 * edges the controls hold when RebuildSamples runs.
 */
#include "level/trail_effect.h"

#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/sprite_drawing.h"

namespace {

// Rotates v about the z axis by angle radians within the screen plane and keeps z; angle 0 returns
// v unchanged.
D3DXVECTOR3 Turned(const D3DXVECTOR3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return D3DXVECTOR3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    const D3DXVECTOR3 d = b - a;
    return D3DXVec3Length(&d);
}

// The unit normal (in the screen plane) of the direction from a to b; zero for equal points.
D3DXVECTOR3 NormalOf(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    const D3DXVECTOR3 d = b - a;
    // Only x and y count, so points that differ only in z are treated as equal. Example: a=(0,0),
    // b=(3,4) gives len 5 and normal (-0.8, 0.6), the direction (0.6, 0.8) with its components
    // swapped and the new x negated.
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.0f) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return D3DXVECTOR3(-d.y / len, d.x / len, 0.0f);
}

// Where segments p0-p1 and q0-q1 cross, if they do.
bool Crossing(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& q0, const D3DXVECTOR3& q1,
              D3DXVECTOR3* at) {
    const float rx = p1.x - p0.x, ry = p1.y - p0.y, sx = q1.x - q0.x, sy = q1.y - q0.y;
    // denom is the cross product of the two directions; zero means parallel or collinear segments,
    // which never report a crossing.
    const float denom = rx * sy - ry * sx;
    if (denom == 0.0f) return false;
    const float t = ((q0.x - p0.x) * sy - (q0.y - p0.y) * sx) / denom;
    const float u = ((q0.x - p0.x) * ry - (q0.y - p0.y) * rx) / denom;
    // t and u are the fractions along each segment, and both must lie in [0,1]. Example: p
    // (0,0)-(2,0) and q (1,-1)-(1,1) give denom 4, t = u = 0.5 and the crossing (1,0).
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    *at = p0 + (p1 - p0) * t;
    return true;
}

D3DXVECTOR3 Lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

TrailEffect::TrailEffect(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float tangentLength, float startAngle,
                         float endAngle)
    : start_(start), end_(end) {
    const float distance = Distance(start, end);
    // A negative tangentLength picks twice the chord: start (0,0) and end (100,0) with -1 give
    // length 200 and, at angles 0, both tangents (200,0,0).
    const float length = tangentLength < 0.0f ? 2.0f * distance : tangentLength;
    D3DXVECTOR3 direction = end - start;
    // Equal start and end leave direction zero, so both tangents are zero.
    if (distance > 0.0f) direction = direction * (1.0f / distance);
    startTangent_ = Turned(direction, startAngle) * length;
    endTangent_ = Turned(direction, endAngle) * length;
}

D3DXVECTOR3 TrailEffect::HermitePoint(float t) const {
    // !(t > 0) also sends NaN to start_.
    if (!(t > 0.0f)) return start_;
    if (t >= 1.0f) return end_;
    const float t2 = t * t, t3 = t2 * t;
    // The four cubic Hermite basis weights: at t = 0.5 the two points weigh 0.5 each and the
    // tangents 0.125 and -0.125.
    return start_ * (2.0f * t3 - 3.0f * t2 + 1.0f) + end_ * (-2.0f * t3 + 3.0f * t2) +
           startTangent_ * (t3 - 2.0f * t2 + t) + endTangent_ * (t3 - t2);
}

int32_t TrailEffect::BuildPath() {
    curve_.clear();
    curveLengths_.clear();
    length_ = 0.0f;
    // kCurveSteps + 1 samples at t = i/kCurveSteps. curveLengths_ holds the running chord length,
    // which starts at 0 and never decreases, as ParameterAtLength's binary search needs.
    for (int32_t i = 0; i <= kCurveSteps; ++i) {
        const D3DXVECTOR3 p = HermitePoint(static_cast<float>(i) / kCurveSteps);
        if (!curve_.empty()) length_ += Distance(curve_.back(), p);
        curve_.push_back(p);
        curveLengths_.push_back(length_);
    }
    // assign replaces every control point, so edges from an earlier Update go back to zero. Each
    // control stands at an equal fraction of length_ and gets the full width 2 * kHalfWidth = 40.
    controls_.assign(static_cast<size_t>(kCurveSteps + 1), TrailControlPoint{});
    for (int32_t i = 0; i <= kCurveSteps; ++i) {
        controls_[static_cast<size_t>(i)].point = PointAtLength(length_ * static_cast<float>(i) / kCurveSteps);
        controls_[static_cast<size_t>(i)].width = 2.0f * kHalfWidth;
    }
    built_ = true;
    return 0;
}

float TrailEffect::ParameterAtLength(float length) const {
    // Zero, negative or NaN lengths map to the start, and lengths at or past length_ map to the
    // end.
    if (curveLengths_.empty() || !(length > 0.0f)) return 0.0f;
    if (length >= length_) return 1.0f;
    // lower_bound finds the first sample whose run is at least length; the first run is 0 and
    // length is positive here, so i is at least 1. Example: runs {0, 1, 3} and length 2 give i =
    // 2, within 0.5 and parameter 1.5 / kCurveSteps.
    const auto it = std::lower_bound(curveLengths_.begin(), curveLengths_.end(), length);
    const size_t i = static_cast<size_t>(it - curveLengths_.begin());
    if (i == 0) return 0.0f;
    const float before = curveLengths_[i - 1], after = curveLengths_[i];
    // A zero-length step between repeated points yields its start instead of dividing by zero.
    const float within = after > before ? (length - before) / (after - before) : 0.0f;
    return (static_cast<float>(i - 1) + within) / kCurveSteps;
}

D3DXVECTOR3 TrailEffect::PointAtLength(float length) const {
    if (curve_.empty()) return start_;
    // Scaling by kCurveSteps turns the parameter into a fractional sample index, e.g. 1.5 is
    // halfway between samples 1 and 2; the point is interpolated along that chord.
    const float t = ParameterAtLength(length) * kCurveSteps;
    const size_t i = std::min(static_cast<size_t>(t), curve_.size() - 1);
    // Parameter 1 gives index kCurveSteps, the last sample, which has no successor.
    if (i + 1 >= curve_.size()) return curve_.back();
    return Lerp(curve_[i], curve_[i + 1], t - static_cast<float>(i));
}

float TrailEffect::LengthAfterChord(float length, float distance) const {
    const D3DXVECTOR3 from = PointAtLength(length);
    // Walk the sampled curve beyond `length` to the first sample at least `distance` away, then narrow down.
    float low = length, high = length_;
    for (size_t i = 0; i < curveLengths_.size(); ++i) {
        if (curveLengths_[i] <= length) continue;
        if (Distance(from, curve_[i]) >= distance) {
            high = curveLengths_[i];
            break;
        }
        low = curveLengths_[i];
    }
    // When the point at high is still closer than distance, no sample was far enough and the
    // path's end is returned.
    if (Distance(from, PointAtLength(high)) < distance) return length_;
    // The bisection keeps low closer than distance and high at least that far; after 32 halvings,
    // returning high favours the side at or beyond distance.
    for (int step = 0; step < 32; ++step) {
        const float mid = 0.5f * (low + high);
        (Distance(from, PointAtLength(mid)) < distance ? low : high) = mid;
    }
    return high;
}

int32_t TrailEffect::Update(uint32_t /*now*/, IDirect3DDevice8* /*device*/) {
    const size_t n = controls_.size();
    // Edges need at least one segment, so fewer than two control points change nothing.
    if (n < 2) return 0;
    // Each segment's own edges, half the width to each side of it.
    std::vector<D3DXVECTOR3> normals(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) normals[i] = NormalOf(controls_[i].point, controls_[i + 1].point);
    for (size_t i = 0; i < n; ++i) {
        TrailControlPoint& c = controls_[i];
        // Each point takes the normal of the segment leaving it; the last point has none and takes
        // the last segment's.
        const D3DXVECTOR3& normal = normals[std::min(i, n - 2)];
        const float half = c.width / 2.0f;
        c.left = c.point + normal * half;
        c.right = c.point - normal * half;
        // The two end points keep their plain offsets; only interior points can sit in a bend.
        if (i == 0 || i + 1 >= n) continue;
        // Where the edges of this segment and the one before cross (the inner side of a bend), the
        // crossing replaces the edge point.
        const D3DXVECTOR3& before = normals[i - 1];
        const TrailControlPoint& p = controls_[i - 1];
        const TrailControlPoint& q = controls_[i + 1];
        D3DXVECTOR3 at;
        // On the outer side of a bend the two offset edges leave a gap and do not cross, so that
        // edge keeps this segment's offset.
        if (Crossing(p.point + before * half, c.point + before * half, c.point + normal * half,
                     q.point + normal * half, &at))
            c.left = at;
        if (Crossing(p.point - before * half, c.point - before * half, c.point - normal * half,
                     q.point - normal * half, &at))
            c.right = at;
    }
    return 0;
}

int32_t TrailEffect::RebuildSamples() {
    samples_.clear();
    const size_t n = controls_.size();
    if (n == 0) return 0;
    // The sample count lies between 2 and kMaxSamples: 101 control points give 30, and a single
    // control point gives two copies of itself.
    const int32_t count = std::clamp(static_cast<int32_t>(n), 2, kMaxSamples);
    for (int32_t k = 0; k < count; ++k) {
        // Samples stand at equal fractions of the control index range. With n = 101 and 30
        // samples, k = 1 lands at 100/29 ≈ 3.45, between controls 3 and 4 with f ≈ 0.45, and k =
        // 29 lands at exactly 100, where i = j.
        const float at = static_cast<float>(k) * static_cast<float>(n - 1) / static_cast<float>(count - 1);
        const size_t i = std::min(static_cast<size_t>(at), n - 1);
        const size_t j = std::min(i + 1, n - 1);
        const float f = at - static_cast<float>(i);
        const TrailControlPoint& a = controls_[i];
        const TrailControlPoint& b = controls_[j];
        samples_.push_back(TrailSample{Lerp(a.left, b.left, f), Lerp(a.right, b.right, f),
                                       a.width + (b.width - a.width) * f});
    }
    return 0;
}

int32_t TrailEffect::Start(float value) {
    // The path is built only on the first Start; later calls rebuild the samples from the current
    // control points.
    if (!built_) BuildPath();
    RebuildSamples();
    value_ = value;
    return 0;
}

int32_t TrailEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    AnimTextureManager* animations = GetServices().animations;
    // The texture is looked up on each Draw. Without the animation service or the texture, nothing
    // is drawn.
    const int32_t star = animations ? animations->FindAnimTexture("prize08.bmp") : -1;
    if (star < 0) return 0;
    for (const TrailControlPoint& c : controls_)
        for (const D3DXVECTOR3& at : {c.left, c.right})
            DrawSpriteFrameFitted(device, 0, at.x, at.y, kHalfWidth, 0.0f, star, 0.0f, 255, 255, 255, 0, 1.0f);
    return 0;
}
