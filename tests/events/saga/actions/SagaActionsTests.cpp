/*
 * Checks when the saga button's unlock is queued on the way back to the lobby, and which action
 * follows when a saga popup closes or a subscription is bought. No popup is opened: a test
 * attaches an action to a queue, calls OnPopupClosed with chosen out data and reads the names of
 * the actions that were added. The button and the offers are fakes that record their calls. The
 * table tests run all their cases on one fixture, so each loop first puts back what an earlier
 * case may have changed.
 */
#include "events/saga/SagaTestSupport.h"

#include "events/saga/actions/SagaLobbyButtonUnlockAction.h"
#include "events/saga/actions/SagaPopupActions.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementCollection.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Corvella::Tillora::SagaTesting {
namespace {

// Counts calls instead of setting flags, so a second block or a second animation would be seen.
class FakeSagaButton final : public ISagaLobbyButton {
public:
    bool IsActiveInScene() const override { return active; }
    void BlockStateUpdateForUnlockAnimation() override { ++blocked; }
    Task<> ShowUnlockAnimation(CancellationToken) override {
        ++shown;
        // The animation lasts until a test completes `tap`. A completed tap stays completed, so a
        // case that needs a fresh wait needs a new button.
        return tap.Task();
    }
    bool active = true;
    int blocked = 0;
    int shown = 0;
    TaskCompletionSource<> tap;
};

// Stands in for the offers by returning a finished WaitAction, so "WaitAction" in a queue of the
// popup tests means that an offer followed. `made` holds the trialEnded flag of each request.
class RecordingVipOffers final : public IVipOfferActions {
public:
    UiActionPtr MakeVipOfferAction(std::shared_ptr<Placement>, bool trialEnded,
                                   std::shared_ptr<const Corvella::Funnel>) const override {
        made.push_back(trialEnded);
        return std::make_shared<Popups::WaitAction>(Task<>::CompletedTask(), nullptr, nullptr);
    }
    // Mutable because the interface's method is const and still has to record.
    mutable std::vector<bool> made;
};

// The members are public because the case lambdas reach them through a SagaActionsTest reference,
// which protected access would not allow from a test's derived class.
class SagaActionsTest : public ::testing::Test, public SagaWorld {
public:
    SagaActionsTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Error);
        // Kept in a member because Attach and the lock screen test make further loggers from it
        // later.
        placementLogs = factory;
        placements = std::make_shared<PlacementCollection>(placementLogs->CreateLogger("Placements"));
    }

    // A saga whose trial is open for a player at main level 3, returning to the lobby with `lastWon` won.
    void OpenSaga() {
        // Main level 3 meets the default unlock level of TrialRecord. The clock then moves by the
        // 60 s set for the first trials, and Step has the feature act on the new time; stepping
        // before the wait would come too early for the trial.
        player->SetLevel(3);
        Configure(TrialRecord());
        Start();
        Wait(std::chrono::seconds(60));
        feature->Step();
    }
    // The callbacks read the fixture's fields when they are called, so a change to the feature,
    // the button or lastWon is seen even by sources made earlier. They capture `this` and must not
    // outlive the fixture.
    SagaUnlockSources Sources() {
        return SagaUnlockSources{.Feature = [this] { return feature; },
                                 .LastWonLevel = [this] { return lastWon; },
                                 .Button = [this]() -> std::shared_ptr<ISagaLobbyButton> { return button; }};
    }
    std::vector<std::string> Queued(const std::shared_ptr<PlacementActionQueue>& queue) const {
        std::vector<std::string> names;
        for (const auto& action : queue->ToArray()) {
            names.push_back(action->ToString());
        }
        return names;
    }
    // A closed popup action attached to a queue of its own, as the queue runs it.
    template <typename TAction> std::shared_ptr<PlacementActionQueue> Attach(const std::shared_ptr<TAction>& action) {
        auto queue =
            std::make_shared<PlacementActionQueue>("Test", placements->Owner(), placementLogs->CreateLogger("Queue"));
        // The action is told its queue but is not added to it, so whatever the queue holds later
        // was added by the action itself. The collection is passed as a raw pointer: `placements`
        // must not be replaced while the action is in use.
        action->SetActionQueue(queue);
        action->SetPlacementCollection(placements.get());
        return queue;
    }

    std::shared_ptr<Logging::LoggerFactory> placementLogs;
    std::shared_ptr<PlacementCollection> placements;
    std::shared_ptr<FakeSagaButton> button = std::make_shared<FakeSagaButton>();
    std::shared_ptr<RecordingVipOffers> vipOffers = std::make_shared<RecordingVipOffers>();
    std::int32_t lastWon = 3;
};

