/*
 * Tests the controller that runs a seasonal room: it offers one task at a time, buys it on
 * request, moves between locations and hands out the reward after the last task. The fake farm
 * supplies tasks and raises the events for new and completed ones, and the controller answers
 * through a set of service callbacks that record each call. Delayed actions are stored and run by
 * hand, so no test waits for real time. The end of the file swaps the fake HUD for the real one
 * over fake screen controls and repeats the main path through it.
 */
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/seasonal/SeasonRoomControlsHud.h"

#include "farm/scene/seasonal/SeasonalTestSupport.h"

#include "player/record/TaskStatus.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using TaskPtr = SeasonRoomFarm::TaskPtr;

using Testing::Room;

using Testing::FakeHud;
using Testing::FakeRoomFarm;

// The service callbacks read fields of this fixture, so fields such as `segments`, `spots` or
// `inSeasonRoom` may change at any time. The service set itself is copied when a room is made, so
// replacing a callback has to happen before `Make`.
class SeasonRoomTest : public Engine::Testing::EngineTest {
protected:
    SeasonRoomTest() {
        profile.profile->Initialize(profile.record);
        player().SetCurrentFarm(Room);
        farm->player = &player();
        // The two rewards differ in amount, 300 and 50, so a test can tell from the coins alone
        // which one was awarded.
        room->reward = std::make_shared<SkuBundle>(
            std::initializer_list<SkuItem>{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300)});
        room->postReward = std::make_shared<SkuBundle>(
            std::initializer_list<SkuItem>{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50)});
        rooms->rooms = {room};
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        services.Logger = factory->CreateLogger("SeasonRoom");
        services.PlayerProfile = [this] { return &player(); };
        services.Rooms = rooms;
        services.InSeasonRoom = [this] { return inSeasonRoom; };
        services.Hud = [this] { return &hud; };
        services.IsSeasonalView = [this](const std::string&) { return seasonalView; };
        services.Segments = [this] { return segments; };
        // Without a remote entry this returns the price the task holds at that moment, so a price
        // the controller has already halved is passed on halved.
        services.ShovelCost = [this](const TaskInfo& task) {
            const auto it = remoteCosts.find(task.name);
            return it != remoteCosts.end() ? it->second : task.shovels;
        };
        services.TriggerPlacement = [this](const std::string& id) { placements.push_back(id); };
        services.LogEvent = [this](const std::string& name, const std::string& key, const std::string& value) {
            events.push_back(name + " " + key + "=" + value);
        };
        // Stores the action with its delay and runs nothing. A test can thus check the requested
        // time first and then trigger the action through `RunDelays`.
        services.CallAfter = [this](float seconds, std::function<void()> action) {
            delays.emplace_back(seconds, std::move(action));
        };
        services.HintSpot = [this](const std::string& task, Engine::Vector2& position, bool& moveCamera) {
            const auto it = spots.find(task);
            if (it == spots.end()) {
                // A task without a spot reports false and leaves both output values untouched.
                return false;
            }
            position = it->second;
            moveCamera = true;
            return true;
        };
        services.MoveCameraTo = [this](Engine::Vector2 point, float seconds) {
            cameraMoves.emplace_back(point, seconds);
        };
        services.OpenTasksPopup = [this](SeasonalRoomTaskPopupRequest request) { popups.push_back(request); };
        services.AwardBundle = [this](const std::shared_ptr<const SkuBundle>& bundle) { awarded.push_back(bundle); };
        services.ShowReward = [this](const std::shared_ptr<const SkuBundle>& bundle, std::function<void()> closed) {
            shown.push_back(bundle);
            // Kept so that a test can decide when the reward popup closes. The move back to the
            // farm depends on that moment.
            rewardClosed = std::move(closed);
        };
        services.SwitchToVistara = [this](bool) { ++movesBack; };
        services.QueueChooseTask = [this] { ++chooseTaskQueued; };
    }

    Player& player() { return *profile.profile; }

    // The room object with its hint button, hint items and next-location button.
    // The rooms made go before the fakes they call (the runtime's shutdown would disable them later).
    ~SeasonRoomTest() override { DestroyRooms(); }

    void DestroyRooms() {
        for (const Engine::ObjectPtr<GameObject>& made : made_) {
            // A test may already have destroyed its room, in which case the pointer yields null
            // and is skipped.
            if (GameObject* go = made.Get()) {
                Engine::Object::DestroyImmediate(go);
            }
        }
        // Makes a second call harmless. The derived controls fixture needs that, as its destructor
        // calls this function and the base destructor then calls it again.
        made_.clear();
    }

    // Builds the room inactive, fills in the objects and services the controller needs and
    // activates it last. Tasks are not set up here: tests call `InitSeasonRoomTasks` themselves
    // when the player and the farm are ready.
    SeasonRoomController* Make() {
        GameObject* go = GameObject::Create("SpringGardenRoom");
        made_.emplace_back(go);
        go->SetActive(false);
        auto* controller = go->AddComponent<SeasonRoomController>();
        // Points to the hint of the room made last, so in a test that makes several rooms it must
        // be read before the next one.
        hint = GameObject::Create("Hint", go);
        controller->_hintTaskButtonGO.Reset(hint);
        controller->_hintItemsParent.Reset(GameObject::Create("HintItems", go));
        GameObject* next = GameObject::Create("NextLocation", go);
        next->SetActive(false);
        controller->_nextLocationButton.Reset(next);
        GameObject* previous = GameObject::Create("Previous", go);
        controller->_switchToPreviousLocationButton.Reset(previous);
        for (int i = 0; i < 5; ++i) {
            // Five icons, which is also the largest number a price can show. The test with a price
            // of 12 relies on this.
            controller->_showels.emplace_back(GameObject::Create("Shovel", hint));
        }
        // Passes a copy of the services, so later changes to the fixture's set do not reach this
        // room.
        controller->Setup(farm, std::make_shared<const SeasonRoomServices>(services));
        go->SetActive(true);
        return controller;
    }

    // Three tasks in the first location, one after the other; the first one available.
    void ThreeTasks() {
        farm->AddTask("Greenhouse", "gh_door", 9);
        farm->AddTask("Greenhouse", "gh_beds", 4);
        farm->AddTask("Greenhouse", "gh_roof", 6);
        // A task counts as available once the player has a status for it. The other two have none
        // yet, so a test must add them, usually through `Complete`.
        player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    }

    // The farm controller's end of a bought task: saved completed, the next one made available, the event.
    void Complete(const TaskPtr& task, const char* next = nullptr) {
        // The order matters: the player's record is updated and the next task made available
        // before the event is raised, because the controller looks for its next task while
        // handling the event. Without a `next`, the completed task was the last one available.
        player().SetTaskDone(task->groupName, task->name, Room);
        if (next) {
            player().AddTaskStatus(task->groupName, next, 100, Room);
        }
        farm->completed.Raise(task);
    }

    void RunDelays() {
        // The list is moved out first because an action may schedule another one. That one lands
        // in the emptied list and waits for the next call, instead of growing the vector being
        // looped over. The stored seconds play no part here.
        auto pending = std::move(delays);
        delays.clear();
        for (auto& [seconds, action] : pending) {
            action();
        }
    }

    Testing::ProfileFixture profile;
    std::shared_ptr<FakeRoomFarm> farm = std::make_shared<FakeRoomFarm>();
    std::shared_ptr<Testing::FakeRoom> room = std::make_shared<Testing::FakeRoom>();
    std::shared_ptr<Testing::FakeRooms> rooms = std::make_shared<Testing::FakeRooms>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    SeasonRoomServices services;
    FakeHud hud;
    std::vector<Engine::ObjectPtr<GameObject>> made_;
    bool inSeasonRoom = true;
    bool seasonalView = false;
    std::vector<std::int32_t> segments;
    std::map<std::string, std::int32_t> remoteCosts;
    std::map<std::string, Engine::Vector2> spots;
    std::vector<std::string> placements;
    std::vector<std::string> events;
    std::vector<std::pair<float, std::function<void()>>> delays;
    std::vector<std::pair<Engine::Vector2, float>> cameraMoves;
    std::vector<SeasonalRoomTaskPopupRequest> popups;
    std::vector<std::shared_ptr<const SkuBundle>> awarded;
    std::vector<std::shared_ptr<const SkuBundle>> shown;
    std::function<void()> rewardClosed;
    int movesBack = 0;
    int chooseTaskQueued = 0;
    GameObject* hint = nullptr;
};

