/*
 * Checks the lobby button's model without its view: the look it computes, what a press queues, and
 * how an unlock holds the look still. The fixture's Button sets the level, configures the record
 * and starts the feature, so a new 60 s countdown begins with each call. Tests then move the
 * clock, ask the model again and read the names in the placement queue to see what was opened.
 */
#include "events/saga/SagaTestSupport.h"

#include "events/saga/actions/SagaPopupActions.h"
#include "events/saga/screens/SagaLobbyButtonModel.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementCollection.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::SagaTesting {
namespace {

class SagaLobbyButtonTest : public ::testing::Test, public SagaWorld {
protected:
    SagaLobbyButtonTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Error);
        buttonLogs = factory;
        placements = std::make_shared<PlacementCollection>(buttonLogs->CreateLogger("Placements"));
    }
    // The trial of the record for a player whose last won level is `lastWon` (main level one above), started now.
    SagaLobbyButtonModel Button(std::int32_t lastWon) {
        player->SetLevel(lastWon + 1);
        Configure(TrialRecord());
        Start();
        // The model gets a plain pointer to the placements, so a test that replaces them must do
        // it before calling Button.
        return SagaLobbyButtonModel(
            feature, [lastWon] { return lastWon; }, nullptr, placements.get(), nullptr);
    }
    // Names the queued actions in the queue's order; they stay listed, as nothing here takes them
    // off.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        for (const auto& action : placements->DefaultQueue()->ToArray()) {
            names.push_back(action->ToString());
        }
        return names;
    }

    std::shared_ptr<Logging::LoggerFactory> buttonLogs;
    std::shared_ptr<PlacementCollection> placements;
};

TEST_F(SagaLobbyButtonTest, ItShowsTheLockTheCountdownOrTheNextLevel) {
    auto locked = Button(1);
    auto look = locked.UpdateState();
    EXPECT_TRUE(look.Shown && look.Locked);
    EXPECT_FALSE(look.LevelVisible || look.TimerVisible);

    // Last won level 3 puts the player at level 4, past the unlock level that level 2 above fell
    // short of.
    auto waiting = Button(3);
    Wait(std::chrono::seconds(15));
    look = waiting.UpdateState();
    EXPECT_FALSE(look.Locked);
    EXPECT_TRUE(look.TimerVisible);
    EXPECT_EQ(look.TimerText, "45s");
    EXPECT_FALSE(look.LevelVisible);

    // 15 + 45 = 60 s, the moment of opening. The same model is asked again, so the look follows
    // the clock without a new button.
    Wait(std::chrono::seconds(45));
    look = waiting.UpdateState();
    EXPECT_TRUE(look.LevelVisible);
    // This is the trial's own level; the player's main level is 4.
    EXPECT_EQ(look.LevelText, "Level 1");
    EXPECT_FALSE(look.TimerVisible || look.Locked);

    Configure(R"({"c": []})");
    Start();
    SagaLobbyButtonModel none(
        feature, [] { return 5; }, nullptr, placements.get(), nullptr);
    EXPECT_FALSE(none.UpdateState().Shown);
}

TEST_F(SagaLobbyButtonTest, APressOpensTheLevelPopupOrTheLockScreenAndABusyQueueIgnoresIt) {
    auto button = Button(3);
    placements->Invoke(std::make_shared<Popups::WaitAction>(Task<>::CompletedTask(), nullptr, nullptr), 100);
    // The argument alone says whether the queue is busy: the presses with false below go through
    // although WaitAction is still queued.
    EXPECT_EQ(button.Press(true), SagaLobbyPress::Ignored);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"WaitAction"}));
    EXPECT_EQ(button.Press(false), SagaLobbyPress::LockScreen);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"SagaLockScreenPopupAction", "WaitAction"}))
        << "the highest priority goes first";
    Wait(std::chrono::seconds(60));
    EXPECT_EQ(button.Press(false), SagaLobbyPress::MainPopup);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"SagaLockScreenPopupAction", "SagaMainPopupAction", "WaitAction"}));
    EXPECT_EQ(analytics->events.back(), "icon 2");
}

TEST_F(SagaLobbyButtonTest, TheUnlockFreezesTheLookAndEndsWithAPressEvenOnABusyQueueOrWithLeavingTheLobby) {
    struct Case {
        const char* name;
        std::function<SagaLobbyPress(SagaLobbyButtonModel&)> end;
        SagaLobbyPress press;
        std::size_t opened;
    };
    const std::vector<Case> cases = {
        {"pressed on a busy queue", [](SagaLobbyButtonModel& b) { return b.Press(true); }, SagaLobbyPress::MainPopup,
         1},
        {"left the lobby",
         [](SagaLobbyButtonModel& b) {
             // Disable gives no press result, so Ignored stands in to let both cases share one
             // check.
             b.Disable();
             return SagaLobbyPress::Ignored;
         },
         SagaLobbyPress::Ignored, 0},
    };
    for (const auto& c : cases) {
        // A new queue for each case keeps the count of opened popups to that case.
        placements = std::make_shared<PlacementCollection>(buttonLogs->CreateLogger("Placements"));
        auto button = Button(3);
        // The trial has to be open first; before that, ShowUnlockAnimation returns a finished task
        // and there is nothing to end.
        Wait(std::chrono::seconds(60));
        button.BlockStateUpdateForUnlockAnimation();
        Task<> unlock = button.ShowUnlockAnimation({});
        EXPECT_FALSE(unlock.IsCompleted()) << c.name;
        // The trial is open by now, so without the block this would show the level, as it does
        // again at the end of the loop.
        const auto frozen = button.UpdateState();
        EXPECT_TRUE(frozen.Locked && frozen.Shown) << c.name;
        EXPECT_FALSE(frozen.LevelVisible) << c.name;
        // Press(true) opens the level popup here, though outside an unlock the same call is
        // ignored.
        EXPECT_EQ(c.end(button), c.press) << c.name;
        EXPECT_TRUE(unlock.IsCompleted()) << c.name;
        EXPECT_FALSE(button.UnlockPending()) << c.name;
        EXPECT_EQ(Opened().size(), c.opened) << c.name;
        EXPECT_TRUE(button.UpdateState().LevelVisible) << c.name;
    }
    auto closed = Button(3);
    EXPECT_TRUE(closed.ShowUnlockAnimation({}).IsCompleted()) << "nothing to unlock before the trial opens";
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
