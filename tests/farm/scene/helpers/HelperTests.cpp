// The farm scene's helpers on the engine stand-in with the engine's tweens and a manual clock: the curve
// flight there, back and there-and-back with its timing, runs without their anchors, the character click
// report, and the helpers placed by a content template.

#include "farm/scene/SortingController.h"
#include "farm/scene/TooltipData.h"
#include "farm/scene/UISortingData.h"
#include "farm/scene/helpers/HelperLayouts.h"
#include "farm/scene/helpers/MoveByCurveEffect.h"
#include "farm/scene/helpers/OrderLayers.h"
#include "farm/scene/helpers/SendCharacterClickedEvent.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "ui/effects/EffectLayouts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Notes the time of each play.
class StampEffect final : public Effects::BaseEffect {
public:
    // Both pointers are borrowed: the fixture owns the list and the runtime, so the effect must
    // not play after either is gone.
    StampEffect(std::vector<double>* plays, const Engine::EngineRuntime* runtime) : plays_(plays), runtime_(runtime) {}
    StampEffect(const StampEffect&) = default;
    using BaseEffect::Play;
    // The length of the list gives the number of plays and each entry the scaled time of one, so a
    // test can check both from the same list.
    void Play() override { plays_->push_back(runtime_->ScaledTime()); }

private:
    std::vector<double>* plays_;
    const Engine::EngineRuntime* runtime_;
};

// The effect, its anchors and the two stamp effects live under `root`, while the coin that flies
// is a root object of its own. Switching `root` off therefore stops the effect without hiding the
// coin.
class MoveByCurveTest : public Engine::Testing::EngineTest {
protected:
    MoveByCurveTest() {
        // The tweens are in place before the effect exists, so no run can begin without them.
        Engine::EngineTweens::Install(*runtime);
        root = GameObject::Create("flight");
        // The root stays off while the effect is set up, so its start-up runs at SetActive(true)
        // below with the target, anchors and times already in place.
        root->SetActive(false);
        effect = root->AddComponent<MoveByCurveEffect>();
        from = GameObject::Create("from", root)->GetTransform();
        to = GameObject::Create("to", root)->GetTransform();
        from->SetPosition({0, 0, 0});
        // The two axes cover different distances, so the tests read progress as fractions, x / 10
        // and y / 20.
        to->SetPosition({10, 20, 0});
        target = GameObject::Create("coin");
        // This place is on neither anchor, so a run that starts where the target is can be told
        // from one that first puts it on an anchor.
        target->GetTransform()->SetPosition({-5, -5, 0});
        effect->SetStartAnchor(from);
        effect->SetEndAnchor(to);
        effect->Target.Reset(target);
        effect->StartEffect.Reset(GameObject::Create("start", root)->AddComponent<StampEffect>(&starts, runtime.get()));
        effect->EndEffect.Reset(GameObject::Create("end", root)->AddComponent<StampEffect>(&ends, runtime.get()));
        effect->startScale = {1, 1, 1};
        effect->endScale = {2, 2, 1};
        effect->endEulerAngle = {0, 0, 90};
        // With these two values a forward run started at 0 s flies from 0.2 s to 1.2 s; the times
        // expected in the tests follow from that.
        effect->delay = 0.2f;
        effect->duration = 1.0f;
        root->SetActive(true);
        // A frame of zero length lets the start-up work happen without moving the clock, so a
        // Play() at the top of a test counts from zero.
        Frame(0);
        // Started is noted on the same clock as the stamps, which lets the tests compare the event
        // with the start effect.
        subscription = effect->Started().Subscribe([this] { started.push_back(runtime->ScaledTime()); });
    }
    // The runtime is a base class member and would otherwise outlive the lists declared here, to
    // which the stamp effects hold pointers. It is reset by hand first, while the lists and the
    // tweens still exist, and the tweens are removed after it.
    ~MoveByCurveTest() override {
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }
    Vector3 At() const { return target->GetTransform()->Position(); }
    // Frames of 0.05 s up to `seconds` in all.
    void RunFor(float seconds) {
        // The quotient of two floats can fall just below a whole number, and a plain cast would
        // then lose a frame. Rounding gives 12 frames for 0.6 s and 28 for 1.4 s.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05f)); i < n; ++i) {
            Frame(0.05f);
        }
    }

    // The object pointers here are not owned; they stay valid until the runtime is reset or the
    // object is destroyed.
    GameObject* root = nullptr;
    MoveByCurveEffect* effect = nullptr;
    Engine::Transform* from = nullptr;
    Engine::Transform* to = nullptr;
    GameObject* target = nullptr;
    // Times at which StartEffect played; `ends` holds the same for EndEffect and `started` the
    // times of the Started event.
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<double> started;
    EventSubscription subscription;
};

