/*
 * Exercises touch input on rechoice areas, from the gate that can refuse a touch to the click
 * events an accepted one raises. The gate is tested alone with plain callbacks, while the fixture
 * places real area objects in a scene, presses at their screen positions and records the events as
 * strings in one shared list. That list is what most of the fixture's tests compare, so a missing,
 * doubled or wrongly routed click shows up as a different list. Where areas overlap, group and
 * layer decide which one gets the click, and the last test builds the areas from layout data
 * instead of by hand.
 */
#include "RechoiceTestSupport.h"

#include "farm/scene/rechoice/ChoiceTopHitHandler.h"
#include "farm/scene/rechoice/RechoiceLayouts.h"

#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/location/SceneLayouts.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Corvella::Tillora::Rechoice::Testing {
namespace {

using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;
using Popups::PopupID;

// One row of gate state with the two answers expected for it. The vector `open` lists the popups
// from bottom to top, as the test takes its last element as the top popup. The two results can
// differ: with just `tasks_buttons_popup` open, regular areas stay usable and custom ones are
// blocked.
struct GateCase {
    const char* name;
    bool overUi;
    bool novel;
    std::vector<PopupID> open;
    bool force;
    bool blocksRegular;
    bool blocksCustom;
};

// The row with two popups has `choose_tasks_popup` on top and still blocks, so the exemption
// depends on the count as well as on the top popup. The last row sets every blocking condition at
// once to show that `force` overrides them together, not just one of them.
TEST(RechoiceTouchGateTest, UiHitsStoryScenesAndPopupsBlockExceptTheTaskListsAndTheTutorialLiftsEveryBlock) {
    const std::vector<GateCase> cases = {
        {"nothing open", false, false, {}, false, false, false},
        {"UI element under the finger", true, false, {}, false, true, true},
        {"story scene", false, true, {}, false, true, true},
        {"task list only", false, false, {PopupID::choose_tasks_popup}, false, false, false},
        {"task buttons only", false, false, {PopupID::tasks_buttons_popup}, false, false, true},
        {"another popup", false, false, {PopupID::store}, false, true, true},
        {"two popups", false, false, {PopupID::store, PopupID::choose_tasks_popup}, false, true, true},
        {"tutorial over a UI hit and popups", true, true, {PopupID::store, PopupID::choices}, true, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate per row keeps callbacks of an earlier row from leaking into the next. The
        // lambdas capture the row by reference, which holds because the gate dies at the end of
        // the same iteration.
        RechoiceTouchGate gate;
        gate.IsOverUI = [&](Engine::Vector2) { return c.overUi; };
        gate.IsNovelEnabled = [&] { return c.novel; };
        gate.OpenPopupCount = [&] { return static_cast<std::int32_t>(c.open.size()); };
        // `back()` on an empty vector is undefined behaviour, so the row without popups has to
        // answer `none` explicitly.
        gate.TopPopup = [&] { return c.open.empty() ? PopupID::none : c.open.back(); };
        gate.ForceEnable = [&] { return c.force; };
        // The second argument selects the kind of area: false asks for a regular one, true for a
        // custom one.
        EXPECT_EQ(gate.Blocks({1, 1}, false), c.blocksRegular);
        EXPECT_EQ(gate.Blocks({1, 1}, true), c.blocksCustom);
    }
}

// Collects the clicks of both kinds of area in one list, so a test can check which area answered
// and that no other did. A regular click is stored as its task id, with " (button)" added when the
// event's flag is set, and a custom one as "custom " plus a task name.
class TouchAreaTest : public RechoiceTest {
public:
    std::vector<std::string> Clicks() const { return clicks; }
    TouchAreaTest() {
        // The event is reached through the class, not through an object, so this one subscription
        // hears any area a test creates later. A plain "trim_hedges" in the list therefore also
        // proves that the flag was false.
        clickSub = ChangeChoiceHandler::OnClick().Subscribe(
            [this](const std::string& id, bool button) { clicks.push_back(id + (button ? " (button)" : "")); });
        customSub = ChangeChoiceCustomTaskHandler::OnClickCustomTask().Subscribe(
            [this](const std::vector<CustomChoiceData>& list, CameraLocationObject*) {
                // Takes the first choice without a check, so a custom area clicked in a test must
                // carry at least one choice.
                clicks.push_back("custom " + list.front().taskName);
            });
    }
    // Declared before the subscriptions, so it is destroyed after them and the callbacks never
    // outlive the list they write to.
    std::vector<std::string> clicks;
    EventSubscription clickSub;
    EventSubscription customSub;
};

// The four rows are the full truth table of enabled and faded, and the expected value is enabled
// and not faded. Both colliders are checked, one on the object and one on its child, because a
// child left active would still catch touches.
TEST_F(TouchAreaTest, CollidersTakePartExactlyWhileEnabledAndNotFaded) {
    auto* handler = TaskObject("Hedges", "trim_hedges");
    auto* child = Engine::GameObject::Create("leaf", handler->GetGameObject());
    // Added before `IsValid` is called, so that the child's collider already exists when the
    // handler's list is checked for two entries.
    auto* leaf = child->AddComponent<Engine::CircleCollider2D>(0.5f);
    ASSERT_TRUE(handler->IsValid("test"));
    ASSERT_EQ(handler->colliders.size(), 2u) << "the object's colliders and those below it";
    const struct {
        bool enabled;
        bool faded;
        bool on;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        handler->SetIsEnabled(c.enabled);
        handler->SetIsFaded(c.faded);
        EXPECT_EQ(leaf->Enabled(), c.on) << c.enabled << c.faded;
        EXPECT_EQ(handler->colliders.front()->Enabled(), c.on) << c.enabled << c.faded;
    }
    EXPECT_TRUE(Engine::GameObject::Create("custom")->AddComponent<ChangeChoiceCustomTaskHandler>()->IsEnabled())
        << "a custom area starts enabled";
}

// Three areas stand apart at x 0, 4 and -4: a usable one, one with an empty task id and a disabled
// one. Pressing all three must leave exactly one entry, which covers both the single click and the
// two refusals.
TEST_F(TouchAreaTest, APressOnAnEnabledAreaClicksOnceAndABlockedOrEmptyAreaDoesNot) {
    TaskObject("Hedges", "trim_hedges");
    TaskObject("Unset", "", {4, 0, 0});
    auto* off = TaskObject("Pond", "fill_pond", {-4, 0, 0});
    off->SetIsEnabled(false);
    for (const Engine::Vector2 at : {Engine::Vector2{0, 0}, Engine::Vector2{4, 0}, Engine::Vector2{-4, 0}}) {
        Press(ScreenOf(at));
        Frame(Step);
        Lift();
    }
    EXPECT_EQ(Clicks(), std::vector<std::string>{"trim_hedges"});

    // The gate goes in after the first click was recorded, so the blocked press is proved by the
    // list staying at one entry. A list that was empty from the start could not tell a blocked
    // touch from an area that never worked.
    auto gate = std::make_shared<RechoiceTouchGate>();
    gate->IsOverUI = [](Engine::Vector2) { return true; };
    RechoiceTouchGate::Install(gate);
    Press(ScreenOf({0, 0}));
    Lift();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"trim_hedges"}) << "a UI element under the finger takes the touch";
}