// Follows one task from offer to purchase to completion. The popup belongs to a completed task and
// not to the set-up, so the list is checked empty first and holds one entry with progress 1 of 3
// afterwards.
TEST_F(SeasonRoomTest, OffersOneTaskAtATimeAndOpensTheTasksPopupAfterEachCompletedTask) {
    ThreeTasks();
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();

    ASSERT_TRUE(controller->NextTaskToProceed());
    EXPECT_EQ(controller->NextTaskToProceed()->name, "gh_door");
    EXPECT_TRUE(popups.empty()) << "the first set-up opens no popup";
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(hud.taskParentShown);

    controller->OnHintTaskClicked();
    ASSERT_EQ(farm->bought.size(), 1u);
    EXPECT_EQ(farm->bought[0].first->name, "gh_door");
    EXPECT_EQ(farm->bought[0].second, "seasonal");

    Complete(farm->tasks[0], "gh_beds");
    EXPECT_EQ(placements, std::vector<std::string>{"SeasonalTaskCompleted"});
    EXPECT_EQ(events, std::vector<std::string>{"seasonal_task_ended seasonal_name=SpringGarden"});
    ASSERT_EQ(controller->NextTaskToProceed()->name, "gh_beds");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].Progress.Value(), 1);
    EXPECT_EQ(popups[0].Progress.MaxValue(), 3);
    EXPECT_EQ(hud.progress.Value(), 1);
    EXPECT_EQ(controller->LocalCompletedTasksCounter(), 1);
    const auto completed = player().GetCompletedTaskStatuses(Room);
    ASSERT_EQ(completed.size(), 1u);

    // The same task is reported again, and then a null task. Neither may raise the counter, open a
    // popup or trigger the placement a second time.
    farm->completed.Raise(farm->tasks[0]);
    farm->completed.Raise(nullptr);
    EXPECT_EQ(controller->LocalCompletedTasksCounter(), 1) << "repeated notices count once";
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(placements.size(), 1u);

    popups[0].Action();
    ASSERT_EQ(farm->bought.size(), 2u);
    EXPECT_EQ(farm->bought[1].first->name, "gh_beds") << "the popup's button buys the task on offer";
}

