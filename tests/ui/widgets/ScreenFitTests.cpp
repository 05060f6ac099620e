/*
 * Checks the components that fit rectangles to the screen, a reference rectangle or a canvas, and
 * the mesh of the circular mask. Most tests build rectangles of known size, add one component,
 * call its refresh method and compare scale, size or position with numbers worked out by hand.
 * Some instead resize a rectangle and run a frame, to show that the component reacts without being
 * called. Degenerate input, such as zero sizes or missing references, has to leave a rectangle as
 * it is or fall back to a fixed value.
 */
#include "ui/widgets/AdjustRectScaleByAspect.h"
#include "ui/widgets/CenteredGridLayout.h"
#include "ui/widgets/CircularMask.h"
#include "ui/widgets/DynamicScaler.h"
#include "ui/widgets/FitParentToChildRectTransform.h"
#include "ui/widgets/ResponsiveWidthScale.h"
#include "ui/widgets/UIAnchorePercentage.h"
#include "ui/widgets/UIVerticalGridSpacePercentage.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace Corvella::Widgets {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class ScreenFitTest : public Effects::Testing::EffectTest {
protected:
    // An entry whose six aspect values are told apart: 19.5:9 1.9, 16:9 1.6, 16:10 1.5, 5:3 1.4, 4:3 1.2,
    // 3:2 1.3.
    AdjustRectScaleObject Entry(Engine::UI::RectTransform* rect) {
        AdjustRectScaleObject entry;
        entry._scaleRectObject.Reset(rect);
        entry._19x5 = 1.9f;
        entry._16x9 = 1.6f;
        entry._16x10 = 1.5f;
        entry._5x3 = 1.4f;
        entry._4x3 = 1.2f;
        entry._3x2 = 1.3f;
        return entry;
    }
    // A canvas rescale of a rectangle at (100, 200) on a 1080 x 1920 canvas.
    std::tuple<UIAnchorePercentage*, Engine::UI::RectTransform*, Engine::UI::RectTransform*> Anchor() {
        // The canvas here is an ordinary rectangle that stands in for the real one, so a test can
        // resize it freely. Its size is not recorded yet; a caller has to do that before the
        // resize.
        auto* canvasRect = Rect("canvas", nullptr, {0, 0}, {1080, 1920});
        auto* rect = Rect("rect", nullptr, {100, 200}, {50, 50});
        auto* anchor = AddEffect<UIAnchorePercentage>("anchor");
        anchor->_canvas.Reset(canvasRect);
        anchor->_rect.Reset(rect);
        return {anchor, canvasRect, rect};
    }
};

TEST_F(ScreenFitTest, TheAspectClassPicksTheEntryScale) {
    struct Case {
        int width;
        int height;
        float scale;
        const char* name;
    };
    for (const Case& c :
         {Case{1080, 2340, 1.9f, "19.5:9 - iPhone X "}, Case{1080, 1920, 1.6f, "16:9"}, Case{1600, 2560, 1.4f, "5:3"},
          Case{1000, 1500, 1.3f, "3:2"}, Case{1536, 2048, 1.2f, "4:3"}}) {
        // The screen is set before the component exists, so whatever it reads on being added
        // already belongs to this case.
        SetScreen(c.width, c.height);
        auto* first = Rect("first", nullptr, {0, 0}, {10, 10});
        auto* second = Rect("second", nullptr, {0, 0}, {10, 10});
        auto* adjust = AddEffect<AdjustRectScaleByAspect>("adjust");
        // The middle entry has no rectangle. It must be passed over without stopping the loop,
        // which the scale of the entry after it shows.
        adjust->_scaleObjects = {Entry(first), AdjustRectScaleObject{}, Entry(second)};
        adjust->AdjustScale();
        EXPECT_EQ(first->LocalScale(), (Vector3{c.scale, c.scale, c.scale})) << c.width << "x" << c.height;
        EXPECT_EQ(second->LocalScale(), first->LocalScale());
        EXPECT_EQ(AdjustRectScaleByAspect::AspectName(static_cast<float>(c.width), static_cast<float>(c.height)),
                  c.name);

        adjust->_ignoreFirstElement = true;
        // Both scales are put back to 1, otherwise the result of the first adjustment would hide
        // that the first entry is now skipped.
        first->SetLocalScale({1, 1, 1});
        second->SetLocalScale({1, 1, 1});
        adjust->AdjustScale();
        EXPECT_EQ(first->LocalScale(), (Vector3{1, 1, 1})) << "the first entry is left alone";
        EXPECT_EQ(second->LocalScale(), (Vector3{c.scale, c.scale, c.scale}));
    }
}

