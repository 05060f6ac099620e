// The level screen's state machine as the application wires it: the screens' level states over the real
// placement collection, idle while no queued action runs and waiting while one does.

#include "framework/states/ScreenFakes.h"
#include "framework/states/StateTestSupport.h"
#include "placements/PlacementTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;
using Tillora::Testing::JournalAction;
using Tillora::Testing::PlacementFixture;

// Runs the real level root state over a real placement collection, with fakes for messages and the
// badge. Tests queue actions, advance the application frame by frame and read the moves between
// idle and waiting from the root state's log messages.
class LevelStatesTest : public StateTest {
protected:
    LevelStatesTest() {
        ScreenStates::Register(*factory);
        services->Add<IUpdateProvider>(updates);
        services->Add<IPlacementCollection>(std::static_pointer_cast<IPlacementCollection>(placements.placements));
        services->Add<IInAppMessagesFeature>(messages);
        services->Add<IInAppBadge>(badge);
        // A pending action stays running until the test completes it, which holds the level in its
        // waiting state for as long as the test needs.
        popup = placements.Action("out of moves popup", JournalAction::Mode::Pending);
        placements.QueueOn("LevelFailed", {{popup, 10}, {placements.Action("offer"), 5}});
        (*placements.placements)["AppLoaded"];
    }
    // Releases the popup when a test never ran it to its end, so nothing is left waiting on it.
    // The Try form is needed because the first test has already completed it.
    ~LevelStatesTest() override { popup->done.TrySetResult(); }

    // Initialization is driven to its end before the state is executed. The returned task is still
    // running, and the context and the state are kept in fields so that they live on beside it.
    Task<CommandPtr> StartLevel() {
        levelContext = MakeContext(typeid(LevelRootState));
        level = factory->Create<LevelRootState, LevelRootState::Args>(levelContext, {});
        RunUntilComplete(std::dynamic_pointer_cast<IAsyncInitializable>(level)->InitializeAsync(stopAll.Token()),
                         queue);
        auto task = level->Execute(levelContext, stopAll.Token());
        Pump();
        return task;
    }
    // One frame of the application: the placement queues step, then the per-frame checks.
    void Frame() {
        // The queues step before the per-frame checks, so the checks see this frame's placement
        // state; the pump then runs the work that those checks released.
        placements.placements->Update();
        updates->Update();
        Pump();
    }

    std::shared_ptr<UpdateDispatcher> updates = std::make_shared<UpdateDispatcher>(std::make_shared<ManualClock>());
    PlacementFixture placements;
    std::shared_ptr<FakeInAppMessages> messages = std::make_shared<FakeInAppMessages>();
    std::shared_ptr<FakeBadge> badge = std::make_shared<FakeBadge>();
    std::shared_ptr<JournalAction> popup;
    std::shared_ptr<StateContext> levelContext;
    std::shared_ptr<IState> level;
};

TEST_F(LevelStatesTest, QueuedActions_MoveTheLevelToItsWaitStateUntilTheLastEnds) {
    placements.placements->Invoke("AppLoaded"); // the first invocation makes the collection ready
    auto task = StartLevel();
    Frame();
    Frame();
    EXPECT_THAT(Messages("LevelRoot"), ElementsAre("Current command: GoTo(LevelIdle)"));

    placements.placements->Invoke("LevelFailed");
    Frame();
    Frame();
    // Two frames have passed and only the popup has run: the offer stays queued behind it while it
    // is pending.
    EXPECT_EQ(placements.journal, Tillora::Testing::Journal{"out of moves popup"});
    popup->done.SetResult();
    Frame(); // the offer runs and ends in the same step
    Frame();
    Frame();

    // Moving between idle and waiting never ends the level itself; its task goes on.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(placements.journal, (Tillora::Testing::Journal{"out of moves popup", "offer"}));
    // The wait state replaces the running idle, then ends by itself and is removed, after which
    // idle is chosen afresh. Hence three current commands but a single replacement.
    EXPECT_THAT(Messages("LevelRoot"),
                ElementsAre("Current command: GoTo(LevelIdle)",
                            "Replaced `GoTo(LevelIdle)` with `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(WaitPlacementsIdle)", "Removed `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(LevelIdle)"));
    // Idle was entered twice, yet the badge was loaded once.
    EXPECT_EQ(badge->loads, 1);
}

// Here nothing invokes a placement before the level starts, so the collection is not ready and
// counts as busy although no action is queued.
TEST_F(LevelStatesTest, BeforeThePlacementsAreReady_TheLevelWaits) {
    auto task = StartLevel();
    Frame();
    Frame();
    EXPECT_THAT(Messages("LevelRoot"), ElementsAre("Current command: GoTo(LevelIdle)",
                                                   "Replaced `GoTo(LevelIdle)` with `GoTo(WaitPlacementsIdle)`.",
                                                   "Current command: GoTo(WaitPlacementsIdle)"));
    placements.placements->Invoke("AppLoaded");
    Frame();
    Frame();
    EXPECT_EQ(Messages("LevelRoot").back(), "Current command: GoTo(LevelIdle)");
    EXPECT_FALSE(task.IsCompleted());
}

} // namespace
} // namespace Corvella::States::Testing
