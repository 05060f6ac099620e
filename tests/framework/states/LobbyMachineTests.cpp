/*
 * Runs the lobby's root state as a whole, from its registration in the factory to the log of its
 * command stack, with fakes behind the placements, messages and badge. Tests change a fake or
 * raise a click, then advance the machine with Frame or Pump. The expected log lines spell out
 * each transition, so they double as a trace of the stack. When the stack runs empty the root
 * starts LobbyIdle again, and therefore the run completes only when it is cancelled.
 */
#include "ScreenFakes.h"
#include "StateTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;

class LobbyMachineTest : public StateTest {
protected:
    // States and services are registered up front because StartLobby creates the root from this
    // factory.
    LobbyMachineTest() {
        ScreenStates::Register(*factory);
        services->Add<IUpdateProvider>(updates);
        services->Add<IPlacementCollection>(placements);
        services->Add<IInAppMessagesFeature>(messages);
        services->Add<IInAppBadge>(badge);
    }

    // What the lobby's runner does: a context, the root from the factory, its initialization, its Execute.
    Task<CommandPtr> StartLobby(CancellationToken token = {}) {
        // The default token can never be cancelled. Swapping in the fixture's own gives a lobby
        // that does not end by itself a way to be stopped.
        if (!token.CanBeCanceled()) {
            token = stopAll.Token();
        }
        lobbyContext = MakeContext(typeid(LobbyRootState));
        lobby = factory->Create<LobbyRootState, LobbyRootState::Args>(lobbyContext, {});
        // Initialization is driven to its end before Execute is called, so the machine never
        // starts half initialized.
        RunUntilComplete(std::dynamic_pointer_cast<IAsyncInitializable>(lobby)->InitializeAsync(token), queue);
        auto task = lobby->Execute(lobbyContext, token);
        Pump();
        return task;
    }
    void Frame() {
        // Update runs the per-frame checks and Pump the continuations they release. The other way
        // round, a transition would wait for the next frame.
        updates->Update();
        Pump();
    }
    // The per-frame checks still subscribed, once the requests made so far are applied (by one more frame).
    std::int32_t Subscribers() {
        // There is no Pump here, so asking for the count does not carry the machine's queued
        // continuations forward.
        updates->Update();
        return updates->Count();
    }

    // The application's own per-frame pump, as the idle states find it among the services.
    std::shared_ptr<UpdateDispatcher> updates = std::make_shared<UpdateDispatcher>(std::make_shared<ManualClock>());
    std::shared_ptr<FakePlacements> placements = std::make_shared<FakePlacements>();
    std::shared_ptr<FakeInAppMessages> messages = std::make_shared<FakeInAppMessages>();
    std::shared_ptr<FakeBadge> badge = std::make_shared<FakeBadge>();
    std::shared_ptr<StateContext> lobbyContext;
    std::shared_ptr<IState> lobby;
};

// Walks through one round: busy turns true and LobbyIdle gives way to WaitPlacementsIdle, busy
// turns false and the wait state is removed, and a new LobbyIdle begins.
TEST_F(LobbyMachineTest, PlacementQueue_DrivesTheIdleAndWaitStatesAsLogged) {
    auto task = StartLobby();
    Frame();
    Frame(); // nothing queued: the idle state stays
    placements->busy = true;
    Frame();
    Frame(); // still busy: the wait state stays
    placements->busy = false;
    Frame();

    EXPECT_FALSE(task.IsCompleted());
    // LobbyIdle was entered twice, but the badge's view was loaded only once.
    EXPECT_EQ(badge->loads, 1);
    EXPECT_THAT(Messages("LobbyRoot"),
                ElementsAre("Current command: GoTo(LobbyIdle)",
                            "Replaced `GoTo(LobbyIdle)` with `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(WaitPlacementsIdle)", "Removed `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(LobbyIdle)"));
    EXPECT_EQ(Subscribers(), 1); // only the running idle state checks the queue
}

