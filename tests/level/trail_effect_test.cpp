/*
 * Exercises the trail's curve and ribbon on a straight run from (0,0,0) to (100,0,0) and on bends.
 * The Hermite point clamps its parameter, Start lays control points at equal arc lengths, Update
 * sets each point's left and right edges 20 to either side, and RebuildSamples turns those into
 * samples. The tests call Start, then Update, then RebuildSamples or Draw, in that order. The last
 * test runs inside a ServicesWorld that has no star sprite.
 */
#include "level/trail_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services_fixture.h"

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const D3DXVECTOR3& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, kTolerance);
    EXPECT_NEAR(actual.y, y, kTolerance);
}

TEST(TrailEffect, TheCurveRunsFromStartToEndAndHoldsOutside) {
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 0, 0), -1.0f, 0.0f, 0.0f);
    // A parameter below zero, and also NaN, gives the start point.
    ExpectNear(trail.HermitePoint(-1.0f), 0, 0);
    ExpectNear(trail.HermitePoint(std::nanf("")), 0, 0);
    // Above one the curve holds at the end point.
    ExpectNear(trail.HermitePoint(2.0f), 100, 0);
    ExpectNear(trail.HermitePoint(0.5f), 50, 0);  // equal tangents: symmetric
}

TEST(TrailEffect, ControlPointsLieAtEqualArcLengths) {
    // Tangents turned up at the start and down at the end make an S; its length exceeds the chord.
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 0, 0), 100.0f, 0.5f, -0.5f);
    trail.Start(3.0f);
    EXPECT_TRUE(trail.IsBuilt());
    // Start keeps its argument as the value GetValue returns.
    EXPECT_EQ(trail.GetValue(), 3.0f);
    EXPECT_GT(trail.GetLength(), 100.0f);
    const auto& points = trail.GetControlPoints();
    ASSERT_EQ(points.size(), static_cast<size_t>(TrailEffect::kCurveSteps + 1));
    ExpectNear(points.front().point, 0, 0);
    ExpectNear(points.back().point, 100, 0);
    // Neighbouring points are compared by straight distance, which on a curve falls a little short
    // of the arc between them, hence the 5% tolerance.
    const float step = trail.GetLength() / TrailEffect::kCurveSteps;
    for (size_t i = 1; i < points.size(); ++i) {
        const D3DXVECTOR3 d = points[i].point - points[i - 1].point;
        EXPECT_NEAR(D3DXVec3Length(&d), step, 0.05f * step) << "segment " << i;
    }
}

TEST(TrailEffect, TheRibbonIsHalfAWidthToEachSide) {
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 0, 0), -1.0f, 0.0f, 0.0f);
    trail.Start(0.0f);
    trail.Update(0, nullptr);
    for (const TrailControlPoint& c : trail.GetControlPoints()) {
        EXPECT_NEAR(c.left.y, 20.0f, kTolerance);
        EXPECT_NEAR(c.right.y, -20.0f, kTolerance);
    }
    trail.RebuildSamples();
    const auto& samples = trail.GetSamples();
    // The sample count is kMaxSamples here, while the first left and last right edges stay 20
    // beside the path ends and sample 7 is the full 40 wide.
    ASSERT_EQ(samples.size(), static_cast<size_t>(TrailEffect::kMaxSamples));
    ExpectNear(samples.front().left, 0, 20);
    ExpectNear(samples.back().right, 100, -20);
    EXPECT_NEAR(samples[7].width, 40.0f, kTolerance);
}

TEST(TrailEffect, InnerEdgesOfABendMeetWhereTheyCross) {
    // On a bend the inner edges of neighbouring segments overlap; their crossing replaces the edge point,
    // which then lies a little beyond the half width (the mitre), never on the far side of the path.
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0), 200.0f, 1.5f, -1.5f);
    trail.Start(0.0f);
    trail.Update(0, nullptr);
    int crossings = 0;
    for (const TrailControlPoint& c : trail.GetControlPoints()) {
        for (const D3DXVECTOR3& edge : {c.left, c.right}) {
            const D3DXVECTOR3 d = edge - c.point;
            const float distance = D3DXVec3Length(&d);
            EXPECT_GE(distance, 20.0f - kTolerance);
            EXPECT_LE(distance, 21.0f);
            // Edges further out than the plain half width are the ones moved to a crossing; the
            // bound of 21 limits how far such a mitre may reach.
            if (distance > 20.0f + kTolerance) ++crossings;
        }
    }
    EXPECT_GT(crossings, 0);
}

TEST(TrailEffect, ChordSearchFindsThePointAtADistance) {
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 0, 0), -1.0f, 0.0f, 0.0f);
    trail.Start(0.0f);
    // On a straight trail, the point 30 away in a straight line from arc length 10 lies at arc
    // length 10 + 30 = 40.
    EXPECT_NEAR(trail.LengthAfterChord(10.0f, 30.0f), 40.0f, 0.01f);
    // From 90, 30 more would pass the end at 100, so the search stops at the full length.
    EXPECT_EQ(trail.LengthAfterChord(90.0f, 30.0f), trail.GetLength());
}

TEST(TrailEffect, DrawsNothingWithoutItsStarSprite) {
    ServicesWorld world;
    TrailEffect trail(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 0, 0), -1.0f, 0.0f, 0.0f);
    trail.Start(0.0f);
    trail.Update(0, nullptr);
    EXPECT_EQ(trail.Draw(0, nullptr), 0);
    EXPECT_TRUE(world.Quads().empty());
}

}  // namespace
