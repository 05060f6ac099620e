#include "UITestSupport.h"

#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIBehaviour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Engine::UI::Testing {
namespace {

struct ResizeCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Engine::Rect onPortrait;  // screen 1000 x 2000
    Engine::Rect onLandscape; // screen 2000 x 1000
};

class RectTransformResize : public UITest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(RectTransformResize, FollowsAnchorsAndPivotWhenTheScreenChanges) {
    const ResizeCase& c = GetParam();
    RectTransform* rect = Rect("r", nullptr, {}, {});
    rect->SetPivot(c.pivot);
    rect->SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
    ExpectRect(rect->WorldRect(), c.onPortrait);

    SetScreen(2000, 1000);
    ExpectRect(rect->WorldRect(), c.onLandscape);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformResize,
    ::testing::Values(
        ResizeCase{"BottomLeftPin", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        ResizeCase{
            "TopRightPin", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 1930, 100, 50}, {1890, 930, 100, 50}},
        ResizeCase{"Centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {450, 975, 100, 50},
                   {950, 475, 100, 50}},
        ResizeCase{"StretchWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {10, 20, 980, 1960},
                   {10, 20, 1980, 960}},
        ResizeCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {0, 1890, 1000, 100}, {0, 890, 2000, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The world rectangle is kept between reads; every kind of change of where the rectangle is shows at the next
// read: one of its own, one of a parent (a plain transform too), a move to another parent.
struct WorldRectCase {
    const char* name;
    std::function<void(RectTransform& rect, RectTransform& parent, Transform& plain, GameObject& other)> change;
};

void PrintTo(const WorldRectCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldRectChange : public UITest, public ::testing::WithParamInterface<WorldRectCase> {};

TEST_P(WorldRectChange, ShowsAtTheNextRead) {
    GameObject* plain = GameObject::Create("plain", canvasObject);
    RectTransform* parent = Rect("parent", plain, {100, 200}, {400, 300}, {0, 0}, {0, 0});
    RectTransform* rect = Rect("rect", parent->GetGameObject(), {10, 20}, {50, 40}, {0, 0}, {0, 0});
    GameObject* other = Rect("other", nullptr, {500, 500}, {100, 100}, {0, 0}, {0, 0})->GetGameObject();
    const Engine::Rect before = rect->WorldRect();

    GetParam().change(*rect, *parent, *plain->GetTransform(), *other);
    const auto corners = rect->GetWorldCorners();
    Engine::Rect expected{corners[0].x, corners[0].y, 0, 0};
    for (const Vector2& corner : corners) {
        expected.x = std::min(expected.x, corner.x);
        expected.y = std::min(expected.y, corner.y);
    }
    for (const Vector2& corner : corners) {
        expected.width = std::max(expected.width, corner.x - expected.x);
        expected.height = std::max(expected.height, corner.y - expected.y);
    }
    const Engine::Rect after = rect->WorldRect();
    ExpectRect(after, expected);
    EXPECT_FALSE(after.x == before.x && after.y == before.y && after.width == before.width &&
                 after.height == before.height);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldRectChange,
    ::testing::Values(WorldRectCase{"Moved",
                                    [](RectTransform& rect, RectTransform&, Transform&, GameObject&) {
                                        rect.SetAnchoredPosition({30, 40});
                                    }},
                      WorldRectCase{"Resized",
                                    [](RectTransform& rect, RectTransform&, Transform&, GameObject&) {
                                        rect.SetSizeDelta({70, 10});
                                    }},
                      WorldRectCase{"Scaled",
                                    [](RectTransform& rect, RectTransform&, Transform&, GameObject&) {
                                        rect.SetLocalScale({2, 3, 1});
                                    }},
                      WorldRectCase{"Turned", [](RectTransform& rect, RectTransform&, Transform&,
                                                 GameObject&) { rect.SetLocalRotationZ(30); }},
                      WorldRectCase{"ParentMoved",
                                    [](RectTransform&, RectTransform& parent, Transform&, GameObject&) {
                                        parent.SetAnchoredPosition({0, 0});
                                    }},
                      WorldRectCase{"ParentScaled",
                                    [](RectTransform&, RectTransform& parent, Transform&, GameObject&) {
                                        parent.SetLocalScale({0.5f, 0.5f, 1});
                                    }},
                      WorldRectCase{"PlainParentMoved",
                                    [](RectTransform&, RectTransform&, Transform& plain, GameObject&) {
                                        plain.SetLocalPosition({-60, 5, 0});
                                    }},
                      WorldRectCase{"PlacedUnderAnother",
                                    [](RectTransform& rect, RectTransform&, Transform&, GameObject& other) {
                                        rect.GetGameObject()->SetParent(&other, false);
                                    }}),
    [](const ::testing::TestParamInfo<WorldRectCase>& info) { return std::string(info.param.name); });

TEST_F(UITest, OffsetsMoveTheCornersAndPivotKeepsTheRectangleInPlace) {
    RectTransform* rect = Rect("r", nullptr, {}, {});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectRect(rect->WorldRect(), {10, 20, 960, 1940});
    EXPECT_EQ(rect->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect->OffsetMax(), (Vector2{-30, -40}));

    rect->SetPivot({0, 1});
    ExpectRect(rect->WorldRect(), {10, 20, 960, 1940});
    EXPECT_EQ(rect->OffsetMin(), (Vector2{10, 20}));
}

TEST_F(UITest, SettingTheWorldPositionMovesTheAnchoredPosition) {
    RectTransform* rect = Rect("r", nullptr, {0, 0}, {100, 100}, {0, 0});
    rect->SetPosition({300, 400, 0});
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{300, 400}));
    // The anchors still hold: a new screen keeps the offset from the bottom-left corner.
    SetScreen(500, 500);
    EXPECT_NEAR(rect->Position().x, 300.0f, 0.01f);
    EXPECT_NEAR(rect->Position().y, 400.0f, 0.01f);
}

TEST_F(UITest, ScaledAndTurnedRectanglesGiveTurnedCorners) {
    RectTransform* rect = Rect("r", nullptr, {0, 0}, {100, 50});
    rect->SetLocalScale({2, 2, 1});
    rect->SetLocalRotationZ(90);
    // Centre of the screen; 200 x 100 turned a quarter becomes 100 wide and 200 high.
    ExpectRect(rect->WorldRect(), {450, 900, 100, 200});
    EXPECT_TRUE(rect->ContainsWorldPoint({500, 1090}));
    EXPECT_FALSE(rect->ContainsWorldPoint({560, 1000}));
}

class DimensionsProbe : public UIBehaviour {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(UITest, ASizeChangeIsAnnouncedButAMoveIsNot) {
    RectTransform* parent = Rect("parent", nullptr, {}, {400, 400});
    RectTransform* child = Rect("child", parent->GetGameObject(), {}, {});
    child->Stretch();
    auto* parentProbe = parent->GetGameObject()->AddComponent<DimensionsProbe>();
    auto* childProbe = child->GetGameObject()->AddComponent<DimensionsProbe>();

    parent->SetAnchoredPosition({50, 50});
    EXPECT_EQ(parentProbe->changes, 0);

    parent->SetSizeDelta({300, 400});
    EXPECT_EQ(parentProbe->changes, 1);
    // The stretched child changed size with it.
    EXPECT_EQ(childProbe->changes, 1);
    EXPECT_EQ(child->Size(), (Vector2{300, 400}));
}

class ThrowingProbe : public UIBehaviour {
protected:
    void OnRectTransformDimensionsChange() override { throw InvalidOperationException("broken view"); }
};

TEST_F(UITest, AFailingSizeListenerIsLoggedAndTheRectangleStillChanges) {
    RectTransform* parent = Rect("parent", nullptr, {}, {400, 400});
    RectTransform* child = Rect("child", parent->GetGameObject(), {}, {});
    child->Stretch();
    parent->GetGameObject()->AddComponent<ThrowingProbe>();
    parent->SetSizeDelta({200, 100});
    EXPECT_EQ(child->Size(), (Vector2{200, 100}));
    EXPECT_TRUE(log->Contains(LogType::Exception, "broken view"));
}

TEST_F(UITest, AnObjectMovedUnderAnotherParentIsPlacedByTheNextPass) {
    RectTransform* left = Rect("left", nullptr, {0, 0}, {200, 200}, {0, 0}, {0, 0});
    RectTransform* right = Rect("right", nullptr, {-200, 0}, {200, 200}, {1, 0}, {0, 0});
    RectTransform* item = Rect("item", left->GetGameObject(), {0, 0}, {50, 50}, {0, 0}, {0, 0});
    item->GetGameObject()->SetParent(right->GetGameObject(), false);
    Frame();
    ExpectRect(item->WorldRect(), {800, 0, 50, 50});
}

TEST_F(UITest, InstantiatedCopiesKeepTheirRectangles) {
    GameObject* source = GameObject::CreateTemplate("Row");
    auto* rect = source->AddComponent<RectTransform>();
    rect->SetPlacement({0, 1}, {1, 1}, {0, -40}, {-20, 80});
    GameObject* copy = GameObject::Instantiate(*source, canvasObject);
    auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform());
    ASSERT_NE(copied, nullptr);
    Frame();
    EXPECT_EQ(copied->AnchorMin(), (Vector2{0, 1}));
    ExpectRect(copied->WorldRect(), {10, 1920, 980, 80});
}

// A refresh recomputes only the rectangles that may disagree with their parent: one set again to the values it has
// while it agrees with its parent stays as it is (no size announced below it), while a copy not yet placed under its
// new parent, by itself or below a rectangle that agrees, is still brought in line by a setter or by a refresh passing
// through.
TEST_F(UITest, ARefreshRecomputesTheRectanglesThatDisagreeWithTheirParentAndOnlyThose) {
    GameObject* source = GameObject::CreateTemplate("Row");
    auto* row = source->AddComponent<RectTransform>();
    row->Stretch();
    struct Case {
        const char* name;
        // The copy goes under a rectangle of the tree (true) or right under the moved one (false).
        bool belowAnAgreeingRectangle;
        // The refresh comes from a setter on the copy itself, with the values it has.
        bool setterOnTheCopy;
    } cases[] = {
        {"a same-value setter on the copy", false, true},
        {"the moved rectangle's refresh, right above the copy", false, false},
        {"the moved rectangle's refresh, through a rectangle that agrees", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* moved = Rect(std::string("moved ") + c.name, nullptr, {0, 0}, {400, 200}, {0, 0}, {0, 0});
        RectTransform* middle = Rect("middle", moved->GetGameObject(), {0, 0}, {300, 100}, {0, 0}, {0, 0});
        auto* probe = middle->GetGameObject()->AddComponent<DimensionsProbe>();
        GameObject* under = c.belowAnAgreeingRectangle ? middle->GetGameObject() : moved->GetGameObject();
        auto* copy = dynamic_cast<RectTransform*>(GameObject::Instantiate(*source, under)->GetTransform());
        ASSERT_NE(copy, nullptr);
        if (c.setterOnTheCopy) {
            copy->SetAnchoredPosition(copy->AnchoredPosition());
        } else {
            moved->SetAnchoredPosition({10, 20});
        }
        // Read before any layout pass: the copy stretches over its new parent already.
        EXPECT_EQ(copy->Size(), c.belowAnAgreeingRectangle ? (Vector2{300, 100}) : (Vector2{400, 200}));
        // The rectangle in between, set again to what it has, neither changed nor announced a change.
        middle->SetSizeDelta(middle->SizeDelta());
        middle->SetAnchoredPosition(middle->AnchoredPosition());
        EXPECT_EQ(probe->changes, 0);
        EXPECT_EQ(middle->Size(), (Vector2{300, 100}));
        const float x = c.setterOnTheCopy ? 0.0f : 10.0f;
        const float y = c.setterOnTheCopy ? 0.0f : 20.0f;
        ExpectRect(middle->WorldRect(), {x, y, 300, 100});
    }
}

TEST_F(UITest, ARootCanvasUnderAScaledPlainObjectStillFillsTheScreen) {
    GameObject* app = GameObject::Create("App");
    app->GetTransform()->SetLocalScale({2, 2, 1});
    app->GetTransform()->SetLocalPosition({70, 30, 0});
    canvasObject->SetParent(app, false);
    Frame();
    auto* rect = dynamic_cast<RectTransform*>(canvasObject->GetTransform());
    ExpectRect(rect->WorldRect(), {0, 0, 1000, 2000});
}

TEST_F(UITest, ScreenPointsConvertIntoTurnedRectangles) {
    RectTransform* rect = Rect("r", nullptr, {500, 500}, {200, 100}, {0, 0});
    rect->SetLocalRotationZ(90);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {500, 580}, local));
    EXPECT_NEAR(local.x, 80.0f, 0.01f);
    EXPECT_NEAR(local.y, 0.0f, 0.01f);
    rect->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {500, 580}, local));
}

