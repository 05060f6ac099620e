/*
 * Checks what happens from the moment a re-choice opens until the farm is given back. It covers
 * the record built for the popup, the farm's selection mode, the camera roll to a spot, the custom
 * objects, the button and the setup problems. Most tests reach the popup by a finished hold or by
 * a direct click, then read the request recorded by the rig. Since the recorded popup does not
 * hide on its own, a test that needs the closing calls OnHidden itself. The order matters: the
 * mode is set before the popup is made, and the save is written after it hides.
 */
#include "RechoiceTestSupport.h"

#include "farm/camera/CameraLocationObject.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Rechoice::Testing {
namespace {

using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;

class OpeningTest : public RechoiceTest {
public:
    // A held finger on the task's object until the re-choice opens.
    void HoldHedges() {
        // The press lands on the center of the object, and 1.2 s exceeds the 1.05 s a hold takes.
        // The finger is then removed so that it cannot start anything more.
        TaskObject("Hedges", "trim_hedges");
        Press(ScreenOf({0, 0}));
        Hold(1.2f);
        TouchInput::SetTouches({});
    }
};

// A plain test without the engine rig, since the record is built by a static function from a task
// and a choice id.
TEST(PopupRecordTest, TheCurrentChoiceIsOfferedFreeAndTheTasksOwnRecordIsNotChanged) {
    FakeFarm farm;
    // A copy taken before the call, used at the end to see that the task's shovels and animation
    // were left alone.
    const TaskInfo before = *farm.task;
    const auto record = ChangeChoiceController::CreateNewTinfoWithChoice(*farm.task, 2);
    ASSERT_NE(record.get(), farm.task.get());
    EXPECT_EQ(record->name, "trim_hedges");
    EXPECT_EQ(record->relatedTask, "fill_pond");
    EXPECT_EQ(record->taskGroup.lock(), farm.group);
    // Shovels and animation come from the defaults of TaskInfo and not from the task, which was
    // given 3 and Axe.
    EXPECT_EQ(record->shovels, TaskInfo{}.shovels) << "a new record's shovels";
    EXPECT_EQ(record->animation, TaskInfo{}.animation) << "a new record's animation";
    ASSERT_EQ(record->choicesList.size(), 1u);
    const auto& slot = record->choicesList.front();
    ASSERT_EQ(slot.size(), 3u);
    EXPECT_EQ(slot[0].changeCoinCost, 100);
    EXPECT_EQ(slot[2].changeCoinCost, 300);
    EXPECT_NE(slot[0].designPointsInfo, nullptr) << "the other options are as they were";
    // Option 2 is at index 1. It is rebuilt instead of copied: the change cost drops from 200 to
    // 0, the configured cost stays at 200, and the old ordinal and design points return to empty
    // values.
    const ChoiceInfo& current = slot[1];
    EXPECT_EQ(current.changeCoinCost, 0) << "the current option is free";
    EXPECT_EQ(current.changeCoinCostFromConfig, 200);
    EXPECT_EQ(current.initialCoinCost, 20);
    EXPECT_EQ(current.name, "Hedge 2");
    EXPECT_EQ(current.choiceID, 2);
    EXPECT_EQ(current.ordinal, 2);
    EXPECT_EQ(current.selectionImagePath.RuntimeKey(), "icons/hedge_2");
    EXPECT_EQ(current.oldOrdinal, 0);
    EXPECT_EQ(current.designPointsInfo, nullptr);

    EXPECT_EQ(farm.task->shovels, before.shovels);
    EXPECT_EQ(farm.task->animation, before.animation);
    // The record must not share its options with the task. If it did, the zero price would show up
    // here in place of 200.
    EXPECT_EQ(farm.task->choicesList.front()[1].changeCoinCost, 200);
    EXPECT_EQ(farm.task->choicesList.front()[1].oldOrdinal, 1);
    EXPECT_NE(farm.task->choicesList.front()[1].designPointsInfo, nullptr);
}

TEST_F(OpeningTest, AHoldOpensTheChangePopupOnTheRecordWithTheCurrentChoiceFreeAndTheFarmInChangeMode) {
    HoldHedges();
    ASSERT_EQ(popups.size(), 1u);
    const OpenedPopup& opened = popups.front();
    EXPECT_EQ(opened.request.Mode, ChoiceSelectionMode::Change);
    // 7 is the fixed answer of the fake farm for a related choice, so it proves that the farm was
    // asked.
    EXPECT_EQ(opened.request.RelatedChoiceId, 7);
    EXPECT_FALSE(opened.request.IgnoreMissingTasks);
    // The mode was noted inside the popup factory, so this shows that it was set before the popup
    // was made and not just afterwards.
    EXPECT_EQ(opened.farmMode, ChoiceSelectionMode::Change) << "the farm prices by change costs as the popup opens";
    ASSERT_NE(opened.request.Task, farm.task);
    EXPECT_EQ(opened.request.Task->choicesList.front()[1].changeCoinCost, 0) << "saved state 2 is the current option";
    EXPECT_EQ(farm.task->choicesList.front()[1].changeCoinCost, 200);
    EXPECT_EQ(controller->CurrentChoice(), 2);
    EXPECT_EQ(controller->FadedLocation(), "Garden");
    // The whole list is compared, so the order counts: the location's autofade goes off before the
    // related choice is looked up, and nothing else is called.
    EXPECT_EQ(farm.calls, (std::vector<std::string>{"autofade off Garden", "related fill_pond"}));
    EXPECT_FALSE(zoom->IsPinchOn()) << "camera gestures stay off while the popup shows";
    // One entry means the seasonal UI was hidden and has not been brought back yet.
    EXPECT_EQ(seasonalUi, std::vector<bool>{false});
    EXPECT_FALSE(controller->RechoicesBlokerActive()) << "without a camera spot the blocker is not set";
}

TEST_F(OpeningTest, WithACameraSpotTheCameraRollsThereFirstAndThePopupOpensOnArrival) {
    // The first two numbers after the id are the world position, checked below as x = 3 and y = 1.
    farm.spot = CameraLocationObjectSettings("trim_hedges", 3, 1, 4, 4);
    HoldHedges();
    EXPECT_TRUE(controller->RechoicesBlokerActive());
    // At most 300 frames of 0.02 s, so 6 s for the roll. The blocker has to stay on in every frame
    // until the popup opens.
    for (int i = 0; i < 300 && popups.empty(); ++i) {
        EXPECT_TRUE(controller->RechoicesBlokerActive());
        Frame(Step);
    }
    ASSERT_EQ(popups.size(), 1u);
    const Engine::Vector3 at = camera->GetTransform()->Position();
    EXPECT_NEAR(at.x, 3, 0.05);
    EXPECT_NEAR(at.y, 1, 0.05);
    EXPECT_TRUE(controller->RechoicesBlokerActive()) << "until the popup hides";
}

TEST_F(OpeningTest, ThePopupHidingGivesTheFarmBackAndWritesTheSaveLocally) {
    HoldHedges();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(saves, 0);
    // Saving, releasing the blocker and showing the seasonal UI happen within this call. The fade
    // by progression comes later, so frames are run before it is checked.
    popups.front().request.OnHidden();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(controller->RechoicesBlokerActive());
    EXPECT_EQ(seasonalUi, (std::vector<bool>{false, true}));
    Hold(2.0f);
    EXPECT_EQ(farm.calls.back(), "progression fade Garden") << "once the zoom is back in bounds";
}

// A custom object brings its choices and camera spot with it, so no task of the fake farm is
// involved.
TEST_F(OpeningTest, ACustomObjectOpensItsOwnChoicesInCustomChangeModeAfterItsCameraSpot) {
    auto* go = Engine::GameObject::Create("Statue");
    go->AddComponent<Engine::BoxCollider2D>(Engine::Vector2{2, 2});
    auto* spotObject = Engine::GameObject::Create("statue spot");
    spotObject->GetTransform()->SetPosition({-2, 2, 0});
    auto* spot = spotObject->AddComponent<CameraLocationObject>("statue", 4, 4);
    auto* custom = go->AddComponent<ChangeChoiceCustomTaskHandler>();
    // Values are derived from the id to tell the fields apart. Option 2 gets a change cost of 50 *
    // 2 = 100 and a configured cost of 60 * 2 = 120.
    for (std::int32_t id = 1; id <= 2; ++id) {
        CustomChoiceData d;
        d.taskName = "statue";
        d.groupName = "Garden";
        d.name = id == 1 ? "Stone" : "Marble";
        d.choiceId = id;
        d.changeCoinCost = 50 * id;
        d.changeCoinCostFromConfig = 60 * id;
        d.initialCoinCost = 5;
        d.ordinal = id;
        d.isOnlyRv = id == 2;
        d.selectionImagePath = Engine::AssetReference("icons/statue");
        custom->_customChoices.push_back(d);
    }
    custom->_customChoicesCameraSettings.Reset(spot);
    ASSERT_TRUE(custom->IsValid("test"));
    Press(ScreenOf({0, 0}));
    Hold(1.2f);
    TouchInput::SetTouches({});
    EXPECT_TRUE(controller->RechoicesBlokerActive());
    EXPECT_FALSE(zoom->IsPinchOn());
    // The hold is over, but the popup waits for the camera, so 3 s more are run to let it arrive
    // at the spot.
    Hold(3.0f);
    ASSERT_EQ(popups.size(), 1u);
    const OpenedPopup& opened = popups.front();
    // The two modes differ on purpose: the farm is told CustomChange, while the popup request
    // carries plain Change.
    EXPECT_EQ(opened.farmMode, ChoiceSelectionMode::CustomChange);
    EXPECT_EQ(opened.request.Mode, ChoiceSelectionMode::Change);
    // With no related task there is no choice to name, so the id is 0 and missing tasks are to be
    // ignored.
    EXPECT_EQ(opened.request.RelatedChoiceId, 0);
    EXPECT_TRUE(opened.request.IgnoreMissingTasks);
    ASSERT_EQ(opened.request.Task->choicesList.size(), 1u);
    const auto& slot = opened.request.Task->choicesList.front();
    ASSERT_EQ(slot.size(), 2u);
    EXPECT_EQ(slot[1].name, "Marble");
    EXPECT_EQ(slot[1].taskName, "statue");
    EXPECT_EQ(slot[1].changeCoinCost, 100);
    EXPECT_EQ(slot[1].changeCoinCostFromConfig, 120);
    EXPECT_TRUE(slot[1].isOnlyRv);
    EXPECT_EQ(slot[1].choiceID, 2);
    EXPECT_NEAR(camera->GetTransform()->Position().x, -2, 0.05);

    // An empty list of choices with no camera spot is turned down with a warning.
    controller->OnCustomReChoiceClicked({}, nullptr);
    EXPECT_TRUE(LogContains("Fake re-choices data is not valid"));
}

TEST_F(OpeningTest, AButtonOnATouchAreaOpensThePopupAtOnceForTheTaskNamedLikeItsObject) {
    auto* go = Engine::GameObject::Create("trim_hedges");
    auto* button = go->AddComponent<Engine::UI::Button>();
    go->AddComponent<ChangeChoiceHandler>();
    // No task id was set on the handler, so the object's name has to supply it. No frame runs
    // between the click and the check, so the popup opens within the click.
    button->OnClick().Invoke();
    ASSERT_EQ(popups.size(), 1u) << "no hold";
    EXPECT_EQ(popups.front().request.Task->name, "trim_hedges");
}

struct SetupCase {
    const char* name;
    std::string task;
    const char* warning; // none: a silent end
};

TEST_F(OpeningTest, SetupProblemsEndTheRechoiceWithTheirWarningAndGiveTheSeasonalRoomItsUiBack) {
    // Each case fails one step later than the one before: no id at all, an id without a location,
    // then an id with a location but no record.
    const std::vector<SetupCase> cases = {
        {"no task", "", "<color=red>[RE-CHOICE SETUP ERROR] </color> Re-choice was not set up"},
        {"not on this farm", "elsewhere", nullptr},
        {"no task record", "orphan_task",
         "<color=red>[RE-CHOICE SETUP ERROR] </color> Task orphan_task was not found in the TasksUtility.GetTask()"},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs and UI calls are cleared for each case, or a warning left from an earlier one could
        // satisfy the check.
        logs->Clear();
        seasonalUi.clear();
        controller->OnReChoiceClicked(c.task, true);
        EXPECT_TRUE(popups.empty());
        if (c.warning != nullptr) {
            EXPECT_TRUE(LogContains(c.warning));
        } else {
            EXPECT_TRUE(logs->Messages().empty());
        }
        // The seasonal UI is hidden first and shown again when the setup fails, so both calls are
        // expected, in this order.
        EXPECT_EQ(seasonalUi, (std::vector<bool>{false, true}));
        EXPECT_TRUE(zoom->IsPinchOn());
        EXPECT_FALSE(controller->RechoicesBlokerActive());
    }
}

TEST_F(OpeningTest, WithoutAChoicesPopupTheFarmIsGivenBackAtOnce) {
    // Fresh services with the popup factory taken out replace the ones the rig installed.
    auto services = MakeServices();
    services->MakeChoicePopupAction = nullptr;
    controller->SetServices(services);
    // The spot makes the re-choice take the blocker and the camera first, so the test can see that
    // both are given back when no popup can be made.
    farm.spot = CameraLocationObjectSettings("trim_hedges", 3, 1, 4, 4);
    controller->OnReChoiceClicked("trim_hedges", true);
    Hold(3.0f);
    EXPECT_TRUE(LogContains("There is no choices popup to open"));
    EXPECT_FALSE(controller->RechoicesBlokerActive());
    EXPECT_TRUE(zoom->IsPinchOn());
    // The closing path is the same as after a hidden popup, so the save is written here too.
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace Corvella::Tillora::Rechoice::Testing