TEST_F(ScreenFitTest, AResizedRectangleAdjustsTheScaleAgain) {
    // The component is added on a 4:3 screen, whose scale would be 1.2. Only an adjustment made
    // after the change to 1080 x 1920 can give the 1.6 of 16:9.
    SetScreen(1536, 2048);
    auto* target = Rect("target", nullptr, {0, 0}, {10, 10});
    auto* holder = Rect("holder", nullptr, {0, 0}, {100, 100});
    auto* adjust = holder->GetGameObject()->AddComponent<AdjustRectScaleByAspect>();
    adjust->_scaleObjects = {Entry(target)};
    SetScreen(1080, 1920);
    holder->SetSizeDelta({200, 200});
    // AdjustScale is not called: the size change alone has to trigger it, and this frame gives it
    // time to arrive.
    Frame(0.01f);
    EXPECT_EQ(target->LocalScale(), (Vector3{1.6f, 1.6f, 1.6f}));
}

TEST_F(ScreenFitTest, WidthScaleFollowsTheReferenceUpToTheLimit) {
    struct Case {
        float width;
        float scale;
    };
    // The default base width is 1080: 540 / 1080 = 0.5, while 2160 / 1080 = 2 is held at the limit
    // of 1.
    for (const Case& c : {Case{540, 0.5f}, Case{2160, 1.0f}}) {
        auto* reference = Rect("reference", nullptr, {0, 0}, {c.width, 100});
        auto* own = Rect("own", nullptr, {0, 0}, {100, 100});
        auto* scale = own->GetGameObject()->AddComponent<ResponsiveWidthScale>();
        scale->_refRect.Reset(reference);
        scale->RefreshScale();
        EXPECT_EQ(own->LocalScale(), (Vector3{c.scale, c.scale, c.scale})) << c.width;
    }
    // Without a reference the own rectangle is measured.
    auto* own = Rect("alone", nullptr, {0, 0}, {540, 100});
    // There is no refresh call here, so the scale has to be set by adding the component.
    own->GetGameObject()->AddComponent<ResponsiveWidthScale>();
    EXPECT_EQ(own->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(ScreenFitTest, HeightCoefficientTakesTheOffsetsOffTheTargetHeight) {
    auto* scaler = AddEffect<DynamicScaler>("scaler");
    EXPECT_EQ(scaler->GetMultiplierCoefficient(), 0.0f) << "no target";
    auto* target = Rect("target", nullptr, {0, 0}, {100, 960});
    scaler->_targetRectTransform.Reset(target);
    // Repeats the formula with the live offsets. The rectangle is centred on its anchor, so the
    // upper and the lower offset cancel and 960 / 1920 = 0.5 remains.
    const float expected =
        std::abs((target->GetRect().height - target->OffsetMax().y - target->OffsetMin().y) / 1920.0f);
    EXPECT_FLOAT_EQ(scaler->GetMultiplierCoefficient(), expected);
    // Fixes the number itself, so the check above is not merely one formula compared with the same
    // formula.
    EXPECT_FLOAT_EQ(expected, 0.5f);
}

TEST_F(ScreenFitTest, TheParentTakesTheChildsSize) {
    auto* parent = Rect("parent", nullptr, {0, 0}, {100, 100});
    // The child is larger than its parent from the start, so the parent can only reach 300 x 240
    // by taking over the child's size.
    auto* child = Rect("child", parent->GetGameObject(), {0, 0}, {300, 240});
    auto* fit = child->GetGameObject()->AddComponent<FitParentToChildRectTransform>();
    fit->ForceRebuild();
    EXPECT_EQ(parent->SizeDelta(), (Vector2{300, 240}));
    child->SetSizeDelta({320, 250});
    Frame(0.01f);
    EXPECT_EQ(parent->SizeDelta(), (Vector2{320, 250})) << "a size change fits again";
}

// Keeps the grid, the centring component and the cells in order of creation, so the index in cells
// is also the place in the grid: index 6 is the first cell of the third row.
class CenteredGridTest : public ScreenFitTest {
protected:
    // A grid of three 100-wide columns with `children` cells.
    void Build(int children) {
        auto* rect = Rect("grid", nullptr, {0, 0}, {300, 400});
        grid = rect->GetGameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
        grid->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetCellSize({100, 100});
        for (int i = 0; i < children; ++i) {
            cells.push_back(Rect("cell" + std::to_string(i), rect->GetGameObject(), {0, 0}, {100, 100}));
        }
        centered = rect->GetGameObject()->AddComponent<CenteredGridLayout>();
        centered->_grid.Reset(grid);
    }
    // The left edges of the cells.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto* cell : cells) {
            // Centring also changes a cell's pivot, so positions alone cannot be compared. Taking
            // off the pivot's share of the width gives the visible left edge under any pivot.
            xs.push_back(cell->LocalPosition().x - cell->Pivot().x * cell->GetRect().width);
        }
        return xs;
    }

    Engine::UI::GridLayoutGroup* grid = nullptr;
    CenteredGridLayout* centered = nullptr;
    std::vector<Engine::UI::RectTransform*> cells;
};

