/*
 * Checks how layout groups, the content size fitter and safe areas place rectangles on a screen
 * 1000 wide and 2000 high. The tests build a small tree with TopLeftBox and Child, add the
 * component under test, call Frame to run the layout pass and then compare world rectangles. These
 * are given as x, bottom edge, width and height with y growing upwards, so a list laid out
 * downwards shows falling y values. The resize and safe area tests also count notifications, to
 * show that a pass without a change announces nothing.
 */
#include "UITestSupport.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Engine::UI::Testing {
namespace {

// With anchor and pivot both at the top left, a box 600 high covers y 1400 to 2000, and its top
// stays at 2000 when its height changes. Child gives no position because the group decides it. The
// size given to Child matters where the group leaves sizes alone; tests whose group sets the sizes
// pass {1, 1}, so a size that was not applied stands out.
class LayoutTest : public UITest {
protected:
    // A container whose top-left corner is the screen's top-left corner (0, 2000).
    RectTransform* TopLeftBox(Vector2 size) { return Rect("box", nullptr, {0, 0}, size, {0, 1}, {0, 1}); }
    RectTransform* Child(RectTransform* parent, Vector2 size, const std::string& name = "child") {
        return Rect(name, parent->GetGameObject(), {}, size);
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideThePaddingWithSpacing) {
    RectTransform* box = TopLeftBox({300, 600});
    auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. Four different values make a swapped side show up in
    // the expected numbers.
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(box, {100, 50});
    RectTransform* b = Child(box, {200, 60});
    RectTransform* hidden = Child(box, {10, 10});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* c = Child(box, {50, 70});
    Frame();

    // Each bottom edge follows from the one above: 2000 - 30 - 50 = 1920, then 1920 - 5 - 60 =
    // 1855, then 1855 - 5 - 70 = 1780. The hidden child takes neither its height nor a spacing, or
    // c would sit 15 lower.
    ExpectRect(a->WorldRect(), {10, 1920, 100, 50});
    ExpectRect(b->WorldRect(), {10, 1855, 200, 60});
    ExpectRect(c->WorldRect(), {10, 1780, 50, 70});
    // Along the stacking axis the preferred size is a sum, with two gaps for three visible
    // children. Across it, the widest child counts, plus the left and right padding.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*box, Axis::Vertical), 30 + 40 + 50 + 60 + 70 + 2 * 5);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*box, Axis::Horizontal), 200 + 10 + 20);
}

TEST_F(LayoutTest, VerticalGroupControllingSizesGivesTheFreeSpaceToFlexibleChildren) {
    RectTransform* box = TopLeftBox({300, 600});
    auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    // With forced expansion the header and footer would claim a share of the free height too, and
    // body would not get all of it.
    group->SetChildForceExpandHeight(false);
    RectTransform* header = Child(box, {1, 1});
    header->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    RectTransform* body = Child(box, {1, 1});
    body->GetGameObject()->AddComponent<LayoutElement>()->SetFlexibleHeight(1);
    RectTransform* footer = Child(box, {1, 1});
    footer->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    Frame();

    // The two fixed heights leave 600 - 100 - 100 = 400 for body, the one child with a flexible
    // height. The 1 x 1 sizes given to the children are overwritten on both axes.
    ExpectRect(header->WorldRect(), {0, 1900, 300, 100});
    ExpectRect(body->WorldRect(), {0, 1500, 300, 400});
    ExpectRect(footer->WorldRect(), {0, 1400, 300, 100});
}

TEST_F(LayoutTest, HorizontalGroupCentresItsChildrenWhenAligned) {
    RectTransform* box = TopLeftBox({600, 200});
    auto* group = box->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = Child(box, {100, 50});
    RectTransform* b = Child(box, {100, 100});
    Frame();

    // The row is 100 + 10 + 100 = 210 wide, so it starts at (600 - 210) / 2 = 195 and b follows at
    // 195 + 100 + 10 = 305. Vertically each child is centred by itself in the 200 high box, which
    // leaves 75 below a and 50 below b.
    ExpectRect(a->WorldRect(), {195, 1800 + 75, 100, 50});
    ExpectRect(b->WorldRect(), {305, 1800 + 50, 100, 100});
}

TEST_F(LayoutTest, GridWithAFixedColumnCountFillsRowsFromTheTopLeft) {
    // A board of 5 columns and 4 rows: cells of 120 and a top margin of 10 in a 600 x 500 rectangle.
    RectTransform* box = TopLeftBox({600, 500});
    auto* grid = box->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({120, 120});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    grid->SetPadding({0, 0, 10, 0});
    std::vector<RectTransform*> cells;
    // One more than the 5 x 4 board holds, because one of them is switched off below.
    for (int i = 0; i < 21; ++i) {
        cells.push_back(Child(box, {1, 1}, "cell_" + std::to_string(i)));
    }
    // An inactive cell leaves no hole.
    cells[3]->GetGameObject()->SetActive(false);
    Frame();

    EXPECT_EQ(grid->ColumnCount(), 5);
    EXPECT_EQ(grid->RowCount(), 4);
    ExpectRect(cells[0]->WorldRect(), {0, 2000 - 10 - 120, 120, 120});
    // With cell 3 inactive, cell 4 moves up to index 3, so x is 3 * 120 = 360.
    ExpectRect(cells[4]->WorldRect(), {360, 2000 - 10 - 120, 120, 120});
    // Cell 8 is the 8th active one: row 1, column 2.
    ExpectRect(cells[8]->WorldRect(), {240, 2000 - 130 - 120, 120, 120});
    // The last active cell has index 19: row 3, column 4. Its top is 10 + 3 * 120 = 370 below the
    // top of the box.
    ExpectRect(cells[20]->WorldRect(), {480, 2000 - 370 - 120, 120, 120});
}

// The first three fields set up the grid, and columns and rows are what it must report after a
// pass.
struct GridShapeCase {
    GridConstraint constraint;
    int count;
    int children;
    int columns;
    int rows;
};

class GridShapes : public LayoutTest, public ::testing::WithParamInterface<GridShapeCase> {};

TEST_P(GridShapes, ColumnsAndRowsFollowTheConstraint) {
    const auto& c = GetParam();
    RectTransform* box = TopLeftBox({350, 1000});
    auto* grid = box->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    for (int i = 0; i < c.children; ++i) {
        Child(box, {1, 1});
    }
    Frame();
    EXPECT_EQ(grid->ColumnCount(), c.columns);
    EXPECT_EQ(grid->RowCount(), c.rows);
}

// Two fixed rows need 5 / 2 rounded up, 3 columns. In the flexible case three cells take 3 * 100 +
// 2 * 10 = 320 and a fourth would need 430, so 7 children make 3 rows. In the last case the
// reported column count is the 2 in use, not the 4 allowed.
INSTANTIATE_TEST_SUITE_P(Cases, GridShapes,
                         ::testing::Values(GridShapeCase{GridConstraint::FixedRowCount, 2, 5, 3, 2},
                                           // 350 wide fits three cells of 100 with spacing 10.
                                           GridShapeCase{GridConstraint::Flexible, 0, 7, 3, 3},
                                           GridShapeCase{GridConstraint::FixedColumnCount, 4, 2, 2, 1}));

TEST_F(LayoutTest, ContentSizeFitterGrowsAListDownwardFromItsTop) {
    RectTransform* box = TopLeftBox({300, 10});
    auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandHeight(false);
    box->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        Child(box, {300, 100});
    }
    Frame();
    // The preferred height is 5 + 5 + 3 * 100 + 2 * 10 = 330. The top left pivot holds the top
    // edge at 2000, so the growth goes downwards.
    ExpectRect(box->WorldRect(), {0, 2000 - 330, 300, 330});