// A layout change counts on the root canvas of the tree the rectangle is in now: after objects are shown or
// hidden, after the rectangle's tree moves under another canvas, or out of every canvas.
TEST_F(UITest, ALayoutChangeCountsOnTheRootCanvasOfTheTreeItIsInNow) {
    // The canvas's tree: a nested canvas, and under it the rectangle that changes.
    GameObject* nested = GameObject::Create("Nested", canvasObject);
    nested->AddComponent<RectTransform>();
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    RectTransform* rect = Rect("r", nested, {}, {10, 10});
    GameObject* sibling = GameObject::Create("Sibling", canvasObject);

    // Another root canvas, and a root without one.
    GameObject* otherObject = GameObject::Create("Other");
    auto* other = otherObject->AddComponent<Canvas>();
    GameObject* bare = GameObject::Create("Bare");

    // One change, and where it counted: this fixture's canvas, the other root canvas, the nested canvas, none.
    using Expected = std::array<std::uint64_t, 4>;
    const auto counts = [&] {
        return Expected{canvas->LayoutChanges(), other->LayoutChanges(), nestedCanvas->LayoutChanges(),
                        Canvas::DetachedLayoutChanges()};
    };
    const auto countedOn = [&] {
        const Expected before = counts();
        rect->NoteLayoutChange();
        const Expected after = counts();
        Expected counted{};
        for (std::size_t i = 0; i < counted.size(); ++i) {
            counted[i] = after[i] - before[i];
        }
        return counted;
    };
    EXPECT_EQ(countedOn(), (Expected{1, 0, 0, 0}));

    sibling->SetActive(false);
    EXPECT_EQ(countedOn(), (Expected{1, 0, 0, 0})) << "a hidden sibling";

    nested->SetParent(otherObject, false);
    EXPECT_EQ(countedOn(), (Expected{0, 1, 0, 0})) << "moved under another root canvas";

    sibling->SetActive(true);
    nested->SetParent(bare, false);
    EXPECT_EQ(countedOn(), (Expected{0, 0, 1, 0})) << "the nested canvas is the root now";

    rect->GetGameObject()->SetParent(bare, false);
    EXPECT_EQ(countedOn(), (Expected{0, 0, 0, 1})) << "outside every canvas";

    // The other canvas's object goes under this fixture's canvas, the rectangle under it.
    otherObject->SetParent(canvasObject, false);
    rect->GetGameObject()->SetParent(otherObject, false);
    EXPECT_EQ(countedOn(), (Expected{1, 0, 0, 0})) << "under a canvas that is no longer a root";

    // A canvas above the fixture's: the tree's root canvas changes without the rectangle moving.
    GameObject* above = GameObject::Create("Above");
    auto* aboveCanvas = above->AddComponent<Canvas>();
    canvasObject->SetParent(above, false);
    const std::uint64_t aboveBefore = aboveCanvas->LayoutChanges();
    EXPECT_EQ(countedOn(), (Expected{0, 0, 0, 0}));
    EXPECT_EQ(aboveCanvas->LayoutChanges(), aboveBefore + 1) << "a canvas put above the tree";
}

struct ScaleCase {
    float match;
    float expected;
};

class CanvasScaling : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, BlendsWidthAndHeightRatios) {
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(GetParam().match);
    // Twice the reference width, the same height.
    SetScreen(2160, 1920);
    EXPECT_NEAR(canvas->ScaleFactor(), GetParam().expected, 0.001f);
    auto* rect = dynamic_cast<RectTransform*>(canvasObject->GetTransform());
    EXPECT_NEAR(rect->Size().x, 2160.0f / GetParam().expected, 0.01f);
    EXPECT_NEAR(rect->WorldRect().width, 2160.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScaleCase{0.0f, 2.0f}, ScaleCase{1.0f, 1.0f}, ScaleCase{0.5f, 1.41421f}));

} // namespace
} // namespace Corvella::Engine::UI::Testing
