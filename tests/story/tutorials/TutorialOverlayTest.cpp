/*
 * Pins down the pieces of the tutorial overlay one by one: where the arrow stands, how the hand
 * slides along its path, which parts are on in each state, and how button presses reach a running
 * tutorial. The arrow and hand path tests work on plain values and need no scene, while the
 * fixture builds bare game objects for the overlay's parts and checks their active flags, text and
 * transforms. Time moves only through explicit Advance and AdvanceHand calls, so the expected
 * positions and alphas follow from the seconds passed in.
 */
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"
#include "story/tutorials/TutorialArrow.h"
#include "story/tutorials/TutorialHandPath.h"
#include "story/tutorials/TutorialOverlayTools.h"

#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Story;
using Corvella::Engine::Vector2;
using Corvella::Engine::Vector3;

namespace {

// Compares each component with a small tolerance, since the positions come from float arithmetic
// and need not match bit for bit.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The offset pushes the arrow back against its direction, so that it points at the target from a
// distance: Up with offset 3 puts y at 200 - 3 = 197, Left puts x at 100 + 3 = 103. The depth
// stays at the target's 5.
TEST(TutorialArrow, PointsInItsDirectionFromTheOffsetOnTheOtherSide) {
    struct Case {
        Direction direction;
        float rotation;
        Vector3 position;
    };
    const Vector3 target{100.0f, 200.0f, 5.0f};
    for (const Case& c :
         {Case{Direction::Up, 180.0f, {100.0f, 197.0f, 5.0f}}, Case{Direction::Down, 0.0f, {100.0f, 203.0f, 5.0f}},
          Case{Direction::Right, 90.0f, {97.0f, 200.0f, 5.0f}},
          Case{Direction::Left, -90.0f, {103.0f, 200.0f, 5.0f}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // The viewport function is null: a given direction has to work without knowing where the
        // target is on the screen.
        const TutorialArrowPlacement placed = TutorialArrow::Place(target, c.direction, 3.0f, nullptr);
        EXPECT_EQ(placed.direction, c.direction);
        EXPECT_EQ(placed.rotationZ, c.rotation);
        ExpectNear(placed.position, c.position);
    }
}

// Height is looked at first: a y above 0.5 gives Up, even at x 0.9 and y 0.51. At 0.5 or lower x
// decides: 0.6 gives Right, 0.2 gives Left.
TEST(TutorialArrow, WithoutDirectionTheTargetsPlaceOnScreenPicksTheSideWithNoOffset) {
    struct Case {
        Vector2 viewport;
        Direction expected;
    };
    for (const Case& c : {Case{{0.2f, 0.8f}, Direction::Up}, Case{{0.9f, 0.51f}, Direction::Up},
                          Case{{0.7f, 0.3f}, Direction::Right}, Case{{0.3f, 0.3f}, Direction::Left},
                          Case{{0.2f, 0.5f}, Direction::Left}, Case{{0.6f, 0.5f}, Direction::Right}}) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y);
        // An offset of 7 goes in, yet the arrow lands exactly on the target: the offset counts
        // only when the caller gives a direction.
        const TutorialArrowPlacement placed =
            TutorialArrow::Place({10.0f, 20.0f, 0.0f}, Direction::None, 7.0f, [&c](Vector3) { return c.viewport; });
        EXPECT_EQ(placed.direction, c.expected);
        ExpectNear(placed.position, {10.0f, 20.0f, 0.0f});
    }
}

// One loop lasts 3.5 s: 2 s of sliding over the whole length, then a 1.5 s pause whose first 0.5 s
// fades the hand out. This path is 200 long, so a second covers 100.
TEST(TutorialHandPath, SlidesInTwoSecondsFadesOutAndStartsOverAfterOneAndAHalf) {
    TutorialHandPath hand;
    hand.Start({{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 0.0f}});
    ASSERT_TRUE(hand.IsMoving());
    // The first loop starts fully visible; the fade-in is checked further down, on the second
    // loop.
    EXPECT_EQ(hand.Alpha(), 1.0f);
    EXPECT_TRUE(hand.TrailOn());
    hand.Advance(1.0f); // Half the path's length: the corner.
    ExpectNear(hand.Position(), {100.0f, 0.0f, 0.0f});
    hand.Advance(1.0f);
    EXPECT_FALSE(hand.IsMoving());
    EXPECT_FALSE(hand.TrailOn());
    ExpectNear(hand.Position(), {100.0f, 100.0f, 0.0f});
    // A quarter of a second is half of the 0.5 s fade, hence an alpha of 0.5.
    hand.Advance(0.25f);
    EXPECT_NEAR(hand.Alpha(), 0.5f, 1e-4f);
    hand.Advance(0.25f);
    EXPECT_NEAR(hand.Alpha(), 0.0f, 1e-4f);
    // 0.25 + 0.25 + 0.99 = 1.49 s since the slide ended, just short of the 1.5 s pause, so the
    // first loop is still the one counted.
    hand.Advance(0.99f);
    EXPECT_FALSE(hand.IsMoving());
    EXPECT_EQ(hand.Loops(), 1);
    hand.Advance(0.01f); // 1.5 s after the slide ended: back at the start, fading in.
    EXPECT_TRUE(hand.IsMoving());
    EXPECT_EQ(hand.Loops(), 2);
    ExpectNear(hand.Position(), {0.0f, 0.0f, 0.0f});
    hand.Advance(0.25f);
    EXPECT_NEAR(hand.Alpha(), 0.5f, 1e-4f);
    // A long frame runs through whole loops: 3.5 s per loop.
    hand.Advance(1.75f + 3.5f * 2.0f);
    // The hand was 0.25 s into loop 2: 1.75 s more ends that slide and 7 s are two whole loops, so
    // it stands at the same point of loop 4.
    EXPECT_EQ(hand.Loops(), 4);
    hand.Stop();
    // Ten seconds would be almost three more loops, so a path that went on after Stop would show
    // in the count.
    hand.Advance(10.0f);
    EXPECT_EQ(hand.Loops(), 4);
    EXPECT_FALSE(hand.IsRunning());
}

// An empty path never gets going, so the loop count stays 0 even after 5 s.
TEST(TutorialHandPath, NoPositionsStartNothing) {
    TutorialHandPath hand;
    hand.Start({});
    EXPECT_FALSE(hand.IsRunning());
    hand.Advance(5.0f);
    EXPECT_EQ(hand.Loops(), 0);
}

// Fills in HideOverlay with nothing, so that the shared tools can be driven on their own, with no
// popup or view around them.
class OverlayUnderTest final : public TutorialOverlayTools {
public:
    void HideOverlay(bool) override {}
};

// Wires a bare rectangle into each part the tests touch and keeps plain pointers to the hand,
// arrow and label for direct checks. Parts are set before any call on tools.
class TutorialOverlayToolsTest : public Engine::UI::Testing::UITest {
protected:
    TutorialOverlayToolsTest() {
        tools.parts.FadeFullGO.Reset(Rect("Full", nullptr, {}, {10, 10})->GetGameObject());
        tools.parts.FadeForWheelGO.Reset(Rect("Wheel", nullptr, {}, {10, 10})->GetGameObject());
        tools.parts.textObject.Reset(Rect("Text", nullptr, {}, {10, 10})->GetGameObject());
        tools.parts.ActionBlockerGO.Reset(Rect("Blocker", nullptr, {}, {10, 10})->GetGameObject());
        hand = Rect("Hand", nullptr, {}, {10, 10})->GetGameObject();
        tools.parts.Hand.Reset(hand);
        // Starts at y 40 with a size of 300 by 100: the text test expects a new height to replace
        // the 40 and the size to stay.
        auto* box = Rect("Box", nullptr, {0, 40}, {300, 100});
        tools.parts.TutorialWindowTransfrom.Reset(box);
        arrow = Rect("Arrow", nullptr, {}, {10, 10})->GetGameObject();
        tools.parts.ArrowGO.Reset(arrow);
        label = Engine::GameObject::Create("Label", box->GetGameObject())->AddComponent<Engine::UI::TextLabel>();
        tools.parts.TutorialDescriptionText.Reset(label);
    }
    // Reads the part's own flag, not whether its parents are active as well.
    bool On(const Engine::ObjectPtr<Engine::GameObject>& part) const { return part->ActiveSelf(); }