// The area itself is enabled and has a task, so the gate is the one thing that can stop the hold.
// The controller's state is checked along with the popups, as a hold could have begun without
// having opened anything yet.
TEST_F(TouchAreaTest, AUiHitStopsAHoldFromStarting) {
    TaskObject("Hedges", "trim_hedges");
    auto gate = std::make_shared<RechoiceTouchGate>();
    gate->IsOverUI = [](Engine::Vector2) { return true; };
    RechoiceTouchGate::Install(gate);
    Press(ScreenOf({0, 0}));
    Hold(1.5f);
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(controller->IsHolding());
}

// Ranks for two overlapping areas and the id of the one that must click. The group is compared
// first: with near at group 0, layer 5 and far at group 1, layer 0, far wins although its layer is
// lower.
struct LayerCase {
    const char* name;
    std::int32_t nearGroup, nearLayer, farGroup, farLayer;
    const char* winner;
};

TEST_F(TouchAreaTest, OverlappingMultilayerAreasClickTheHighestGroupThenTheHighestLayerElseTheTouchedOne) {
    const std::vector<LayerCase> cases = {
        {"higher group below wins", 0, 5, 1, 0, "far"},
        {"equal group, higher layer below wins", 2, 1, 2, 3, "far"},
        {"equal group and layer: the touched stays", 2, 3, 2, 3, "near"},
        {"touched ranks higher", 3, 0, 2, 9, "near"},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so clicks of the previous row would otherwise count in this
        // one.
        clicks.clear();
        // The nearer area (smaller z) hears the press.
        auto* nearArea = TaskObject("near", "near", {0, 0, -1});
        // Shifted to x 0.5 and placed behind the near area, so the press at x 0.2 is meant to fall
        // on both. The ranking then has two candidates to choose from.
        auto* farArea = TaskObject("far", "far", {0.5f, 0, 1});
        nearArea->multilayer = true;
        farArea->multilayer = true;
        nearArea->layerGroup = c.nearGroup;
        nearArea->layer = c.nearLayer;
        farArea->layerGroup = c.farGroup;
        farArea->layer = c.farLayer;
        Press(ScreenOf({0.2f, 0}));
        Lift();
        EXPECT_EQ(Clicks(), std::vector<std::string>{c.winner});
        // Removed at once, because the next row builds its pair at the same positions and leftover
        // areas would join the ranking.
        Engine::Object::DestroyImmediate(nearArea->GetGameObject());
        Engine::Object::DestroyImmediate(farArea->GetGameObject());
    }
}

