/*
 * Exercises the raising and restoring of UI canvases, the side a tooltip's tail takes and a
 * completion that wraps an action. A SortingController keeps entries under names: SetLayer raises
 * the canvases of one name, and Restore gives back the sorting they had when their
 * UISortingChangeble woke. Configured entries are added by the test, while dynamic elements join
 * the controller themselves whenever they are enabled. UISortingData does the same work from a
 * prepared list of names, layers and orders.
 */
#include "farm/scene/GenericICompletion.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/TooltipData.h"
#include "farm/scene/UISortingChangeble.h"
#include "farm/scene/UISortingData.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Engine::UI::Canvas;

class SortingTest : public Engine::Testing::EngineTest {
protected:
    SortingTest() { controller = GameObject::Create("sorting")->AddComponent<SortingController>(); }

    // A UI element whose canvas starts on `layer` / `order`, overriding sorting or not.
    Canvas* Element(const char* name, const char* layer, std::int32_t order, bool overrides) {
        GameObject* go = GameObject::Create(name);
        // Left inactive for the caller to switch on after adding its UISortingChangeble. The part
        // remembers the sorting it finds on waking, so the canvas must have its values before
        // then.
        go->SetActive(false);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        canvas->SetOverrideSorting(overrides);
        return canvas;
    }
    static void Expect(const Canvas& canvas, const char* layer, std::int32_t order, bool overrides, const char* what) {
        EXPECT_EQ(canvas.SortingLayerName(), layer) << what;
        EXPECT_EQ(canvas.SortingOrder(), order) << what;
        EXPECT_EQ(canvas.OverrideSorting(), overrides) << what;
    }

    SortingController* controller = nullptr;
};

TEST_F(SortingTest, EntriesOfOneNameAreRaisedTogetherAndRestoredToTheirWakeUpSorting) {
    Canvas* configured = Element("button", "Default", 3, true);
    auto* configuredPart = configured->GetGameObject()->AddComponent<UISortingChangeble>();
    configured->GetGameObject()->SetActive(true);
    // The entry's name is "wheel" although the object is called "button": the controller goes by
    // the name given here. The dynamic element below joins under the same name.
    controller->AddSortingObject("wheel", configuredPart);
    Canvas* dynamic = Element("wheel", "Lobby UI", 1, true);
    dynamic->GetGameObject()->AddComponent<UISortingChangeble>(true, "wheel");
    dynamic->GetGameObject()->SetActive(true);
    Canvas* other = Element("coins", "Default", 0, true);
    auto* otherPart = other->GetGameObject()->AddComponent<UISortingChangeble>();
    other->GetGameObject()->SetActive(true);
    controller->AddSortingObject("coins", otherPart);

    controller->SetLayer("Tutorial", 7, "wheel");
    Expect(*configured, "Tutorial", 7, true, "configured");
    Expect(*dynamic, "Tutorial", 7, true, "dynamic");
    Expect(*other, "Default", 0, true, "another name");

    controller->Restore("wheel");
    Expect(*configured, "Default", 3, true, "configured, restored");
    Expect(*dynamic, "Lobby UI", 1, true, "dynamic, restored");

    // The largest order an int32 can hold is restored like any other, here by the Restore that
    // takes no name.
    controller->SetLayer("OverAll", 2147483647, "coins");
    controller->Restore();
    Expect(*other, "Default", 0, true, "restored with everything");

    // Switching the controller off drops the dynamic entries, and switching it on does not bring
    // them back. What remains is the configured "wheel" and the configured "coins".
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    ASSERT_EQ(controller->SortingObjects().size(), 2u) << "only configured entries remain";
    controller->SetLayer("Tutorial", 7, "wheel");
    Expect(*dynamic, "Lobby UI", 1, true, "a dropped dynamic entry");
    // A dynamic element joins when it is enabled itself, so it has to be switched off and on to be
    // raised again.
    dynamic->GetGameObject()->SetActive(false);
    dynamic->GetGameObject()->SetActive(true);
    controller->SetLayer("Tutorial", 8, "wheel");
    Expect(*dynamic, "Tutorial", 8, true, "enabled again, it joined again");

    Engine::Object::DestroyImmediate(configured->GetGameObject());
    controller->SetLayer("Popups", 2, "wheel"); // the gone element is skipped
    Expect(*dynamic, "Popups", 2, true, "beside a destroyed entry");
}

