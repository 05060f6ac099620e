#include "wordgame/screen/CubicSpline.h"
#include "wordgame/screen/UILine.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Corvella::Lexiweave {
namespace {

using Engine::Vector2;

class LineGeometryTest : public Engine::Testing::EngineTest {
protected:
    UILine* Line(std::int32_t roundness, bool spline = false, std::int32_t splinePoints = 0) {
        auto* line = Engine::GameObject::Create("Line")->AddComponent<UILine>();
        line->thickness = 10;
        line->lineRoundness = roundness;
        line->cubicSpline = spline;
        line->cubicSplinePoints = splinePoints;
        return line;
    }
    static bool Near(Vector2 a, Vector2 b, float tolerance = 1e-3f) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }
    static bool HasVertexNear(const LineMesh& mesh, Vector2 p) {
        for (const UIVertex& v : mesh.vertices) {
            if (Near(v.position, p)) {
                return true;
            }
        }
        return false;
    }
};

struct MeshCase {
    const char* name;
    std::vector<Vector2> points;
    std::int32_t roundness;
    bool spline;
    std::size_t triangles;
};

TEST_F(LineGeometryTest, TrianglesAreTwoPerSegmentPlusCapsAndTheFillOfEveryTurn) {
    const MeshCase cases[] = {
        {"one point draws nothing", {{0, 0}}, 4, false, 0},
        {"two equal points are one point", {{5, 5}, {5, 5}}, 4, false, 0},
        {"a segment with round caps", {{0, 0}, {100, 0}}, 4, false, 2 + 2 * 4},
        {"flat ends without roundness", {{0, 0}, {100, 0}}, 0, false, 2},
        {"a straight polyline fills no joint", {{0, 0}, {50, 0}, {100, 0}, {150, 0}}, 4, false, 3 * 2 + 2 * 4},
        {"a turn gets a round joint", {{0, 0}, {100, 0}, {100, 100}}, 4, false, 2 * 2 + 2 * 4 + 4},
        {"a turn gets a round joint, no caps", {{0, 0}, {100, 0}, {100, 100}}, 0, false, 2 * 2},
        {"repeated points are dropped", {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}}, 3, false, 2 * 2 + 2 * 3 + 3},
    };
    for (const MeshCase& c : cases) {
        UILine* line = Line(c.roundness, c.spline);
        line->SetPoints(c.points);
        EXPECT_EQ(line->Mesh().TriangleCount(), c.triangles) << c.name;
        EXPECT_EQ(line->Mesh().indices.size() % 3, 0u) << c.name;
        for (std::uint32_t index : line->Mesh().indices) {
            ASSERT_LT(index, line->Mesh().vertices.size()) << c.name;
        }
    }
}

TEST_F(LineGeometryTest, ASegmentIsAQuadOfTheLineWidthWithHalfDiscsFacingOutwards) {
    UILine* line = Line(2);
    line->SetPoints(std::vector<Vector2>{{0, 0}, {100, 0}});
    const LineMesh& mesh = line->Mesh();
    for (Vector2 corner : {Vector2{0, 10}, Vector2{100, 10}, Vector2{100, -10}, Vector2{0, -10}}) {
        EXPECT_TRUE(HasVertexNear(mesh, corner)) << corner.x << "," << corner.y;
    }
    // The start cap sweeps from one side over the back of the first point to the other; the end cap the same
    // beyond the last point.
    EXPECT_TRUE(HasVertexNear(mesh, {-10, 0}));
    EXPECT_TRUE(HasVertexNear(mesh, {110, 0}));
    float minX = 0;
    float maxX = 0;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, -10, 1e-3f);
    EXPECT_NEAR(maxX, 110, 1e-3f);
}

TEST_F(LineGeometryTest, ALeftTurnFillsTheOuterRightSideAndASplineLineUsesOneTriangle) {
    // Right along x, then up: a left (counter-clockwise) turn whose outer side is below and to the right.
    const std::vector<Vector2> turn{{0, 0}, {100, 0}, {100, 100}};
    UILine* round = Line(0);
    round->SetPoints(turn);
    EXPECT_EQ(round->Mesh().TriangleCount(), 4u) << "no roundness: no round joint";

    UILine* spline = Line(0, true);
    spline->SetPoints(turn);
    const std::size_t pointCount = spline->LinePoints().size();
    ASSERT_EQ(pointCount, 3u) << "sampled at as many points as given";
    const LineMesh& mesh = spline->Mesh();
    // Two segments (4 triangles) and one joint triangle.
    ASSERT_EQ(mesh.TriangleCount(), 5u);
    // The joint triangle comes after the two segments' quads: between the joint and the outer corners of
    // both segments.
    const Vector2 j = spline->LinePoints()[1];
    const auto& jointTri = mesh.indices;
    const Vector2 a = mesh.vertices[jointTri[12]].position;
    const Vector2 b = mesh.vertices[jointTri[13]].position;
    const Vector2 c = mesh.vertices[jointTri[14]].position;
    EXPECT_TRUE(Near(a, j));
    // Outer corners lie on the right-hand side of each direction at the joint.
    const Vector2 u0 = spline->LinePoints()[1] - spline->LinePoints()[0];
    const Vector2 u1 = spline->LinePoints()[2] - spline->LinePoints()[1];
    const auto rightOf = [](Vector2 u, Vector2 d) { return u.x * d.y - u.y * d.x < 0; };
    EXPECT_TRUE(rightOf(u0, b - j));
    EXPECT_TRUE(rightOf(u1, c - j));
    EXPECT_NEAR(Vector2::Distance(b, j), 10, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(c, j), 10, 1e-3f);
}