TEST_F(MoveByCurveTest, TheForwardRunCurvesFromTheStartAnchorToTheEndAnchorAfterItsDelay) {
    EXPECT_FALSE(target->ActiveSelf()) << "off at start unless enabled by start";
    effect->Play();
    // No frame has passed yet, so Play() itself must place the target, even though it stays hidden
    // until the delay is over.
    EXPECT_EQ(At(), (Vector3{0, 0, 0})) << "on the start anchor at once";
    RunFor(0.1f);
    EXPECT_FALSE(target->ActiveSelf()) << "switched on after the delay";
    EXPECT_TRUE(starts.empty());
    RunFor(0.6f); // 0.5 s into the flight
    EXPECT_TRUE(target->ActiveSelf());
    ASSERT_EQ(starts.size(), 1u);
    // The tolerance is a little over one 0.05 s frame, as the play falls on a frame and not
    // exactly at the end of the delay.
    EXPECT_NEAR(starts[0], 0.2, 0.06);
    // Out-quad on x runs ahead of in-quad on y: a curve, not a line.
    EXPECT_GT(At().x / 10, 0.6);
    // Halfway through, out-quad gives 1 - 0.5 * 0.5 = 0.75 and in-quad 0.5 * 0.5 = 0.25, so the
    // coin is near (7.5, 5). The bounds 0.6 and 0.4 still hold if the flight is one frame early or
    // late.
    EXPECT_LT(At().y / 20, 0.4);
    // The clock reaches 1.3 s, two frames past the planned end at 1.2 s, so the end values can be
    // checked closely.
    RunFor(0.6f);
    EXPECT_NEAR(At().x, 10, 1e-3);
    EXPECT_NEAR(At().y, 20, 1e-3);
    EXPECT_NEAR(target->GetTransform()->LocalScale().x, 2, 1e-3);
    EXPECT_NEAR(target->GetTransform()->LocalRotationZ(), 90, 1e-3);
    ASSERT_EQ(ends.size(), 1u);
    // The end may slip by a frame for the delay and another for the flight, hence the wider
    // tolerance of two frames.
    EXPECT_NEAR(ends[0], 1.2, 0.11);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(MoveByCurveTest, ForwardAndBackStartsTheReverseRunAfterTheDelayAndThePauseWhileTheForwardTweensStillRun) {
    // The reverse run is asked for at 0.2 + 0.5 = 0.7 s and takes off at 0.9 s, while the forward
    // flight lasts until 1.2 s. The two overlap by about 0.3 s.
    effect->forwardBackDelay = 0.5f;
    effect->disableObjectOnEnd = true;
    effect->PlayForwardAndBack();
    bool forwardRunningAtReverse = false;
    // The loop ends with the second start and gives up after 60 frames, or 3 s, so a reverse run
    // that never comes fails the check below and does not hang the test.
    for (int i = 0; i < 60 && starts.size() < 2; ++i) {
        Frame(0.05f);
        if (starts.size() == 2) {
            // Read in the very frame in which the second start is seen; a later look could fall
            // after the forward flight's end.
            forwardRunningAtReverse = effect->MoveYTween().IsActive();
        }
    }
    // The sizes are asserted because the lines below index into the lists.
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(started.size(), 2u);
    // The reverse run begins at 0.7 s (0.2 s delay + 0.5 s pause) and starts flying after its own delay.
    EXPECT_NEAR(started[0], 0.2, 0.06);
    // The stamp comes at about 0.9 s; taking off the reverse run's own 0.2 s delay leaves the 0.7
    // s at which it was asked for.
    EXPECT_NEAR(starts[1] - 0.2, 0.7, 0.11);
    EXPECT_TRUE(forwardRunningAtReverse) << "the forward flight (until 1.2 s) is not cut off";
    // From about 0.9 s this runs to 2.4 s, well past the end of the way back at 1.9 s.
    RunFor(1.5f);
    EXPECT_NEAR(At().x, 0, 1e-3) << "back on the start anchor";
    EXPECT_NEAR(At().y, 0, 1e-3);
    EXPECT_NEAR(target->GetTransform()->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_FALSE(target->ActiveSelf()) << "switched off at the end of the way back";
}

TEST_F(MoveByCurveTest, ARunWithoutTheAnchorItStartsFromStartsWhereTheTargetIs) {
    // A missing anchor on the side the run leaves from means the target is not placed first. A
    // missing anchor on the side it heads for means there is no flight, and so no end effect.
    struct Case {
        const char* name;
        bool startAnchor;
        bool endAnchor;
        bool reverse;
        Vector3 first; // where the target is once the run has begun
        Vector3 last;  // after the run
        // Zero where the run has no anchor to head for: the start effect still plays, the end
        // effect does not.
        std::size_t endPlays;
    };
    const Case cases[] = {
        {"forward without a start anchor", false, true, false, {-5, -5, 0}, {10, 20, 0}, 1},
        {"reverse without an end anchor", true, false, true, {-5, -5, 0}, {0, 0, 0}, 1},
        {"reverse with both", true, true, true, {10, 20, 0}, {0, 0, 0}, 1},
        {"forward without an end anchor: placed only", true, false, false, {0, 0, 0}, {0, 0, 0}, 0},
        {"reverse without a start anchor: placed only", false, true, true, {10, 20, 0}, {10, 20, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One effect serves all the cases in turn, so the target, both anchors and the lists are
        // set anew for each; the last case's end position would otherwise become this one's start.
        target->GetTransform()->SetPosition({-5, -5, 0});
        effect->SetStartAnchor(c.startAnchor ? from : nullptr);
        effect->SetEndAnchor(c.endAnchor ? to : nullptr);
        starts.clear();
        ends.clear();
        started.clear();
        if (c.reverse) {
            effect->ReversePlay();
        } else {
            effect->Play();
        }
        // Checked before a frame passes, as the placing belongs to the call itself.
        EXPECT_EQ(At(), c.first);
        // Longer than the 1.2 s of delay and flight, so no run reaches into the next case.
        RunFor(1.4f);
        EXPECT_NEAR(At().x, c.last.x, 1e-3);
        EXPECT_NEAR(At().y, c.last.y, 1e-3);
        EXPECT_EQ(starts.size(), 1u) << "the start effect plays in every run";
        EXPECT_EQ(started.size(), 1u);
        EXPECT_EQ(ends.size(), c.endPlays);
    }
    // Without a target nothing moves and nothing plays.
    effect->Target.Reset(nullptr);
    // The last case left one play here. The start effect is still assigned, so the silence below
    // comes from the missing target alone.
    starts.clear();
    effect->PlayForwardAndBack();
    RunFor(3.0f);
    EXPECT_TRUE(starts.empty());
}

TEST_F(MoveByCurveTest, AnInterruptionStopsTheFlightAndPutsTheTargetBackToItsStartState) {
    // Set after the start-up has run, so here it decides the state the interruption puts back.
    effect->enabledByStart = true;
    // The reverse run would be due at 0.2 + 1 = 1.2 s, and the interruption comes at 0.5 s, 0.3 s
    // into the forward flight.
    effect->forwardBackDelay = 1;
    effect->PlayForwardAndBack();
    RunFor(0.5f);
    // The interruption restores whether the target is switched on but leaves its position, so the
    // place is noted just before it.
    const Vector3 stoppedAt = At();
    effect->Interrupting();
    EXPECT_FALSE(effect->MoveXTween().IsActive());
    EXPECT_TRUE(target->ActiveSelf()) << "enabled by start";
    // The clock goes on to 2.5 s, past 1.4 s, when a reverse run would have played its start
    // effect.
    RunFor(2.0f);
    EXPECT_EQ(At(), stoppedAt);
    EXPECT_EQ(starts.size(), 1u) << "no reverse run";

    // Switching the effect off stops a run as well.
    effect->Play();
    // Play() has just put the coin on the start anchor and the delay is still running, so a run
    // that went on would carry it away from (0, 0, 0) within the next 1.5 s.
    root->SetActive(false);
    RunFor(1.5f);
    EXPECT_EQ(At(), (Vector3{0, 0, 0}));
}

class HelperLayoutsTest : public Engine::Testing::EngineTest {
protected:
    HelperLayoutsTest() {
        Engine::EngineTweens::Install(*runtime);
        Effects::EffectLayouts::Register(loader);
        // The click reporter gets its provider through this registration, not from the template,
        // so the test can read the events from the same object.
        HelperLayouts::Register(loader, analytics);
    }
    // The same order as in the other fixture: the runtime with its objects first, then the tweens.
    ~HelperLayoutsTest() override {
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    Engine::UI::UILayoutLoader loader;
    // Initialised with the member, so it is ready when the constructor's body hands it to the
    // layouts.
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
};

TEST_F(HelperLayoutsTest, ATemplatePlacesTheHelpersAndACharactersButtonReportsEachClick) {
    // Paths start at the object that carries the component: "." is the object itself and "../To" a
    // sibling. "Sorting" names "../Wheel" before Wheel appears in the list, so references must
    // resolve regardless of the order of the children.
    GameObject* location = loader.Build(nlohmann::json::parse(R"({
        "name": "Harbor",
        "components": [
            {"type": "LocationRenderersOrderManager", "_workWithOrderComponent": false},
            {"type": "SkeletonsOrderManager"}, {"type": "SpriteRendererOrderManager"},
            {"type": "OrderLayerFakesManager"}
        ],
        "children": [
            {"name": "Boat", "components": [
                {"type": "OrderLayerComponent", "sortingLayerName": "Objects", "orderInLayer": 12,
                 "farmLayersData": {"parentLayer": "Harbor", "layers": ["Water", "Objects"]}},
                {"type": "Reorderable", "reorderabled": false}]},
            {"name": "Fake", "components": [{"type": "OrderLayerFakesComponent", "sortingLayerName": "Fakes"}]},
            {"name": "Mila", "components": [{"type": "Button"},
                                            {"type": "SendCharacterClickedEvent", "button": "."}]},
            {"name": "From"}, {"name": "To"}, {"name": "Coin"},
            {"name": "Sorting", "components": [{"type": "SortingController",
                                                 "SortingObjects": [{"Name": "wheel", "SortingChangeble": "../Wheel"}]},
                                                {"type": "UISortingData", "sortingConsts": [
                                                    {"ObjectName": "wheel", "sortingLayerName": "Tutorial", "layer": 7}]}]},
            {"name": "Wheel", "components": [{"type": "Canvas", "sortingOrder": 2, "overrideSorting": true},
                                              {"type": "UISortingChangeble", "_customSortings": true}]},
            {"name": "Tip", "components": [{"type": "TooltipData", "TileText": "Barn", "_offsetPlus": 80}]},
            {"name": "Fly", "components": [{"type": "MoveByCurveEffect", "startAnchor": "../From",
                                             "endAnchor": "../To", "Target": "../Coin", "xEase": 1,
                                             "endScale": [2, 2, 1], "forwardBackDelay": 0.5, "delay": 0.2,
                                             "duration": 1, "enabledByStart": true}]}
        ]})"));
    ASSERT_NE(location, nullptr);
    EXPECT_FALSE(location->GetComponent<LocationRenderersOrderManager>()->WorkWithOrderComponent());
    const auto* boat = location->FindChild("Boat")->GetComponent<OrderLayerComponent>();
    EXPECT_EQ(boat->sortingLayerName, "Objects");
    EXPECT_EQ(boat->orderInLayer, 12);
    // The layer data is held by pointer, so it is asserted before it is read.
    ASSERT_NE(boat->farmLayersData, nullptr);
    EXPECT_EQ(boat->farmLayersData->layers, (std::vector<std::string>{"Water", "Objects"}));
    EXPECT_FALSE(location->FindChild("Boat")->GetComponent<Reorderable>()->reorderabled);
    EXPECT_EQ(location->FindChild("Fake")->GetComponent<OrderLayerFakesComponent>()->sortingLayerName, "Fakes");
    const auto* fly = location->FindChild("Fly")->GetComponent<MoveByCurveEffect>();
    EXPECT_EQ(fly->Target.Get(), location->FindChild("Coin"));
    EXPECT_EQ(fly->EndAnchor(), location->FindChild("To")->GetTransform());
    // The template gives the ease as a number; 1 is read as Linear.
    EXPECT_EQ(fly->xEase, Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(fly->ForwardBackDelay(), 0.5f);
    EXPECT_TRUE(fly->enabledByStart);

    EXPECT_EQ(location->FindChild("Tip")->GetComponent<TooltipData>()->TileText, "Barn");
    EXPECT_EQ(location->FindChild("Tip")->GetComponent<TooltipData>()->offsetPlus, 80);
    // The listed element is raised by name through the template's sorting data and put back.
    auto* wheel = location->FindChild("Wheel")->GetComponent<Engine::UI::Canvas>();
    // The two lists meet by the name "wheel": the sorting data holds the layer and order, the
    // controller knows the element. The canvas goes from order 2 to 7 on "Tutorial".
    location->FindChild("Sorting")->GetComponent<UISortingData>()->SetSortings();
    EXPECT_EQ(wheel->SortingLayerName(), "Tutorial");
    EXPECT_EQ(wheel->SortingOrder(), 7);
    // Restoring takes the same name and brings back the order of 2 that the template gave the
    // canvas.
    location->FindChild("Sorting")->GetComponent<SortingController>()->Restore("wheel");
    EXPECT_EQ(wheel->SortingOrder(), 2);

    // A frame passes first so that start-up work is done before the button is pressed.
    Frame();
    auto* button = location->FindChild("Mila")->GetComponent<Engine::UI::Button>();
    button->Press();
    button->Press();
    // The whole list is compared, so two presses must give exactly two events and building the
    // template none.
    EXPECT_EQ(analytics->EventTexts(),
              (std::vector<std::string>{"InGame_Character_Clicked()", "InGame_Character_Clicked()"}));

    // Members of the wrong kind are refused by name.
    const char* bad[] = {
        R"({"name": "X", "components": [{"type": "MoveByCurveEffect", "endScale": [1, 2, 3, 4]}]})",
        R"({"name": "X", "components": [{"type": "OrderLayerComponent", "farmLayersData": {"layers": "Water"}}]})",
        R"({"name": "X", "components": [{"type": "SendCharacterClickedEvent", "button": "Nowhere"}]})",
        R"({"name": "X", "components": [{"type": "UISortingData", "sortingConsts": [{"layer": "top"}]}]})",
        R"({"name": "X", "components": [{"type": "SortingController", "SortingObjects": [{"SortingChangeble": "Nowhere"}]}]})",
    };
    // Each text has a single fault: four numbers for a scale, a string for a list, a path to no
    // object, a word for a number, and a listed element that does not exist. The text is streamed
    // into the failure message to show which one got through.
    for (const char* text : bad) {
        EXPECT_THROW(loader.Build(nlohmann::json::parse(text)), InvalidDataException) << text;
    }
}

} // namespace
} // namespace Corvella::Tillora