TEST_F(SagaActionsTest, TheUnlockIsQueuedOnlyWhenAllFiveConditionsHold) {
    struct Case {
        const char* name;
        std::function<void(SagaActionsTest&)> change;
        bool queued;
    };
    // The first case shows that the setup alone allows the unlock; each later one changes a single
    // thing, so a wrong result points at one condition.
    const std::vector<Case> cases = {
        {"all hold", [](SagaActionsTest&) {}, true},
        {"level 1 won", [](SagaActionsTest& t) { t.lastWon = 1; }, false},
        {"no button", [](SagaActionsTest& t) { t.button = nullptr; }, false},
        {"button inactive", [](SagaActionsTest& t) { t.button->active = false; }, false},
        {"tutorial done", [](SagaActionsTest& t) { t.feature->SetPlaySagaLevelTutorialCompleted(true); }, false},
        {"trial over",
         [](SagaActionsTest& t) {
             // A trial of TrialRecord's default has 3 levels, so winning 1, 2 and 3 uses it up.
             for (const std::int32_t level : {1, 2, 3}) {
                 t.Win(level);
             }
         },
         false},
        {"no feature", [](SagaActionsTest& t) { t.feature.reset(); }, false},
    };
    for (const auto& c : cases) {
        // Clearing the saved state makes OpenSaga start a new saga, whatever an earlier case left
        // stored. The button and lastWon are put back below because cases change them too.
        player->Features().SetState(SagaFeature::FeatureTag, std::nullopt);
        OpenSaga();
        button = std::make_shared<FakeSagaButton>();
        lastWon = 3;
        c.change(*this);
        EXPECT_EQ(SagaLobbyButtonUnlockAction::ShouldUnlock(Sources()), c.queued) << c.name;
    }
}

TEST_F(SagaActionsTest, TheUnlockWaitsBehindEverythingElseTheWayBackQueuedAndEndsWithTheTap) {
    OpenSaga();
    SagaLobbyButtonUnlockAction::RegisterPlacements(*placements, Sources());
    (*placements)["BackToLobby"]->AddListener([](IUiActionQueue& queue, PlacementArgs&) {
        // This listener is registered after the saga's, yet its action comes out first below, so
        // the unlock's place at the end does not depend on the order of registration.
        queue.Add(std::make_shared<Popups::WaitAction>(Task<>::CompletedTask(), nullptr, nullptr), -5);
    });
    const auto queue = placements->Invoke("BackToLobby");
    EXPECT_EQ(Queued(queue), (std::vector<std::string>{"WaitAction", "SagaLobbyButtonUnlockAction"}));
    // The button is blocked as soon as the unlock is queued, before the action runs, so it cannot
    // show its new state while other actions are still ahead.
    EXPECT_EQ(button->blocked, 1);

    const auto unlock = std::dynamic_pointer_cast<SagaLobbyButtonUnlockAction>(queue->ToArray().back());
    Task<> run = unlock->InvokeAsync({});
    EXPECT_EQ(button->shown, 1);
    EXPECT_FALSE(run.IsCompleted()) << "it waits for the tap";
    // The tap alone completes the run; no pump is needed in between.
    button->tap.TrySetResult();
    EXPECT_TRUE(run.IsCompleted());

    // The tap is already completed here, so a finished task would not by itself show that the
    // animation was skipped. The count staying at 1 does.
    button->active = false;
    EXPECT_TRUE(unlock->InvokeAsync({}).IsCompleted()) << "a button that left the lobby ends it at once";
    EXPECT_EQ(button->shown, 1);
}

TEST_F(SagaActionsTest, WithoutTheSagasSourcesTheWayBackQueuesNothing) {
    // Empty braces leave the sources without callbacks, as in a lobby set up without the saga; the
    // placement must still be usable.
    SagaLobbyButtonUnlockAction::RegisterPlacements(*placements, {});
    EXPECT_TRUE(Queued(placements->Invoke("BackToLobby")).empty());
}

