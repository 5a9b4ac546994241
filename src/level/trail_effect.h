// A ribbon of stars along a curve between two points: a cubic Hermite curve resampled at equal arc
// lengths, with edge points half a width to each side. Nothing in the game creates one; it is kept
// complete so an announcement could use it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dmath.h"

class IDirect3DDevice8;

struct TrailControlPoint {
    D3DXVECTOR3 point{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 left{0.0f, 0.0f, 0.0f};  // edge points of the ribbon
    D3DXVECTOR3 right{0.0f, 0.0f, 0.0f};
    float width = 0.0f;
};

struct TrailSample {
    D3DXVECTOR3 left{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 right{0.0f, 0.0f, 0.0f};
    float width = 0.0f;
};

class TrailEffect {
public:
    static constexpr int32_t kCurveSteps = 100;
    static constexpr int32_t kMaxSamples = 30;
    static constexpr float kHalfWidth = 20.0f;

    // A trail from `start` to `end` whose tangents have `tangentLength` (negative: twice the distance) and
    // point along the start-to-end direction turned by `startAngle` and `endAngle` (radians, in the
    // screen plane).
    TrailEffect(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float tangentLength, float startAngle,
                float endAngle);
    virtual ~TrailEffect() = default;

    // Lays the ribbon's edges along the control points.
    virtual int32_t Update(uint32_t now, IDirect3DDevice8* device);
    // Spreads up to kMaxSamples samples (at least 2) evenly over the ribbon.
    virtual int32_t RebuildSamples();
    // Samples the curve and resamples it at equal arc lengths into the control points.
    virtual int32_t BuildPath();
    // Builds the path when it is not built yet, rebuilds the samples and keeps `value`.
    virtual int32_t Start(float value);
    // The star sprite "prize08.bmp" at both edge points of every control point.
    virtual int32_t Draw(uint32_t now, IDirect3DDevice8* device);

    // The curve at parameter t (the start for t <= 0, the end for t >= 1).
    D3DXVECTOR3 HermitePoint(float t) const;
    // The parameter at which the sampled curve has run `length`.
    float ParameterAtLength(float length) const;
    D3DXVECTOR3 PointAtLength(float length) const;
    // Beyond the position `length` on the path, the position whose straight distance from it is `distance`;
    // the path's end when no point is that far.
    float LengthAfterChord(float length, float distance) const;

    float GetLength() const { return length_; }
    float GetValue() const { return value_; }
    bool IsBuilt() const { return built_; }
    const std::vector<TrailControlPoint>& GetControlPoints() const { return controls_; }
    const std::vector<TrailSample>& GetSamples() const { return samples_; }

private:
    D3DXVECTOR3 start_, end_, startTangent_, endTangent_;
    std::vector<D3DXVECTOR3> curve_;   // kCurveSteps + 1 points at equal parameter steps
    std::vector<float> curveLengths_;  // run length at each of them
    std::vector<TrailControlPoint> controls_;
    std::vector<TrailSample> samples_;
    float length_ = 0.0f;
    float value_ = 0.0f;
    bool built_ = false;
};