// The canvas did not override sorting at first, so a plain Restore only takes the override away:
// "Tutorial" and 5 stay on the canvas but no longer count. With custom sortings the override stays
// on too.
TEST_F(SortingTest, AnElementThatDidNotOverrideLosesTheOverrideUnlessItKeepsCustomSortings) {
    struct Case {
        bool customSortings;
        bool overrideAfterRestore;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Canvas* canvas = Element("hint", "Default", 0, false);
        auto* part = canvas->GetGameObject()->AddComponent<UISortingChangeble>(false, "", c.customSortings);
        canvas->GetGameObject()->SetActive(true);
        // The part is called directly and not through the controller, so the name need not match
        // anything.
        part->SetLayer("Tutorial", 5, "ignored");
        Expect(*canvas, "Tutorial", 5, true, "raised");
        part->Restore();
        Expect(*canvas, "Tutorial", 5, c.overrideAfterRestore, c.customSortings ? "custom" : "plain");
    }
}

TEST_F(SortingTest, ADynamicElementWithoutANameGetsAFreshGuidOnEveryControllerEntry) {
    Canvas* canvas = Element("reward", "Default", 0, true);
    auto* part = canvas->GetGameObject()->AddComponent<UISortingChangeble>(true);
    canvas->GetGameObject()->SetActive(true);
    const std::string name = part->DynamicObjectName();
    // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters. The first hyphen is at
    // index 8, and index 14 holds the version digit, 4 for a random one.
    ASSERT_EQ(name.size(), 36u);
    EXPECT_EQ(name[8], '-');
    EXPECT_EQ(name[14], '4');
    canvas->GetGameObject()->SetActive(false);
    canvas->GetGameObject()->SetActive(true);
    EXPECT_EQ(part->DynamicObjectName(), name) << "kept once given";
    // Enabling twice leaves two entries of one name for the same element, since switching it off
    // removes none.
    EXPECT_EQ(controller->SortingObjects().size(), 2u) << "every enabling adds an entry";

    // The generated name is enough for prepared data to find the element through the controller.
    const UISortingData data({{name, "OverAll", 9}});
    data.SetSortings();
    Expect(*canvas, "OverAll", 9, true, "raised by the prepared data");
    data.SortingConsts().front().RestoreSelf();
    Expect(*canvas, "Default", 0, true, "restored by the prepared data");

    GameObject* bare = GameObject::Create("no canvas");
    auto* without = bare->AddComponent<UISortingChangeble>();
    // Without a canvas on its object the part has nothing to sort and says so.
    EXPECT_FALSE(without->IsPossible());
}

// The tooltip sits at x 30 in each case, so the parent's x alone decides. A positive 120 gives 80
// and no left direction; 0 already counts with the negative side and gives -20 like -40.
TEST_F(SortingTest, TheTooltipTailPointsAwayFromTheParentsSide) {
    struct Case {
        float parentX;
        float offset;
        bool left;
    };
    for (const Case c : {Case{120, 80, false}, Case{0, -20, true}, Case{-40, -20, true}}) {
        GameObject* parent = GameObject::Create("panel");
        parent->GetTransform()->SetLocalPosition({c.parentX, 0, 0});
        GameObject* go = GameObject::Create("tooltip", parent);
        go->AddComponent<Engine::UI::RectTransform>();
        go->GetTransform()->SetLocalPosition({30, 0, 0});
        auto* tooltip = go->AddComponent<TooltipData>();
        Frame();
        EXPECT_FLOAT_EQ(tooltip->GetOffset(), c.offset) << c.parentX;
        EXPECT_EQ(tooltip->LeftDirection(), c.left) << c.parentX;
        EXPECT_FLOAT_EQ(tooltip->GetVerticalPosition(), 0);
    }
    auto* loose = GameObject::Create("loose")->AddComponent<TooltipData>();
    // -1 stands for "no rectangle", distinct from the 0 that a rectangle at height 0 gives above.
    EXPECT_FLOAT_EQ(loose->GetVerticalPosition(), -1) << "no rectangle yet";
}

// The completion does not remember that it has run, so two notices mean two runs. One built
// without an action must accept a notice and do nothing.
TEST(GenericICompletionTest, EveryNoticeRunsTheAction) {
    int runs = 0;
    GenericICompletion completion([&] { ++runs; });
    completion.SetCompleted();
    completion.SetCompleted();
    EXPECT_EQ(runs, 2);
    GenericICompletion{}.SetCompleted();
}

} // namespace
} // namespace Corvella::Tillora