TEST_F(LobbyMachineTest, BadgeClick_OpensTheInAppMessageThroughTheLazyCommand) {
    badge->campaign = InAppBadgeCampaign{"spring", 42};
    // Message 42 must be known to the feature, otherwise the lazy command would resolve to
    // nothing.
    messages->known = {42};
    auto task = StartLobby();

    badge->clicked.Raise();
    Pump();
    // The message state now waits on `shown`, so the lobby stays there until the test completes
    // it.
    ASSERT_EQ(messages->shownIds, std::vector<std::int32_t>{42});
    EXPECT_EQ(Subscribers(), 0); // the idle state lost the race and unsubscribed
    messages->shown.SetResult();
    Pump();

    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(badge->reportedClicks, std::vector<std::string>{"spring"});
    EXPECT_THAT(Messages("LobbyRoot"),
                ElementsAre("Current command: GoTo(LobbyIdle)",
                            "Replaced `GoTo(LobbyIdle)` with `Lazy(InAppMessageState)`.",
                            "Replaced `Lazy(InAppMessageState)` with `GoTo(InAppMessage)`.",
                            "Current command: GoTo(InAppMessage)", "Removed `GoTo(InAppMessage)`.",
                            "Current command: GoTo(LobbyIdle)"));
    EXPECT_THAT(Messages("LobbyIdle"), ElementsAre("Click on badge for placement lobby_badge"));
}

TEST_F(LobbyMachineTest, ASecondBadgeTapBeforeTheLobbyLeavesIdle_IsReportedButOpensNothingMore) {
    badge->campaign = InAppBadgeCampaign{"spring", 42};
    messages->known = {42};
    auto task = StartLobby();

    // Both clicks arrive before Pump, while the idle state is still subscribed. Each one is
    // reported, but only the first supplies the command.
    badge->clicked.Raise();
    badge->clicked.Raise();
    Pump();
    EXPECT_EQ(messages->shownIds, std::vector<std::int32_t>{42}) << "one command";
    EXPECT_EQ(badge->reportedClicks, (std::vector<std::string>{"spring", "spring"})) << "two click events";
    messages->shown.SetResult();
    Pump();
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(LobbyMachineTest, BadgeClickForUnknownMessageOrCampaign_KeepsTheLobbyIdle) {
    badge->campaign = std::nullopt;
    auto task = StartLobby();
    badge->clicked.Raise();
    Pump();
    // Without a campaign the click ends in the log: no command is produced and the same idle state
    // keeps running.
    EXPECT_THAT(Messages("LobbyIdle"),
                ElementsAre("Click on badge for placement lobby_badge", "Campaign not found lobby_badge"));

    badge->campaign = InAppBadgeCampaign{"gone", 7}; // the feature no longer knows message 7
    badge->clicked.Raise();
    Pump();

    EXPECT_TRUE(messages->shownIds.empty());
    // The second click does produce a lazy command, but `known` is empty, so it resolves to
    // nothing and is removed. The empty stack then leads back to LobbyIdle.
    EXPECT_THAT(Messages("LobbyRoot"),
                ElementsAre("Current command: GoTo(LobbyIdle)",
                            "Replaced `GoTo(LobbyIdle)` with `Lazy(InAppMessageState)`.",
                            "Removed `Lazy(InAppMessageState)`.", "Current command: GoTo(LobbyIdle)"));
}

TEST_F(LobbyMachineTest, CancellingTheRun_EndsTheLobbyAndReleasesItsStates) {
    CancellationTokenSource source;
    auto task = StartLobby(source.Token());
    // Moves the lobby on to WaitPlacementsIdle, so that the cancellation strikes a state with a
    // per-frame check of its own.
    placements->busy = true;
    Frame();

    source.Cancel();
    Pump();

    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Subscribers(), 0);
}

} // namespace
} // namespace Corvella::States::Testing