// The regular area lies in front and hears the press, yet the click must go to the custom area
// behind it, which is given group 4. This shows that the ranking works across the two handler
// types.
TEST_F(TouchAreaTest, ACustomAreaUnderARegularOneIsFoundFirstOnItsObject) {
    auto* regular = TaskObject("hedges", "trim_hedges", {0, 0, -1});
    regular->multilayer = true;
    auto* go = Engine::GameObject::Create("statue");
    go->GetTransform()->SetPosition({0, 0, 1});
    go->AddComponent<Engine::BoxCollider2D>(Engine::Vector2{2, 2});
    auto* custom = go->AddComponent<ChangeChoiceCustomTaskHandler>();
    CustomChoiceData statue;
    statue.taskName = "statue";
    // One choice is enough, and needed: the fixture's callback reads the first element of the
    // list.
    custom->_customChoices = {statue};
    custom->layerGroup = 4;
    ASSERT_TRUE(custom->IsValid("test"));
    Press(ScreenOf({0, 0}));
    Lift();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"custom statue"});
}

// The two failures are kept apart by exception type: a record that was never filled is a wrong
// call, while a kind the getter has no case for is a wrong value. The cast is how the test
// produces such a kind.
TEST(ChoiceTopHitHandlerTest, AnEmptyRecordThrowsInvalidOperationAndAnUnknownKindOutOfRange) {
    ChoiceTopHitHandler empty;
    EXPECT_THROW(empty.GetLayerGroup(), InvalidOperationException);
    EXPECT_THROW(empty.GetLayer(), InvalidOperationException);
    EXPECT_THROW(empty.DefaultActionOnClick(), InvalidOperationException);
    ChoiceTopHitHandler odd;
    odd.SetType(static_cast<ChoiceTopHitHandler::Type>(9));
    EXPECT_THROW(odd.GetLayerGroup(), ArgumentOutOfRangeException);
}

TEST_F(TouchAreaTest, TheLayoutsMakeTheTaskContainersHandlersTheRechoiceAreasWithTheirEditorValues) {
    Engine::UI::UILayoutLoader loader;
    // Both registrations come before `Build`, since the layout mixes a task container with the
    // rechoice handlers.
    SceneLayouts::RegisterFarm(loader);
    RechoiceLayouts::Register(loader);
    const auto layout = nlohmann::json::parse(R"({
      "name": "Garden",
      "children": [
        {"name": "Hedges", "components": [
          {"type": "DefaultTaskContainer", "_id": "trim_hedges", "_choiceHandlersList": ["."]},
          {"type": "ChangeChoiceHandler", "_rechoiceTaskID": "trim_hedges", "layerGroup": 2, "layer": 1,
           "multilayer": true},
          {"type": "BoxCollider2D", "size": [2, 2]}
        ]},
        {"name": "Statue", "components": [
          {"type": "ChangeChoiceCustomTaskHandler", "_customChoicesCameraSettings": "spot", "_customChoices": [
            {"taskName": "statue", "name": "Marble", "choiceId": 2, "changeCoinCost": 40, "isOnlyRv": true,
             "imageColor": [1, 0, 0, 1], "selectionImagePath": "icons/marble"}
          ]}
        ], "children": [{"name": "spot", "components": [{"type": "CameraLocationObject", "id": "statue"}]}]}
      ]
    })");
    Engine::GameObject* root = loader.Build(layout, nullptr);
    ASSERT_NE(root, nullptr);
    auto* hedges = root->FindChild("Hedges");
    auto* container = hedges->GetComponent<DefaultTaskContainer>();
    auto* handler = hedges->GetComponent<ChangeChoiceHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(container->_choiceHandlersList.size(), 1u);
    // The "." in the layout stands for the object holding the container, so the reference must
    // resolve to the handler on that same object and not to a copy.
    EXPECT_EQ(container->_choiceHandlersList.front().Get(), handler);
    EXPECT_EQ(handler->ReChoiceTaskID(), "trim_hedges");
    EXPECT_EQ(handler->layerGroup, 2);
    EXPECT_EQ(handler->layer, 1);
    EXPECT_TRUE(handler->multilayer);
    auto* custom = root->FindChild("Statue")->GetComponent<ChangeChoiceCustomTaskHandler>();
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->_customChoices.size(), 1u);
    EXPECT_EQ(custom->_customChoices[0].name, "Marble");
    EXPECT_EQ(custom->_customChoices[0].choiceId, 2);
    EXPECT_EQ(custom->_customChoices[0].changeCoinCost, 40);
    EXPECT_TRUE(custom->_customChoices[0].isOnlyRv);
    EXPECT_EQ(custom->_customChoices[0].selectionImagePath.RuntimeKey(), "icons/marble");
    // "spot" names a child of the statue, so a non-null result shows that references are resolved
    // by child name too.
    ASSERT_NE(custom->_customChoicesCameraSettings.Get(), nullptr);

    // A string where the layer expects an integer must raise an error, not quietly leave the
    // default layer in place.
    const auto bad =
        nlohmann::json::parse(R"({"name": "x", "components": [{"type": "ChangeChoiceHandler", "layer": "top"}]})");
    EXPECT_THROW(loader.Build(bad, nullptr), InvalidDataException);
}

} // namespace
} // namespace Corvella::Tillora::Rechoice::Testing