TEST_F(SagaActionsTest, TheLevelPopupContinuesIntoTheOfferOrTheLockScreenAsItsOutDataSays) {
    struct Case {
        std::shared_ptr<Popups::IPopupData> out;
        std::vector<std::string> next;
        std::vector<bool> offers;
    };
    // The first flag leads to the offer and the second is then handed on as trialEnded. Without
    // the first, the second leads to the lock screen. Out data of another popup's type, or none,
    // ends the chain.
    const std::vector<Case> cases = {
        {std::make_shared<SagaMainPopupOutData>(true, true), {"WaitAction"}, {true}},
        {std::make_shared<SagaMainPopupOutData>(true, false), {"WaitAction"}, {false}},
        {std::make_shared<SagaMainPopupOutData>(false, true), {"SagaLockScreenPopupAction"}, {}},
        {std::make_shared<SagaMainPopupOutData>(false, false), {}, {}},
        {std::make_shared<SagaLockScreenPopupOutData>(true, true), {}, {}},
        {nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        // The recorder is shared by all cases and would otherwise still hold the offers of earlier
        // ones.
        vipOffers->made.clear();
        auto action = std::make_shared<SagaMainPopupAction>(std::make_shared<SagaMainPopupInData>(nullptr), nullptr,
                                                            nullptr, vipOffers);
        const auto queue = Attach(action);
        action->OnPopupClosed(false, c.out);
        EXPECT_EQ(Queued(queue), c.next);
        EXPECT_EQ(vipOffers->made, c.offers);
    }
}

TEST_F(SagaActionsTest, TheLockScreenContinuesIntoTheOfferOrBackIntoTheLevelPopupOnTheDefaultQueue) {
    struct Case {
        std::shared_ptr<Popups::IPopupData> out;
        std::vector<std::string> next;
        std::vector<bool> offers;
        bool levelPopup;
    };
    // Here the second flag leads to the offer and wins when both are set, as the second row shows;
    // the first flag alone brings the level popup back. The offer is requested with trialEnded
    // false in both rows.
    const std::vector<Case> cases = {
        {std::make_shared<SagaLockScreenPopupOutData>(false, true), {"WaitAction"}, {false}, false},
        {std::make_shared<SagaLockScreenPopupOutData>(true, true), {"WaitAction"}, {false}, false},
        {std::make_shared<SagaLockScreenPopupOutData>(true, false), {}, {}, true},
        {std::make_shared<SagaLockScreenPopupOutData>(false, false), {}, {}, false},
        {nullptr, {}, {}, false},
    };
    for (const auto& c : cases) {
        vipOffers->made.clear();
        // The default queue belongs to the collection, so a level popup queued by one case would
        // be counted in the next. The new collection has to be in place before Attach hands it to
        // the action.
        placements = std::make_shared<PlacementCollection>(placementLogs->CreateLogger("Placements"));
        auto action = std::make_shared<SagaLockScreenPopupAction>(nullptr, nullptr, vipOffers);
        const auto queue = Attach(action);
        action->OnPopupClosed(false, c.out);
        EXPECT_EQ(Queued(queue), c.next);
        EXPECT_EQ(vipOffers->made, c.offers);
        const auto defaults = placements->DefaultQueue()->ToArray();
        // Stops the test on a wrong count, so that defaults[0] below exists. The popup is looked
        // for here because it goes to the default queue and not to the lock screen's own, which
        // the check above expects to be empty.
        ASSERT_EQ(defaults.size(), c.levelPopup ? 1u : 0u);
        if (c.levelPopup) {
            const auto popup = std::dynamic_pointer_cast<SagaMainPopupAction>(defaults[0]);
            ASSERT_NE(popup, nullptr);
            const auto* inData = dynamic_cast<const SagaMainPopupInData*>(popup->PopupInData().get());
            ASSERT_NE(inData, nullptr);
            // The popup opens again without a win to show: no progress and completed level 0. It
            // also gets the same offers, so a player who goes back and forth can still reach them.
            EXPECT_FALSE(inData->ProgressedInSaga);
            EXPECT_EQ(inData->CompletedLevel, 0);
            EXPECT_EQ(popup->VipOffers(), vipOffers);
        }
    }
}

TEST_F(SagaActionsTest, ASubscriptionIsFollowedByTheButtonsUnlockUntilTheTutorialIsDoneElseByTheLevelPopup) {
    struct Case {
        const char* name;
        std::function<void(SagaActionsTest&)> change;
        std::string next; // empty: nothing follows
        int blocked;
    };
    // Unlike ShouldUnlock, a finished trial does not stop the unlock here. A missing button or a
    // finished tutorial gives the level popup instead, and without a feature there is no step at
    // all.
    const std::vector<Case> cases = {
        {"tutorial not done", [](SagaActionsTest&) {}, "SagaLobbyButtonUnlockAction", 1},
        {"tutorial done", [](SagaActionsTest& t) { t.feature->SetPlaySagaLevelTutorialCompleted(true); },
         "SagaMainPopupAction", 0},
        {"no button", [](SagaActionsTest& t) { t.button = nullptr; }, "SagaMainPopupAction", 0},
        // The subscription opens every level: the unlock plays even when the trial is over.
        {"trial over",
         [](SagaActionsTest& t) {
             for (const std::int32_t level : {1, 2, 3}) {
                 t.Win(level);
             }
         },
         "SagaLobbyButtonUnlockAction", 1},
        {"no feature", [](SagaActionsTest& t) { t.feature.reset(); }, "", 0},
    };
    for (const auto& c : cases) {
        player->Features().SetState(SagaFeature::FeatureTag, std::nullopt);
        OpenSaga();
        button = std::make_shared<FakeSagaButton>();
        c.change(*this);
        // The step is returned and not queued or run, yet the button is expected to be blocked
        // already, so the block happens while the step is being made.
        const UiActionPtr step = SagaLobbyButtonUnlockAction::MakeAfterSubscription(Sources(), nullptr, nullptr);
        EXPECT_EQ(step ? step->ToString() : std::string(), c.next) << c.name;
        EXPECT_EQ(button ? button->blocked : 0, c.blocked) << c.name;
        // The cast gives null for the unlock and for no step, so this part runs for the popup
        // cases alone. They open without a reward or progress, since no level was just won.
        if (const auto popup = std::dynamic_pointer_cast<SagaMainPopupAction>(step)) {
            const auto* inData = dynamic_cast<const SagaMainPopupInData*>(popup->PopupInData().get());
            ASSERT_NE(inData, nullptr) << c.name;
            EXPECT_TRUE(inData->LevelReward.IsEmpty()) << c.name;
            EXPECT_FALSE(inData->ProgressedInSaga) << c.name;
        }
    }
}

TEST_F(SagaActionsTest, ALevelPopupQueuedWithoutOffersContinuesIntoTheInstalledOnes) {
    // The level flow queues the popup after a saga level without offers of its own.
    const SagaVipOfferEnvironment::Scope installed(
        std::make_shared<const SagaVipOfferServices>(SagaVipOfferServices{.offers = vipOffers}));
    auto action =
        std::make_shared<SagaMainPopupAction>(std::make_shared<SagaMainPopupInData>(nullptr), nullptr, nullptr);
    // No offers were passed to the constructor, so these come from the installed scope, which has
    // to stay alive as a named variable until the end of the test.
    EXPECT_EQ(action->VipOffers(), vipOffers);
    const auto queue = Attach(action);
    action->OnPopupClosed(false, std::make_shared<SagaMainPopupOutData>(false, true));
    // at(0) throws if nothing was queued, which fails the test instead of reading past the end.
    const auto lock = std::dynamic_pointer_cast<SagaLockScreenPopupAction>(queue->ToArray().at(0));
    ASSERT_NE(lock, nullptr);
    const auto lockQueue = Attach(lock);
    lock->OnPopupClosed(false, std::make_shared<SagaLockScreenPopupOutData>(false, true));
    // The level popup was closed with its offer flag false, so the one entry comes from the lock
    // screen, which the popup created and which received no offers from the test.
    EXPECT_EQ(vipOffers->made, (std::vector<bool>{false})) << "the lock screen's Continue reaches the offer";
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