    OverlayUnderTest tools;
    Engine::GameObject* hand = nullptr;
    Engine::GameObject* arrow = nullptr;
    Engine::UI::TextLabel* label = nullptr;
};

// The two dimming parts exclude each other: the circle picks the wheel version, no circle the full
// one, and hideAll turns both off whatever the circle says. The text stays on in these cases
// because the third argument is false.
TEST_F(TutorialOverlayToolsTest, DimmingIsFullAroundTheWheelOrNone) {
    struct Case {
        bool showCircle, hideAll;
        bool full, wheel;
    };
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, false, true},
                          Case{true, true, false, false}, Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.showCircle << c.hideAll);
        tools.SetTutorialInfo(c.showCircle, c.hideAll, false);
        EXPECT_EQ(On(tools.parts.FadeFullGO), c.full);
        EXPECT_EQ(On(tools.parts.FadeForWheelGO), c.wheel);
        EXPECT_TRUE(On(tools.parts.textObject));
    }
    // The blocker is switched on first, so that finding it off afterwards proves SetTutorialInfo
    // turned it off.
    tools.TurnOnActionBlocker(true);
    tools.SetTutorialInfo(true, false, true);
    EXPECT_FALSE(On(tools.parts.textObject));
    EXPECT_FALSE(On(tools.parts.ActionBlockerGO));
    EXPECT_FALSE(hand->ActiveSelf());
}