// Halving rounds up, so a price of 9 becomes 5. It takes segment 71 without 72 or 73, in whatever
// order the segments are listed, and the room mode. With a remote cost of 7 the controller reports
// 7, while the task's own price still becomes 5.
TEST_F(SeasonRoomTest, HalvesTheShovelsOnlyForSegment71WithoutARemoteCost) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> segments;
        bool inRoom;
        bool remoteCost;
        std::int32_t expected;
        std::int32_t taskPrice;
    };
    const Case cases[] = {
        {"segment 71", {3, 71}, true, false, 5, 5},           {"71 and 72", {71, 72}, true, false, 9, 9},
        {"71 and 73", {73, 71}, true, false, 9, 9},           {"no segment", {}, true, false, 9, 9},
        {"a remote cost: its price", {71}, true, true, 7, 5}, {"outside the room mode", {71}, false, false, 9, 9},
    };
    for (const Case& c : cases) {
        // The controller writes the halved price into the task itself, so each row needs a new
        // task that starts at 9 again.
        farm->tasks.clear();
        farm->AddTask("Greenhouse", "gh_door", 9);
        segments = c.segments;
        inSeasonRoom = c.inRoom;
        remoteCosts.clear();
        if (c.remoteCost) {
            remoteCosts["gh_door"] = 7;
        }
        player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
        SeasonRoomController* controller = Make();
        controller->InitSeasonRoomTasks();
        EXPECT_EQ(controller->NextTaskShovels(), c.expected) << c.what;
        EXPECT_EQ(farm->tasks[0]->shovels, c.taskPrice) << c.what << ": the price the purchase takes";
        // Removes the room before the next row, as both would otherwise listen to the same fake
        // farm.
        Engine::Object::DestroyImmediate(controller->GetGameObject());
    }
}

