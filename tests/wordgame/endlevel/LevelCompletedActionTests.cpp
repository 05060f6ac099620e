// Where the level-completed popup sends the player: one row per exit and situation, with the queue it leaves
// and the calls it makes into the game, the game manager and the pre-game boosters.

#include "EndLevelTestSupport.h"

#include "wordgame/endlevel/LevelCompletedAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// One row of the table: what the popup's exit was, how the world differs from its defaults, and
// the calls and queue entries expected afterwards. Both lists are compared whole and in order, so
// an extra call fails a row just as a missing one does.
struct RoutingCase {
    std::string name;
    PlayNextActionType exit = PlayNextActionType::None;
    // Null for a row that needs only the defaults.
    std::function<void(EndLevelWorld&)> arrange;
    Strings calls;
    Strings queued;
    // Stands last with a default, so rows that aren't about a cancelled close can leave it out.
    bool cancelled = false;
};

class LevelCompletedRoutingTest : public ::testing::TestWithParam<RoutingCase> {};

// A routed close clears the queue: the action queued behind the popup is gone unless the close routes nowhere.
TEST_P(LevelCompletedRoutingTest, RoutesTheExit) {
    const RoutingCase& row = GetParam();
    EndLevelWorld world;
    if (row.arrange) {
        row.arrange(world);
    }
    WordGameResult result;
    result.levelConfigId = 6;
    auto action = std::make_shared<LevelCompletedAction>(result, true, false, nullptr, nullptr, world.services);
    RunOn(*world.queue, action);
    // A marker that waits behind the running action. A row that still expects "out_of_shovels@-5"
    // says the queue was left alone; its absence from a row's list says the queue was cleared.
    world.queue->Add(std::make_shared<Popups::PopupAction>(Popups::PopupID::out_of_shovels, nullptr, nullptr, false),
                     -5);
    auto out = std::make_shared<LevelCompletedPopupOutData>();
    out->PlayNextAction = row.exit;
    // Set for every exit, though only the two task exits use it; they show up in the journal as
    // "Fence".
    auto task = std::make_shared<TaskInfo>();
    task->name = "Fence";
    out->PlayNextTask = task;

    action->OnPopupClosed(row.cancelled, out);

    EXPECT_EQ(world.Calls(), row.calls);
    // Leaves out the action under test, so the rows list only the marker and whatever the routing
    // added.
    EXPECT_EQ(Queued(*world.queue, action), row.queued);
}

// The world's player is in segment 7, so the list "3,7" turns the start popup on for them.
const auto InStartPopupSegment = [](EndLevelWorld& world) { world.settings.startGamePopupSegments = "3,7"; };