// Colour tags must reach the label as they are. The height sets only the y of the anchored
// position, while the anchor sets what it is measured from: None falls back to the middle,
// BottomCenter to (0.5, 0).
TEST_F(TutorialOverlayToolsTest, TheTextGoesInUnchangedAtTheGivenHeightAnchoredInTheMiddleByDefault) {
    tools.SetTutorialTextInfo("Swipe the word <color=#ED00E9>CAT</color>", 890.0f, TutorialTextAnchor::None);
    EXPECT_EQ(label->Text(), "Swipe the word <color=#ED00E9>CAT</color>");
    EXPECT_EQ(tools.parts.TutorialWindowTransfrom->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(tools.parts.TutorialWindowTransfrom->AnchoredPosition().y, 890.0f);
    EXPECT_EQ(tools.parts.TutorialWindowTransfrom->SizeDelta(), (Vector2{300.0f, 100.0f}));
    tools.SetTutorialTextInfo("Tap", -10.0f, TutorialTextAnchor::BottomCenter);
    EXPECT_EQ(tools.parts.TutorialWindowTransfrom->AnchorMin(), (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(tools.parts.TutorialWindowTransfrom->AnchoredPosition().y, -10.0f);
}

TEST_F(TutorialOverlayToolsTest, TheArrowTakesItsPlaceAndTheHandStopsOnceSwitchedOff) {
    // Puts every target at height 0.9, in the upper half, so an arrow without a direction turns
    // Up, which is a rotation of 180.
    tools.toViewport = [](Vector3) { return Vector2{0.5f, 0.9f}; };
    tools.ShowArrow(300.0f, 400.0f, 0.0f, Direction::None, 5.0f);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform()->LocalRotationZ(), 180.0f);
    tools.HideArrow();
    EXPECT_FALSE(arrow->ActiveSelf());

    tools.ShowHand(true, {{0.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}});
    EXPECT_TRUE(hand->ActiveSelf());
    // The path is 50 long and takes 2 s, so one second brings the hand to y = 25.
    tools.AdvanceHand(1.0f);
    EXPECT_NEAR(hand->GetTransform()->Position().y, 25.0f, 1e-3f);
    // The hand is switched off from outside here; the next AdvanceHand has to notice that and stop
    // the path.
    hand->SetActive(false);
    tools.AdvanceHand(1.0f);
    EXPECT_FALSE(tools.HandPath().IsRunning());
    // No positions: the hand is on but still.
    tools.ShowHand(true, {});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(tools.HandPath().IsRunning());
}

// A tutorial that counts the actions it is told of.
class CountingStrategy final : public AInGameTutorialStrategy {
public:
    // The test starts the tutorial under this name and lists it in the notificator, so the presses
    // are counted here.
    CountingStrategy() { inGameTutorialName = TutorialNamesEnum::Shuffle; }
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override { ++actions; }
    int actions = 0;
};

// A press travels from the button through the notificator and the controller to the active
// strategy. Only the two presses between OnEnable and OnDisable count; the third comes after the
// notificator has let go.
TEST_F(TutorialOverlayToolsTest, ANotificatorTellsItsTutorialOfEachPressWhileEnabled) {
    auto controller = std::make_shared<InGameTutorialController>();
    auto strategy = std::make_shared<CountingStrategy>();
    // Registering and Init come before the start command, which finds the strategy by its name.
    controller->Register(strategy);
    controller->Init();
    controller->TutorialStartCommand("Shuffle", nullptr, nullptr);
    auto* button = Rect("Shuffle", nullptr, {}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Button>();
    TutorialActionDoneNotificator notificator;
    notificator.relatedTutorialName = {TutorialNamesEnum::Shuffle};
    // The null entry is a button left unset: enabling and disabling have to step over it.
    notificator.relatedButtons = {button, nullptr};
    notificator.inGameTutorialController = controller;
    notificator.OnEnable();
    button->OnClick().Invoke();
    button->OnClick().Invoke();
    notificator.OnDisable();
    button->OnClick().Invoke();
    EXPECT_EQ(strategy->actions, 2);
}

} // namespace