    Child(box, {300, 100});
    Frame();
    // A child added later is picked up by the next pass: one more child and one more gap add 110.
    EXPECT_FLOAT_EQ(box->Size().y, 440);
}

TEST_F(LayoutTest, ContentSizeFitterSizesALabelToItsText) {
    RectTransform* rect = TopLeftBox({10, 10});
    auto* label = rect->GetGameObject()->AddComponent<TextLabel>("<b>Hello</b>");
    label->SetFontSize(40);
    auto* fitter = rect->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    Frame();
    // Five letters of half the font size, one line of 1.2 font sizes; tags take no room.
    EXPECT_EQ(rect->Size(), (Vector2{100, 48}));
}

// Counts the size notifications a group receives. The override replaces the inherited handler and
// does not call it.
class ResizeListeningGroup : public VerticalLayoutGroup {
public:
    int notices = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++notices; }
};

TEST_F(LayoutTest, AGroupHearsWhenItsRectangleChangesSize) {
    RectTransform* box = Rect("box", nullptr, {}, {}, {0, 0});
    box->SetAnchors({0, 0}, {1, 1});
    auto* group = box->GetGameObject()->AddComponent<ResizeListeningGroup>();
    Frame();
    // Building the tree and the first pass may already have sent notices, so the test compares
    // against this baseline rather than zero.
    const int before = group->notices;
    SetScreen(800, 2000);
    // The stretched box changes size with the screen, and the notice arrives at once, before a
    // pass runs. The Frame below must not send it a second time.
    EXPECT_EQ(group->notices, before + 1);
    Frame();
    EXPECT_EQ(group->notices, before + 1);
}