TEST_F(CenteredGridTest, OnlyTheIncompleteLastRowMovesByHalfTheMissingCells) {
    Build(7);
    centered->CenterLastRow();
    // The centring is delayed, so right after the call this still records the plain layout of the
    // grid.
    const std::vector<float> laidOut = Xs();
    RunFor(0.05);
    EXPECT_EQ(Xs(), laidOut) << "nothing before 0.1 s";
    RunFor(0.1);
    std::vector<float> expected = laidOut;
    // Seven cells in rows of three leave one in the last row and two missing: 2 x 100 / 2 = 100 to
    // the right.
    expected[6] += 100.0f;
    EXPECT_EQ(Xs(), expected);
    EXPECT_EQ(cells[6]->Pivot(), (Vector2{0.45f, 0.5f}));
    EXPECT_EQ(cells[6]->LocalPosition().z, 0.0f);
    // The last cell of a full row keeps its centred pivot, so the change is limited to the
    // incomplete row.
    EXPECT_EQ(cells[5]->Pivot(), (Vector2{0.5f, 0.5f}));
    RunFor(0.5);
    EXPECT_EQ(Xs(), expected) << "later layout passes keep the shift";
}

TEST_F(CenteredGridTest, FullRowsStayWhereTheGridPutsThem) {
    // Six cells fill two rows exactly, so nothing is missing and no shift may happen once the
    // delay has passed.
    Build(6);
    centered->CenterLastRow();
    const std::vector<float> laidOut = Xs();
    RunFor(0.2);
    EXPECT_EQ(Xs(), laidOut);
}