// What the routing queues itself carries 2147483647, the largest signed 32-bit value, so no other
// entry can have a higher priority. Rows that switch the mode instead leave the queue empty.
INSTANTIATE_TEST_SUITE_P(
    Exits, LevelCompletedRoutingTest,
    ::testing::Values(
        RoutingCase{"NextLevelWithLivesRefused",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) { world.game->canPlay = false; },
                    {},
                    {"out_of_lives@2147483647"}},
        RoutingCase{"NextLevelWithBoostersReadyAndStartPopupOn",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) {
                        InStartPopupSegment(world);
                        world.preGame->ready = true;
                        // With both popups registered, the one with boosters is chosen over the
                        // plain start popup.
                        world.game->registered = {Popups::PopupID::start_game, Popups::PopupID::play_game_pboosters};
                    },
                    {},
                    {"play_game_pboosters@2147483647"}},
        RoutingCase{"NextLevelWithBoostersReadyAndOnlyTheStartPopup",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) {
                        InStartPopupSegment(world);
                        world.preGame->ready = true;
                        // Without the booster popup the routing falls back to the plain start
                        // popup.
                        world.game->registered = {Popups::PopupID::start_game};
                    },
                    {},
                    {"start_game@2147483647"}},
        RoutingCase{"NextLevelWithBoostersReadyAndNoStartPopupYet",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) {
                        InStartPopupSegment(world);
                        // No popup is registered here, so there is nothing to offer the ready
                        // boosters in and the player is taken to the lobby.
                        world.preGame->ready = true;
                    },
                    {},
                    {"lobby@2147483647"}},
        RoutingCase{"NextLevelWithTheStartPopupOff",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) {
                        world.settings.startGamePopupSegments = "";
                        // Boosters are ready, but with the start popup off no popup is queued:
                        // they are activated directly, the level is started, and a wait holds the
                        // queue.
                        world.preGame->ready = true;
                    },
                    {"unlimited boosters", "change backgrounds", "play level"},
                    {"wait@2147483647"}},
        RoutingCase{"NextLevelInTheStartPopupSegmentWithoutBoosters",
                    PlayNextActionType::GotoNextLevel,
                    InStartPopupSegment,
                    {"change backgrounds", "play level"},
                    {"wait@2147483647"}},
        RoutingCase{"NextLevelWithUnlimitedBoostersForItsSegment",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) {
                        InStartPopupSegment(world);
                        // The difference from the row before: the same start popup segment and no
                        // ready boosters, but the player's segment 7 is listed here, so the
                        // unlimited boosters are activated before the level starts.
                        world.settings.useUnlimBoostersSegments = "7";
                    },
                    {"unlimited boosters", "change backgrounds", "play level"},
                    {"wait@2147483647"}},
        RoutingCase{"NextLevelWithoutALevelScreen",
                    PlayNextActionType::GotoNextLevel,
                    [](EndLevelWorld& world) { world.game->levelScreen = false; },
                    {"switch to farm"},
                    {}},
        RoutingCase{"Home", PlayNextActionType::GotoLobby, nullptr, {"switch to farm"}, {}},
        RoutingCase{"HomeAfterTheSeasonRoom",
                    PlayNextActionType::GotoLobby,
                    [](EndLevelWorld& world) { world.gameManager->previous = GameMode::SeasonRoom; },
                    {"switch to season room"},
                    {}},
        RoutingCase{"TaskForShovels",
                    PlayNextActionType::RunTask,
                    nullptr,
                    {"switch to farm without in-apps", "select task on", "task for shovels Fence from game_mode"},
                    {}},
        RoutingCase{"TaskForVideo",
                    PlayNextActionType::RunTaskForVideoReward,
                    nullptr,
                    {"switch to farm without in-apps", "select task on", "task for video Fence from game_mode"},
                    {}},
        RoutingCase{"TaskWithoutAnActiveFarm",
                    PlayNextActionType::RunTask,
                    [](EndLevelWorld& world) { world.game->activeFarm = false; },
                    {"switch to farm without in-apps"},
                    {}},
        RoutingCase{
            "CancelledCloseRoutesNowhere", PlayNextActionType::GotoLobby, nullptr, {}, {"out_of_shovels@-5"}, true},
        RoutingCase{"NoneRoutesNowhereButClears", PlayNextActionType::None, nullptr, {}, {"out_of_shovels@-5"}},
        RoutingCase{"WithoutTheFarmSwitchNothingIsRouted",
                    PlayNextActionType::GotoLobby,
                    [](EndLevelWorld& world) { world.game->switchController = false; },
                    {},
                    {"out_of_shovels@-5"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

TEST(LevelCompletedActionTest, OutDataOfAnotherPopupOrNoGameManager_RoutesNowhere) {
    EndLevelWorld world;
    auto action =
        std::make_shared<LevelCompletedAction>(WordGameResult{}, true, false, nullptr, nullptr, world.services);
    RunOn(*world.queue, action);
    // Not the level-completed popup's own out data, so it carries no exit to follow; the null on
    // the next line is treated the same way.
    action->OnPopupClosed(false, std::make_shared<Popups::PopupData>());
    action->OnPopupClosed(false, nullptr);
    // The action shares the services object, so clearing the manager now reaches the action that
    // already exists. Even a valid exit to the lobby then leaves the journal empty.
    world.services->GameManager = nullptr;
    auto home = std::make_shared<LevelCompletedPopupOutData>();
    home->PlayNextAction = PlayNextActionType::GotoLobby;
    action->OnPopupClosed(false, home);
    EXPECT_THAT(world.Calls(), ::testing::IsEmpty());
}

TEST(LevelCompletedActionTest, ShowsTheLevelCompletedPopupWithTheResult) {
    EndLevelWorld world;
    WordGameResult result;
    result.lastFoundWord = "FENCE";
    auto action = std::make_shared<LevelCompletedAction>(result, true, true, nullptr, nullptr, world.services);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::level_complete);
    EXPECT_FALSE(action->RequiresInternet());
    const auto data = std::dynamic_pointer_cast<LevelCompletedPopupInData>(action->PopupInData());
    // Stops the test here if the data is of another type, since the lines below dereference it.
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ShowLevelReward);
    EXPECT_TRUE(data->ShowInterstitial);
    EXPECT_EQ(data->LevelResult.lastFoundWord, "FENCE");
}

TEST(LevelCompletedActionTest, PlayNextLevel_HoldsTheQueueUntilTheLevelHasStarted) {
    EndLevelWorld world;
    auto action =
        std::make_shared<LevelCompletedAction>(WordGameResult{}, true, false, nullptr, nullptr, world.services);
    RunOn(*world.queue, action);
    const Task<> routine = action->PlayNextLevel(world.gameManager);
    // The routine is done although the level hasn't started: it doesn't wait itself but leaves a
    // wait action on the queue to do so.
    ASSERT_TRUE(routine.IsCompleted());
    // RunOn took the action under test out of the waiting list, so the first entry is the one
    // PlayNextLevel added.
    const auto& head = *world.queue->begin();
    auto* wait = dynamic_cast<Popups::WaitAction*>(head.Action.get());
    ASSERT_NE(wait, nullptr);
    const Task<> waiting = wait->InvokeAsync(CancellationToken());
    EXPECT_FALSE(waiting.IsCompleted()) << "the level has not started yet";
    // The wait ends with the game's own level task, so whatever is queued behind it can't run over
    // a level that is still starting.
    world.game->levelStarted.SetResult();
    EXPECT_TRUE(waiting.IsCompleted());

    // Without a manager the routine returns a finished task early; the journal below still holds
    // just the first run's two calls.
    EXPECT_TRUE(action->PlayNextLevel(nullptr).IsCompleted());
    EXPECT_EQ(world.Calls(), (Strings{"change backgrounds", "play level"})) << "nothing without a game manager";
}

} // namespace
} // namespace Corvella::Tillora::Testing