TEST_F(LayoutTest, SafeAreaFitsItsRectangleAndAnnouncesEachChange) {
    RectTransform* area = Rect("safe", nullptr, {}, {});
    auto* safe = area->GetGameObject()->AddComponent<SafeArea>();
    int applied = 0;
    auto subscription = safe->Applied().Subscribe([&] { ++applied; });
    RectTransform* topBar = Rect("top", area->GetGameObject(), {0, 0}, {0, 100}, {0, 1}, {0.5f, 1});
    topBar->SetAnchors({0, 1}, {1, 1});

    ui->SetSafeArea(Engine::Rect{0, 100, 1000, 1800});
    Frame();
    ExpectRect(area->WorldRect(), {0, 100, 1000, 1800});
    // The bar hangs from the top edge of the fitted area, at 100 + 1800 = 1900, and is 100 high,
    // so its bottom is at 1800.
    ExpectRect(topBar->WorldRect(), {0, 1800, 1000, 100});
    EXPECT_EQ(applied, 1);

    Frame();
    EXPECT_EQ(applied, 1);

    // A safe area reaching past the screen is cut to it.
    ui->SetSafeArea(Engine::Rect{-50, 0, 2000, 1950});
    Frame();
    // Horizontally -50 to 1950 is cut to 0 to 1000, while the top at 1950 is already within the
    // screen and stays.
    ExpectRect(area->WorldRect(), {0, 0, 1000, 1950});
    EXPECT_EQ(applied, 2);
}

// The pass applies every safe area of a canvas that is active, whenever it came: made after the first pass,
// made active, moved in from another canvas, or copied; in tree order when there are several; and one left
// inactive or outside the canvas is not applied by it.
TEST_F(LayoutTest, SafeAreasThatArriveLaterAreAppliedInTreeOrder) {
    // This pass runs before any safe area exists, so the areas below must be found by later
    // passes.
    ui->SetSafeArea(Engine::Rect{0, 100, 1000, 1800});
    Frame();
    std::vector<std::string> order;
    std::vector<EventSubscription> subscriptions;
    auto addArea = [&](GameObject* parent, const std::string& name) {
        RectTransform* rect = Rect(name, parent, {}, {});
        auto* area = rect->GetGameObject()->AddComponent<SafeArea>();
        // The name is captured by value because the handler outlives this call. The shared order
        // list is captured by reference and records who was applied, and when.
        subscriptions.push_back(area->Applied().Subscribe([&order, name] { order.push_back(name); }));
        return rect;
    };

    // Made after the first pass, one of them inside the other and one in a branch left inactive.
    RectTransform* outer = addArea(nullptr, "outer");
    RectTransform* inner = addArea(outer->GetGameObject(), "inner");
    RectTransform* hiddenRect = Rect("hidden", nullptr, {}, {});
    hiddenRect->SetPlacement({0, 0}, {1, 1}, {}, {}); // the whole canvas
    GameObject* hidden = hiddenRect->GetGameObject();
    hidden->SetActive(false);
    RectTransform* late = addArea(hidden, "late");
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    ExpectRect(outer->WorldRect(), {0, 100, 1000, 1800});
    // Fitted inside outer, which is fitted already.
    ExpectRect(inner->WorldRect(), {0, 190, 1000, 1620});

    // Made active.
    order.clear();
    hidden->SetActive(true);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
    ExpectRect(late->WorldRect(), {0, 100, 1000, 1800});

    // Moved in from another canvas, and a copy.
    GameObject* otherCanvas = GameObject::Create("OtherCanvas");
    otherCanvas->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    ui->SetSafeArea(Engine::Rect{0, 0, 1000, 1900});
    RectTransform* moved = addArea(otherCanvas, "moved");
    Frame();
    // Drops whatever the pass above recorded, so the list holds just what happens after the move
    // and the copy. The new safe area set next makes the areas already in the canvas announce
    // again.
    order.clear();
    ui->SetSafeArea(Engine::Rect{0, 200, 1000, 1700});
    moved->GetGameObject()->SetParent(canvasObject, false);
    GameObject* copy = GameObject::Instantiate(*outer->GetGameObject(), canvasObject);
    Frame();
    // The copy has no entries here, as the recording handlers were subscribed on the originals.
    // Its rectangle is checked at the end instead.
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "late", "moved"}));

    // Made last but placed first: the tree's order, not the order they were made in.
    order.clear();
    ui->SetSafeArea(Engine::Rect{0, 0, 1000, 2000});
    addArea(nullptr, "first")->GetGameObject()->SetSiblingIndex(0);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "outer", "inner", "late", "moved"}));
    ExpectRect(moved->WorldRect(), {0, 0, 1000, 2000});
    ExpectRect(dynamic_cast<RectTransform*>(copy->GetTransform())->WorldRect(), {0, 0, 1000, 2000});
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