TEST_F(ScreenFitTest, CanvasRescaleMovesAndScalesByTheCanvasSize) {
    auto [anchor, canvasRect, rect] = Anchor();
    // Records the 1080 x 1920 canvas as the reference and has to come before the resize. The
    // factors are then 540 / 1080 = 0.5 and 2880 / 1920 = 1.5, which turn (100, 200) into (50,
    // 300).
    anchor->GetCurrentOffcet();
    canvasRect->SetSizeDelta({540, 2880});
    anchor->SetNewPositions();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{50, 300}));
    EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 1.5f, 1.0f}));
    anchor->uniform = true;
    // The second call works from the recorded state and not from the result of the first, so the
    // scale is 0.5 and not 0.25. Uniform scaling uses one factor for x and y and leaves z at 1.
    anchor->SetNewPositions();
    EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 1.0f}));
}

TEST_F(ScreenFitTest, DegenerateSizesLeaveTheRectanglesAsTheyAre) {
    // A canvas rescale whose reference was never recorded.
    auto [anchor, canvasRect, rect] = Anchor();
    anchor->SetNewPositions();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 200}));
    EXPECT_EQ(rect->LocalScale(), (Vector3{1, 1, 1}));

    // A width scale without a base width.
    auto* own = Rect("own", nullptr, {0, 0}, {540, 100});
    auto* scale = own->GetGameObject()->AddComponent<ResponsiveWidthScale>();
    // Adding the component has already scaled this 540 wide rectangle to 0.5, so the scale is
    // reset before the case under test.
    own->SetLocalScale({1, 1, 1});
    // Dividing by a base width of zero has no usable result, so the refresh must leave the scale
    // untouched.
    scale->_baseWidth = 0;
    scale->RefreshScale();
    EXPECT_EQ(own->LocalScale(), (Vector3{1, 1, 1}));

    // A screen of no width counts as 4:3; a spacing range given the wrong way round uses its minimum.
    EXPECT_EQ(AdjustRectScaleByAspect::ClassOf(0, 1920), AdjustRectScaleByAspect::AspectClass::Aspect4x3);
    auto* fill = Rect("fill", nullptr, {0, 0}, {1080, 1800});
    auto* spacing = AddEffect<UIVerticalGridSpacePercentage>("spacing");
    spacing->_fillRect.Reset(fill);
    // A fill height of 1800 gives the largest spacing under the default limits; here the minimum
    // of 50 wins over the smaller maximum of 10. No grid is set either, so the spacing has to be
    // computed without one.
    spacing->_minGridSpace = 50;
    spacing->_maxGridSpace = 10;
    spacing->SetNew();
    EXPECT_FLOAT_EQ(spacing->_currentGridSpace, 50);
}

TEST_F(ScreenFitTest, VerticalSpacingGrowsWithTheFillHeight) {
    struct Case {
        float height;
        float spacing;
        float y;
    };
    // The spacings match half the height above 1440, held between 30 and 120: 1600 gives 160 / 2 =
    // 80, while 1800 would give 180 and is cut to 120. At the lower limit the list is not moved,
    // and at the upper one it is moved by 100.
    for (const Case& c : {Case{1440, 30, 0}, Case{1800, 120, 100}, Case{1500, 30, 0}, Case{1600, 80, 53.333332f}}) {
        auto* fill = Rect("fill", nullptr, {0, 0}, {1080, c.height});
        auto* list = Rect("list", nullptr, {0, 0}, {1080, 600});
        auto* group = list->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        auto* spacing = AddEffect<UIVerticalGridSpacePercentage>("spacing");
        spacing->_fillRect.Reset(fill);
        spacing->_grid.Reset(group);
        spacing->SetNew();
        EXPECT_FLOAT_EQ(spacing->_currentGridSpace, c.spacing) << c.height;
        // The values must reach the layout group and the list's position as well as the
        // component's own fields.
        EXPECT_FLOAT_EQ(group->Spacing(), c.spacing) << c.height;
        EXPECT_FLOAT_EQ(spacing->_currentYPos, c.y) << c.height;
        EXPECT_EQ(list->AnchoredPosition(), (Vector2{0, c.y})) << c.height;
        RunFor(0.2);
    }
}