TEST_F(LineGeometryTest, ARoundJointSpansTheTurnAngleOnTheOuterSide) {
    // A right turn of 90 degrees: the fan sits on the left-hand (outer) side of the joint at (100, 0).
    UILine* line = Line(3);
    line->SetPoints(std::vector<Vector2>{{0, 0}, {100, 0}, {100, -100}});
    const LineMesh& mesh = line->Mesh();
    ASSERT_EQ(mesh.TriangleCount(), 2u * 2 + 2 * 3 + 3);
    // The joint fan is the last run of vertices before the end cap: a centre and 4 rim points.
    const std::size_t endCap = 3 + 1 + 1;
    const std::size_t fanStart = mesh.vertices.size() - endCap - (3 + 2);
    EXPECT_TRUE(Near(mesh.vertices[fanStart].position, {100, 0}));
    for (std::size_t k = 1; k <= 4; ++k) {
        const Vector2 rim = mesh.vertices[fanStart + k].position - Vector2{100, 0};
        EXPECT_NEAR(rim.Magnitude(), 10, 1e-3f);
        EXPECT_GE(rim.x, -1e-3f) << k;
        EXPECT_GE(rim.y, -1e-3f) << k;
    }
    EXPECT_TRUE(Near(mesh.vertices[fanStart + 1].position, {100, 10}));
    EXPECT_TRUE(Near(mesh.vertices[fanStart + 4].position, {110, 0}));
}

TEST_F(LineGeometryTest, TheMeshIsRebuiltOnlyAfterThePointsOrTheColourChanged) {
    UILine* line = Line(2);
    line->SetPoints(std::vector<Vector2>{{0, 0}, {100, 0}});
    EXPECT_TRUE(line->IsMeshDirty());
    (void)line->Mesh();
    EXPECT_FALSE(line->IsMeshDirty());
    line->SetColor(Engine::Color::White());
    EXPECT_FALSE(line->IsMeshDirty()) << "the same colour changes nothing";
    line->SetColor({1, 0, 0, 1});
    ASSERT_TRUE(line->IsMeshDirty());
    for (const UIVertex& v : line->Mesh().vertices) {
        EXPECT_EQ(v.color, (Engine::Color{1, 0, 0, 1}));
    }
    line->SetPoints(std::vector<Vector2>{});
    EXPECT_EQ(line->Mesh().TriangleCount(), 0u);
}

// The natural cubic spline through three points, in its moment form: M0 = M2 = 0 and
// M1 = 6 (s2 - s1 slope difference) / (2 (h1 + h2)); between the second and third knot
// S(s) = M1 (s2 - s)^3 / (6 h2) + (y1 / h2 - M1 h2 / 6)(s2 - s) + (y2 / h2)(s - s1).
TEST_F(LineGeometryTest, ASplineOfThreePointsSampledAtTwoIsSampledAtThreeThroughTheMiddleOfItsLength) {
    UILine* line = Line(0, true, 2);
    line->SetPoints(std::vector<Vector2>{{0, 0}, {30, 40}, {130, 40}});
    EXPECT_EQ(line->cubicSplinePoints, 3);
    const auto& p = line->LinePoints();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(Near(p[0], {0, 0}));
    EXPECT_TRUE(Near(p[2], {130, 40}));
    // Lengths 50 and 100: the middle sample is at s = 75, inside the second interval.
    EXPECT_NEAR(p[1].x, 50.625f, 1e-3f);
    EXPECT_NEAR(p[1].y, 48.75f, 1e-3f);
}

TEST_F(LineGeometryTest, TwoPointsAreNotSmoothedAndASplineInterpolatesItsKnots) {
    UILine* line = Line(0, true, 10);
    line->SetPoints(std::vector<Vector2>{{0, 0}, {100, 0}});
    EXPECT_EQ(line->LinePoints().size(), 2u);

    CubicSpline spline;
    const std::vector<float> x{0, 1, 3, 4};
    const std::vector<float> y{2, -1, 5, 0};
    spline.Fit(x, y);
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(spline.Eval(x[i]), y[i], 1e-4f);
    }
    // Evaluation going backwards after going forwards finds its interval again.
    CubicSpline fresh;
    fresh.Fit(x, y);
    (void)spline.Eval(3.5f);
    EXPECT_FLOAT_EQ(spline.Eval(0.5f), fresh.Eval(0.5f));
    EXPECT_NE(spline.Eval(0.5f), spline.Eval(3.5f));
}

TEST_F(LineGeometryTest, ASplineRefusesPointsItCannotFit) {
    CubicSpline spline;
    EXPECT_THROW(spline.Eval(1), InvalidOperationException);
    const std::vector<float> one{1};
    EXPECT_THROW(spline.Fit(one, one), ArgumentException);
    const std::vector<float> x{0, 1};
    const std::vector<float> y{0, 1, 2};
    EXPECT_THROW(spline.Fit(x, y), ArgumentException);
    const std::vector<float> flat{0, 0};
    EXPECT_THROW(spline.Fit(flat, x), ArgumentException);
}

} // namespace
} // namespace Corvella::Lexiweave