// Sets the room up three times and also switches it off and on, since each of these could apply
// the discount again. The icon count is checked because it must follow the halved price and not
// the original 9.
TEST_F(SeasonRoomTest, ATaskSetUpAgainIsStillHalvedOnceAndShowsThatManyShovels) {
    ThreeTasks();
    segments = {71};
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    controller->InitSeasonRoomTasks();
    controller->GetGameObject()->SetActive(false);
    controller->GetGameObject()->SetActive(true);
    controller->InitSeasonRoomTasks();

    EXPECT_EQ(controller->NextTaskShovels(), 5) << "9 halved once, not 5 then 3";
    EXPECT_EQ(farm->tasks[0]->shovels, 5);
    int icons = 0;
    for (const auto& icon : controller->_showels) {
        icons += icon->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(icons, 5);
}

// The price of 12 exceeds the five icons, so the controller has to stop at the last icon and not
// index past it.
TEST_F(SeasonRoomTest, ATaskDearerThanTheShovelIconsShowsThemAll) {
    farm->AddTask("Greenhouse", "gh_door", 12);
    player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    for (const auto& icon : controller->_showels) {
        EXPECT_TRUE(icon->ActiveSelf());
    }
}

TEST_F(SeasonRoomTest, TheHintButtonGoesToTheTaskSpotAndTheCameraFollowsHalfASecondLater) {
    ThreeTasks();
    spots["gh_door"] = {4.0f, -2.0f};
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    EXPECT_FLOAT_EQ(hint->GetTransform()->Position().x, 4.0f);
    EXPECT_FLOAT_EQ(hint->GetTransform()->Position().y, -2.0f);
    // The button has moved at this point but the camera has not: its move is still waiting in the
    // list. Running the delays must then produce exactly one camera move.
    ASSERT_FALSE(delays.empty());
    EXPECT_FLOAT_EQ(delays[0].first, SeasonRoomController::MOVE_CAMERA_TO_TASK_DELAY);
    EXPECT_TRUE(cameraMoves.empty());
    RunDelays();
    ASSERT_EQ(cameraMoves.size(), 1u);
    EXPECT_FLOAT_EQ(cameraMoves[0].first.x, 4.0f);
    EXPECT_FLOAT_EQ(cameraMoves[0].second, SeasonRoomController::CAMERA_SPEED_TO_TASK_DELAY);
}

TEST_F(SeasonRoomTest, ATaskWithoutHintSpotIsLoggedAndLeavesTheButtonWhereItWas) {
    ThreeTasks();
    // A spot for a different task keeps the map from being empty, so the controller must look for
    // its own task and not take whatever is there.
    spots["other"] = {1.0f, 1.0f};
    SeasonRoomController* controller = Make();
    // Set after `Make` and before the set-up, so the value checked below shows whether the set-up
    // moved the button.
    hint->GetTransform()->SetPosition({7.0f, 7.0f, 0.0f});
    controller->InitSeasonRoomTasks();
    EXPECT_FLOAT_EQ(hint->GetTransform()->Position().x, 7.0f);
    bool logged = false;
    // Searches the messages for the text, as other entries may have been logged as well.
    for (const auto& message : logs->Messages()) {
        logged = logged || message.find("No Hint Task Object Found on gh_door") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// Greenhouse has order 0 and Pond order 1, and the switch becomes available when the offered task
// lies in Pond. The steps must run in this order: a click that does nothing, the arrival of Pond's
// batch, the press on the next-location button that performs the move, and then toggling there and
// back.
TEST_F(SeasonRoomTest, TheLocationSwitchWaitsForALocationWithAnOrderAboveZeroThenTogglesBoth) {
    farm->AddTask("Greenhouse", "gh_door", 2);
    farm->AddTask("Pond", "pond_bridge", 2);
    player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    EXPECT_FALSE(controller->IsSwitchLocationsAvailable()) << "Greenhouse has order 0";
    EXPECT_TRUE(farm->locations[0].shown);
    EXPECT_FALSE(farm->locations[1].shown);
    controller->OnSwitchLocationClicked();
    EXPECT_TRUE(farm->locations[0].shown) << "nothing happens";

    // Changes the record directly and raises no completed event, so what follows is caused by the
    // new batch alone.
    player().SetTaskDone("Greenhouse", "gh_door", Room);
    player().AddTaskStatus("Pond", "pond_bridge", 101, Room);
    farm->newTasks.Raise(true, "Pond", 101, std::vector<TaskPtr>{farm->tasks[1]});
    EXPECT_TRUE(controller->IsNextLocationButtonShown()) << "the next task lies in the next location";
    EXPECT_FALSE(hud.playVisible);
    controller->OnNextLocationClicked();
    EXPECT_FALSE(controller->IsNextLocationButtonShown());
    EXPECT_EQ(controller->NextTaskToProceed()->name, "pond_bridge");
    EXPECT_TRUE(controller->IsSwitchLocationsAvailable());
    EXPECT_FALSE(farm->locations[0].shown);
    EXPECT_TRUE(farm->locations[1].shown);
    // The last camera index tells which location the camera was sent to, 0 for Greenhouse and 1
    // for Pond. Each toggle must change it together with the shown location.
    EXPECT_EQ(farm->cameraIndices.back(), 1);

    controller->OnSwitchLocationClicked();
    EXPECT_TRUE(farm->locations[0].shown);
    EXPECT_FALSE(farm->locations[1].shown);
    EXPECT_EQ(farm->cameraIndices.back(), 0);
    EXPECT_FALSE(hud.playVisible) << "the play button shows only on the second location";
    controller->OnSwitchLocationClicked();
    EXPECT_EQ(farm->cameraIndices.back(), 1);
    EXPECT_TRUE(hud.playVisible);
}

// No task has a status at set-up, so there is nothing to offer until the batch arrives. The status
// is added before the event is raised, in the same order as `Complete` uses.
TEST_F(SeasonRoomTest, TheFirstBatchComingAfterTheSetUpIsOfferedAtOnce) {
    farm->AddTask("Greenhouse", "gh_door", 2);
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    EXPECT_FALSE(controller->NextTaskToProceed()) << "the opening story still runs";
    player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    farm->newTasks.Raise(true, "Greenhouse", 100, std::vector<TaskPtr>{farm->tasks[0]});
    ASSERT_TRUE(controller->NextTaskToProceed());
    EXPECT_EQ(controller->NextTaskToProceed()->name, "gh_door");
    EXPECT_TRUE(popups.empty());
}

// The batch belongs to the location already on screen, so no next-location button is needed and
// the tasks are handed back to the farm once. The name list then holds the new batch and no longer
// the tasks from the set-up.
TEST_F(SeasonRoomTest, NewTasksOfTheSameLocationGoBackToTheFarmController) {
    ThreeTasks();
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    farm->newTasks.Raise(false, "Greenhouse", 100, std::vector<TaskPtr>{farm->tasks[1]});
    ASSERT_EQ(farm->added.size(), 1u);
    EXPECT_FALSE(controller->IsNextLocationButtonShown());
    EXPECT_EQ(controller->GetAllTasksNameList(), std::vector<std::string>{"gh_beds"});
}

// One way a room can end, with what must follow. A room shown in seasonal view still gives its 300
// coins and its popup but does not move back, so award and move are checked separately.
struct AwardCase {
    const char* what;
    bool active;
    bool emptyReward;
    bool seasonalView;
    // 300 the reward, 50 the post reward, 0 none.
    std::int64_t awardedCoins;
    bool popup;
    int movesBack;
};

class SeasonRoomAwardTest : public SeasonRoomTest, public ::testing::WithParamInterface<AwardCase> {};

// Completes the room's single task and follows the ending in stages: the record is updated and the
// reward given at once, the popup holds back the return, and closing it schedules the move.
// Without a popup the move is scheduled straight away.
TEST_P(SeasonRoomAwardTest, TheLastTaskAwardsTheRoomOnceAndGoesBackToTheFarmTwoSecondsLater) {
    const AwardCase& c = GetParam();
    room->active = c.active;
    if (c.emptyReward) {
        room->reward = std::make_shared<SkuBundle>();
        room->postReward = nullptr;
    }
    seasonalView = c.seasonalView;
    farm->AddTask("Greenhouse", "gh_door", 2);
    player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    // Set so that the empty id checked later proves it was cleared.
    player().SetActiveSeasonalInVistara(std::string(Room));
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();

    Complete(farm->tasks[0]);
    EXPECT_TRUE(player().IsFarmCompleted(Room));
    EXPECT_EQ(player().ActiveSeasonalInVistaraId(), "") << "the active room is cleared";
    EXPECT_FALSE(controller->NextTaskToProceed());
    EXPECT_FALSE(hud.taskParentShown);
    ASSERT_EQ(awarded.size(), c.awardedCoins ? 1u : 0u);
    if (c.awardedCoins) {
        EXPECT_EQ(awarded[0]->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), c.awardedCoins);
    }
    ASSERT_EQ(shown.size(), c.popup ? 1u : 0u);
    if (c.popup) {
        EXPECT_EQ(movesBack, 0);
        // Runs what was scheduled before the popup closed. If the move back were among it, the
        // player would leave with the reward still on screen.
        RunDelays();
        EXPECT_EQ(movesBack, 0) << "it waits for the reward popup";
        rewardClosed();
    }
    bool twoSeconds = false;
    // Looks through the whole list because other actions may be waiting too. The check comes
    // before `RunDelays`, which empties the list.
    for (const auto& [seconds, action] : delays) {
        twoSeconds = twoSeconds || seconds == SeasonRoomController::MOVE_BACK_DELAY;
    }
    EXPECT_TRUE(twoSeconds);
    RunDelays();
    EXPECT_EQ(movesBack, c.movesBack);
    // The same number is expected for both counters, so the task tab must stay closed when the
    // room is not left.
    EXPECT_EQ(chooseTaskQueued, c.movesBack) << "the task tab is queued once back on the farm";
    EXPECT_EQ(controller->IsSeasonalView(), c.seasonalView) << "the view stays";

    // Another set-up of the finished room awards nothing more.
    controller->InitSeasonRoomTasks();
    EXPECT_EQ(awarded.size(), c.awardedCoins ? 1u : 0u);
    EXPECT_EQ(shown.size(), c.popup ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonRoomAwardTest,
    ::testing::Values(AwardCase{"active: the reward", true, false, false, 300, true, 1},
                      AwardCase{"after its end: the post reward", false, false, false, 50, true, 1},
                      AwardCase{"an empty reward: no popup", true, true, false, 0, false, 1},
                      AwardCase{"a room not tied to the farm stays", true, false, true, 300, true, 0}),
    [](const ::testing::TestParamInfo<AwardCase>& info) {
        // Test names may hold just letters, digits and underscores, so other characters are
        // dropped: "active: the reward" becomes "activethereward". The descriptions must still
        // differ after that, as the names have to be unique.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            // The cast matters because `isalnum` is undefined for negative values, which a plain
            // `char` can hold.
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += *p;
            }
        }
        return name;
    });

// Completion is saved even though the room is unknown, so it is not offered again. Reward and
// return both rest on the room's configuration, and running the delays shows that no move was
// scheduled either.
TEST_F(SeasonRoomTest, ARoomWithoutConfigurationIsCompletedWithoutAwardOrMoveBack) {
    rooms->rooms.clear();
    farm->AddTask("Greenhouse", "gh_door", 2);
    player().AddTaskStatus("Greenhouse", "gh_door", 100, Room);
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    Complete(farm->tasks[0]);
    EXPECT_TRUE(player().IsFarmCompleted(Room));
    EXPECT_TRUE(awarded.empty());
    EXPECT_TRUE(shown.empty());
    RunDelays();
    EXPECT_EQ(movesBack, 0);
}

TEST_F(SeasonRoomTest, AStoryHidesTheHintItemsAndLocksTheReturnButtonUntilItEnds) {
    Event<> started;
    Event<> finished;
    // Assigned before `Make`, which copies the services. The set-up call is left out on purpose:
    // activation alone must be enough for the room to follow a story.
    services.ProgramStarted = [&] { return &started; };
    services.ProgramFinished = [&] { return &finished; };
    ThreeTasks();
    SeasonRoomController* controller = Make();
    started.Raise();
    EXPECT_FALSE(controller->_hintItemsParent->ActiveSelf());
    EXPECT_FALSE(hud.returnInteractable);
    finished.Raise();
    EXPECT_TRUE(controller->_hintItemsParent->ActiveSelf());
    EXPECT_TRUE(hud.returnInteractable);
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

// The seasonal screens' controls as the room's HUD reaches them.
struct FakeTaskButton final : ISeasonalRoomTaskButton {
    Event<> click;
    IntProgress progress;
    bool parentActive = false;
    // Returns the fake's own event, so raising `click` in a test reaches whoever subscribed
    // through the interface.
    Event<>& TaskShovelsButtonClick() override { return click; }
    void UpdateProgress(const IntProgress& value) override { progress = value; }
    void SetParentActive(bool active) override { parentActive = active; }
};

// Both flags start true, so a false seen in a test proves that the HUD really made the call.
struct FakeReturnButton final : ISeasonalRoomReturnButton {
    bool interactable = true;
    bool highlight = true;
    void SetInteractable(bool on) override { interactable = on; }
    void SetActive(bool on) override { highlight = on; }
};

struct FakeInfoButton final : ISeasonalInfoButton {
    bool content = false;
    void EnableContent(bool on) override { content = on; }
};

// Runs the room against the real HUD class, with fakes standing in at the level of the screen
// controls. The base fixture's other services stay as they are.
class SeasonRoomControlsTest : public SeasonRoomTest {
protected:
    SeasonRoomControlsTest() {
        SeasonRoomHudControls controls;
        // The getters test the flag on each call, so a test can take the controls away by clearing
        // it, and the HUD then gets null from all three.
        controls.TaskButton = [this]() -> ISeasonalRoomTaskButton* { return withControls ? &task : nullptr; };
        controls.ReturnButton = [this]() -> ISeasonalRoomReturnButton* { return withControls ? &back : nullptr; };
        controls.InfoButton = [this]() -> ISeasonalInfoButton* { return withControls ? &info : nullptr; };
        controlsHud = std::make_unique<SeasonRoomControlsHud>(std::move(controls));
        // Replaces the fake HUD that the base constructor has just installed, in time for the copy
        // taken by `Make`.
        services.Hud = [this]() -> SeasonRoomHud* { return controlsHud.get(); };
    }
    // The rooms go before the controls they reach when they are disabled.
    ~SeasonRoomControlsTest() override { DestroyRooms(); }

    bool withControls = true;
    FakeTaskButton task;
    FakeReturnButton back;
    FakeInfoButton info;
    std::unique_ptr<SeasonRoomControlsHud> controlsHud;
};

// Follows a press from the control through the HUD and the controller to a purchase on the farm.
// The second press must buy gh_beds, which shows that the button acts on the current offer and not
// on the task it first showed.
TEST_F(SeasonRoomControlsTest, TheRoomDrivesTheScreensControlsAndTheTaskButtonsPressBuysTheTaskOnOffer) {
    ThreeTasks();
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();

    EXPECT_TRUE(task.parentActive) << "the task button shows with a task on offer";
    EXPECT_EQ(task.progress.MaxValue(), 3);
    EXPECT_FALSE(back.highlight) << "the way back is not highlighted before the room's end";
    EXPECT_TRUE(info.content) << "the info shows while the room is active";

    task.click.Raise();
    ASSERT_EQ(farm->bought.size(), 1u);
    EXPECT_EQ(farm->bought[0].first->name, "gh_door");

    Complete(farm->tasks[0], "gh_beds");
    EXPECT_EQ(task.progress.Value(), 1) << "the done task reaches the button's progress";
    task.click.Raise();
    ASSERT_EQ(farm->bought.size(), 2u);
    EXPECT_EQ(farm->bought[1].first->name, "gh_beds");
}

// A screen may lack these controls, so null must be tolerated. The hint button does not go through
// them and still has to buy the task.
TEST_F(SeasonRoomControlsTest, WithoutTheControlsTheRoomStillOffersItsTask) {
    withControls = false;
    ThreeTasks();
    SeasonRoomController* controller = Make();
    controller->InitSeasonRoomTasks();
    ASSERT_TRUE(controller->NextTaskToProceed());
    controller->OnHintTaskClicked();
    EXPECT_EQ(farm->bought.size(), 1u);
    EXPECT_FALSE(task.parentActive);
}

} // namespace
} // namespace Corvella::Tillora