TEST(CircleMeshTest, ACentreAndThirtySevenRimPointsMakeThirtySevenTriangles) {
    // The rectangle runs from -100 to 100 on both axes, so with a centred pivot the middle is the
    // origin and a radius of 100 just touches the edges.
    const Engine::Rect rect{-100, -100, 200, 200};
    const CircleMesh mesh = CircleMesh::Build(rect, Engine::Color32{10, 20, 30, 255}, 100, {0.5f, 0.5f});
    // Vertex 0 is the centre, and vertex k lies on the rim at (k - 1) x 10 degrees. Vertex 10 is
    // therefore at 90 degrees, and vertex 37 at 360 falls on vertex 1.
    ASSERT_EQ(mesh.vertices.size(), 38u);
    ASSERT_EQ(mesh.triangles.size(), 37u);
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(mesh.vertices[0].uv0, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(mesh.vertices[0].color, (Engine::Color32{10, 20, 30, 255}));
    EXPECT_NEAR(mesh.vertices[1].position.x, 100, 1e-3);
    EXPECT_NEAR(mesh.vertices[10].position.y, 100, 1e-3) << "90 degrees";
    EXPECT_NEAR(mesh.vertices[10].uv0.y, 1, 1e-5);
    EXPECT_NEAR(mesh.vertices[37].position.x, mesh.vertices[1].position.x, 1e-3) << "360 closes the rim";
    EXPECT_EQ(mesh.triangles[0], (std::array<std::int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(mesh.triangles[35], (std::array<std::int32_t, 3>{0, 36, 37}));
    // The first 36 triangles already close the circle through vertex 37; the last one joins vertex
    // 36 directly to vertex 1.
    EXPECT_EQ(mesh.triangles[36], (std::array<std::int32_t, 3>{0, 36, 1}));
}

TEST(CircleMeshTest, RimPointsStayInsideTheRectangleAndAFlatRectangleHasZeroTextureCoordinates) {
    // A radius of 100 is more than the rectangle offers in either direction, so rim points have to
    // be pulled back to its edges. Texture coordinates follow the clamped positions and stay
    // within 0 to 1.
    const CircleMesh clamped = CircleMesh::Build({0, 0, 100, 50}, Engine::Color32{}, 100, {0.5f, 0.5f});
    for (const auto& vertex : clamped.vertices) {
        EXPECT_GE(vertex.position.x, 0.0f);
        EXPECT_LE(vertex.position.x, 100.0f);
        EXPECT_GE(vertex.position.y, 0.0f);
        EXPECT_LE(vertex.position.y, 50.0f);
        EXPECT_GE(vertex.uv0.x, 0.0f);
        EXPECT_LE(vertex.uv0.x, 1.0f);
    }
    // With no width or height the texture coordinates would be a division by zero, so they are set
    // to 0, and all the points fall together on the rectangle's corner.
    const CircleMesh flat = CircleMesh::Build({5, 5, 0, 0}, Engine::Color32{}, 10, {0.5f, 0.5f});
    for (const auto& vertex : flat.vertices) {
        EXPECT_EQ(vertex.uv0, (Vector2{0, 0}));
        EXPECT_EQ(vertex.position, (Vector3{5, 5, 0}));
    }
}

TEST_F(ScreenFitTest, TheMaskDrawsTheCircleAsATriangleList) {
    auto* rect = Rect("mask", nullptr, {0, 0}, {200, 200});
    auto* mask = rect->GetGameObject()->AddComponent<CircularMask>();
    // The drawn mesh has no index list: the corners of each triangle are written out, giving 111
    // vertices. The first is the centre, since the first triangle starts at vertex 0.
    EXPECT_EQ(mask->Mesh().size(), 37u * 3u);
    EXPECT_EQ(mask->Mesh()[0].position, (Vector3{0, 0, 0}));
}

} // namespace
} // namespace Corvella::Widgets
