#include "ui/popups/framework/PopupTestSupport.h"

#include "dailypuzzle/screens/DailyWordCalendarPopupAction.h"
#include "dailypuzzle/screens/DailyWordPopupAction.h"

#include "placements/PlacementAction.h"
#include "placements/PlacementActionQueue.h"
#include "placements/PlacementTestSupport.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "framework/core/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Presentation {
namespace {

using Popups::PopupID;

// The feature as the placement's listener reads it: on or off, nothing else.
class SwitchedDailyWord final : public IDailyWordFeature {
public:
    // Reads a public field, so a test can switch the feature after it was registered and see that
    // the placement asks again each time it is invoked.
    bool IsInitializedAndEnabled() const override { return enabled; }
    bool IsPaused() const override { return paused; }
    bool IsRewardClaimed() const override { return true; }
    // There is no current puzzle here, and the out value is cleared as well so that no older one
    // stays in it.
    bool TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& item) override {
        item.reset();
        return false;
    }
    bool TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& lock) override {
        lock.reset();
        return false;
    }
    std::shared_ptr<const Corvella::Funnel> SendIconClicked(std::int32_t) override { return nullptr; }
    Event<>& Changed() override { return changed; }

    bool enabled = true;
    bool paused = false;
    Event<> changed;
};

// The calendar as its placement's listener reads it.
class SwitchedCalendar final : public IDailyWordCalendarFeature {
public:
    // The same switch as for the puzzle feature: the calendar's placement is invoked once with it
    // off and later with it on.
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::shared_ptr<const Corvella::Funnel> SendIconClicked(std::int32_t) override { return nullptr; }
    Event<>& Changed() override { return changed; }

    bool enabled = true;
    Event<> changed;
};

// The daily puzzle popup's place in the scene: its in-data and out-data, nothing of its board.
class PuzzlePopupPlace final : public Popups::GenericPopup<DailyWordPopupInData, DailyWordPopupOutData> {};

// The out-data of a played and rewarded puzzle. The reward bundle is what sets it apart from a
// popup that was merely closed.
std::shared_ptr<DailyWordPopupOutData> ClaimedCoins(std::int32_t coins) {
    auto out = std::make_shared<DailyWordPopupOutData>();
    out->IsDailyWordPlayed = true;
    out->Reward = std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins));
    return out;
}

// The close interstitial as the queue runs it: whether the reward popup had been shown by then.
class CloseInterstitialStandIn final : public PlacementAction {
public:
    // Takes a question and not an answer: whether the reward was shown is asked when the action
    // runs, not when it is made.
    CloseInterstitialStandIn(std::function<bool()> rewardShown, std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), rewardShown_(std::move(rewardShown)) {}
    Task<> InvokeAsync(CancellationToken) override {
        ran = true;
        // Asked at this moment because the log keeps its lines. Asked after the test it could no
        // longer tell which came first.
        afterReward = rewardShown_();
        // Finishes at once, so the queue is not held up by this action.
        return Task<>::CompletedTask();
    }
    std::string ToString() const override { return "CloseInterstitialStandIn"; }

    bool ran = false;
    bool afterReward = false;

private:
    std::function<bool()> rewardShown_;
};

// Joins the popup scene with the placement fixture, which provides the placements, the logger
// factory and the log messages.
class DailyWordPopupActionTest : public Popups::Testing::PopupTest,
                                 protected ::Corvella::Tillora::Testing::PlacementFixture {
protected:
    // The base classes are constructed before the members, so the placements and the logger
    // factory exist when the queue is made from them.
    DailyWordPopupActionTest()
        : queue(std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner(),
                                                       loggerFactory->CreateLogger("Placements"))) {}

    // The queue goes first, so a popup that its action shows gets a frame in the same step.
    void Step() {
        queue->Update();
        Frame();
    }
    // The reward popup's action is made inside the code under test, so it is recognised by the
    // line the queue logs when invoking it. This depends on the wording of that line, and once
    // true it stays true for the rest of the test.
    bool RewardShown() const {
        const auto messages = PlacementFixture::Messages();
        return std::any_of(messages.begin(), messages.end(), [](const std::string& line) {
            return line.find("Invoke SkuBundleRewardAction(") != std::string::npos;
        });
    }

    std::shared_ptr<PlacementActionQueue> queue;
};

// One way for the puzzle popup to close and what should follow it. The out-data is given as a
// function because the cases are built before the tests run, and each test then makes its own
// object.
struct CloseCase {
    const char* name;
    // What the popup hands back as it closes.
    std::function<Popups::PopupDataPtr()> outData;
    // The queue lets go of the action while its popup is open.
    bool queueLetsGo;
    bool rewardShown;
    bool interstitialShown;
    friend void PrintTo(const CloseCase& value, std::ostream* out) { *out << value.name; }
};

class DailyWordPopupActionCloseTest : public DailyWordPopupActionTest,
                                      public ::testing::WithParamInterface<CloseCase> {};

// Follows the action's lifetime as well as its effects: the popup must keep the action alive while
// it is open and release it after closing.
TEST_P(DailyWordPopupActionCloseTest, AClaimedRewardThenTheCloseInterstitialFollowThePopupWhoeverHeldTheAction) {
    auto* popup = ScenePopup<PuzzlePopupPlace>(PopupID::dailyword_popup);
    std::shared_ptr<CloseInterstitialStandIn> interstitial;
    auto action = std::make_shared<DailyWordPopupAction>(
        nullptr, nullptr, Corvella::Funnel::CreateDefault(),
        [this, &interstitial](std::shared_ptr<Placement> placement, FunnelPtr funnel) -> UiActionPtr {
            // Kept in a local so that the test can ask later whether it ran. It stays null if the
            // action did not ask for an interstitial at all.
            interstitial = std::make_shared<CloseInterstitialStandIn>([this] { return RewardShown(); },
                                                                      std::move(placement), std::move(funnel));
            return interstitial;
        });
    queue->Add(action, DailyWordPopupAction::Priority);
    Step();
    ASSERT_TRUE(popup->IsShowing());
    // A weak pointer watches the action without keeping it alive. With the test's own reference
    // dropped next, only the queue and the popup can still hold it.
    std::weak_ptr<DailyWordPopupAction> weak = action;
    action.reset();
    if (GetParam().queueLetsGo) {
        // The stopped queue gives up the action, so the popup is the remaining holder. The later
        // updates still run what follows.
        queue->Stop();
        ASSERT_FALSE(weak.expired()) << "the open popup holds its action";
    }
    popup->Hide(true, GetParam().outData(), Popups::PopupCloseCompleted());
    // Past its hiding animation.
    for (int i = 0; i < 10; ++i) {
        // The follow-ups are queued during the closing, so the queue is updated in each round and
        // not just once.
        queue->Update();
        Run(0.1);
    }
    EXPECT_EQ(RewardShown(), GetParam().rewardShown);
    // Asserted as one condition, since an interstitial that was not made and one that was made but
    // did not run count the same.
    ASSERT_EQ(interstitial && interstitial->ran, GetParam().interstitialShown);
    if (interstitial && interstitial->ran) {
        // When there is no reward, both sides are false and the check still holds.
        EXPECT_EQ(interstitial->afterReward, GetParam().rewardShown) << "the reward popup runs before the interstitial";
    }
    EXPECT_TRUE(weak.expired()) << "the closed popup lets go of its action";
}

// The last two cases mark the border: no out-data means that nothing follows, while out-data
// without a reward still brings the interstitial. The first two differ only in whether the queue
// still holds the action, and expect the same result.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DailyWordPopupActionCloseTest,
    ::testing::Values(CloseCase{"ClaimedWin", [] { return ClaimedCoins(50); }, false, true, true},
                      CloseCase{"ClaimedWinAfterTheQueueLetGo", [] { return ClaimedCoins(50); }, true, true, true},
                      CloseCase{"ClosedWithoutOutData", [] { return Popups::PopupDataPtr(); }, false, false, false},
                      CloseCase{"PlayedWithoutReward",
                                [] {
                                    return std::static_pointer_cast<Popups::IPopupData>(
                                        std::make_shared<DailyWordPopupOutData>());
                                },
                                false, false, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Invokes the placement with three kinds of input and looks at the queued action without running
// it.
TEST_F(DailyWordPopupActionTest, ThePlacementQueuesThePuzzleItCarriesOrTheCurrentOneWhileTheFeatureIsOn) {
    auto feature = std::make_shared<SwitchedDailyWord>();
    DailyWordPopupAction::RegisterPlacements(*placements, feature);
    DailyWordDto record;
    record.id = 7;
    record.a = 6;
    record.set = std::vector<std::string>{"en", "APPLE"};
    auto puzzle = std::make_shared<DailyWordItem>(record, std::make_shared<ManualClock>());
    // Each call uses a queue of its own, so one action in it must come from this call. The queue
    // is not updated, so no popup is needed. Null stands for nothing queued, or for an action of
    // another type.
    const auto queued = [&](std::shared_ptr<PlacementArgs> args) -> std::shared_ptr<DailyWordPopupAction> {
        auto into = std::make_shared<PlacementActionQueue>("Into", placements->Owner(),
                                                           loggerFactory->CreateLogger("Placements"));
        (*placements)[IDailyWordFeature::DailyWordPlacement]->Invoke(*into, *args,
                                                                     *loggerFactory->CreateLogger("Placements"));
        const auto actions = into->ToArray();
        return actions.size() == 1 ? std::dynamic_pointer_cast<DailyWordPopupAction>(actions[0]) : nullptr;
    };
    // Null covers both in-data of another type and in-data without a puzzle. The latter is how the
    // action asks for the current one.
    const auto puzzleOf = [](const std::shared_ptr<DailyWordPopupAction>& action) {
        const auto* data = dynamic_cast<const DailyWordPopupInData*>(action->PopupInData().get());
        return data ? data->DailyWordToPlay : nullptr;
    };

    const auto carried = queued(std::make_shared<PlacementArgs>(puzzle, Corvella::Funnel::CreateDefault()));
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(puzzleOf(carried), puzzle);
    EXPECT_EQ(carried->PopupId(), PopupID::dailyword_popup);
    EXPECT_FALSE(carried->RequiresInternet());

    // An object of another type does not stop the placement: the action is queued, but with no
    // puzzle in it.
    const auto other = queued(std::make_shared<PlacementArgs>(std::string("not a puzzle")));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(puzzleOf(other), nullptr) << "any other object opens the current puzzle";

    // Switched off after registration, with a puzzle that was accepted before, so the switch is
    // the only difference.
    feature->enabled = false;
    EXPECT_EQ(queued(std::make_shared<PlacementArgs>(puzzle)), nullptr) << "a feature that is off";
}

// An action that only notes that it ran, in the run order the queue gives.
class RunOrderStandIn final : public PlacementAction {
public:
    // The list is held by reference and has to outlive the action. The optional function runs
    // first and may add to the same list.
    RunOrderStandIn(std::string name, std::vector<std::string>& ran, std::function<void()> before = {})
        : PlacementAction(nullptr, nullptr), name_(std::move(name)), ran_(ran), before_(std::move(before)) {}
    Task<> InvokeAsync(CancellationToken) override {
        // Before its own name, so that anything which had already happened gets its place ahead of
        // this action.
        if (before_) {
            before_();
        }
        ran_.push_back(name_);
        return Task<>::CompletedTask();
    }
    std::string ToString() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>& ran_;
    std::function<void()> before_;
};

// What the popup closes with and the full list of runs expected. calendarOn decides whether the
// calendar's action can be made at all.
struct FollowCase {
    const char* name;
    bool calendarOn;
    bool goToCalendar;
    bool reward;
    bool withOutData;
    std::vector<std::string> runOrder;
    friend void PrintTo(const FollowCase& value, std::ostream* out) { *out << value.name; }
};

class DailyWordPopupActionFollowTest : public DailyWordPopupActionTest,
                                       public ::testing::WithParamInterface<FollowCase> {};

// Compares the whole list of runs, so an action that is missing, out of place or run twice fails
// alike.
TEST_P(DailyWordPopupActionFollowTest, TheRewardTheCloseInterstitialAndTheCalendarRunInThatOrder) {
    const FollowCase& c = GetParam();
    auto* popup = ScenePopup<PuzzlePopupPlace>(PopupID::dailyword_popup);
    std::vector<std::string> ran;
    // The reward popup's action, read from the queue's log, counts as run once it was invoked.
    const auto noteReward = [this, &ran] {
        if (RewardShown() && std::find(ran.begin(), ran.end(), "reward") == ran.end()) {
            ran.push_back("reward");
        }
    };
    auto action = std::make_shared<DailyWordPopupAction>(
        nullptr, nullptr, Corvella::Funnel::CreateDefault(),
        [&ran, noteReward](std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
            return std::make_shared<RunOrderStandIn>("interstitial", ran, noteReward);
        },
        [&ran, &c, noteReward](std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
            // A null action stands for a calendar that is not available. The action under test has
            // to take it as nothing to do.
            return c.calendarOn ? std::make_shared<RunOrderStandIn>("calendar", ran, noteReward) : nullptr;
        });
    queue->Add(action, DailyWordPopupAction::Priority);
    Step();
    ASSERT_TRUE(popup->IsShowing());
    // Stays null for the timer button, and goToCalendar then has nowhere to be set.
    std::shared_ptr<DailyWordPopupOutData> out;
    if (c.withOutData) {
        out = c.reward ? ClaimedCoins(50) : std::make_shared<DailyWordPopupOutData>();
        out->GoToCalendar = c.goToCalendar;
    }
    popup->Hide(true, out, Popups::PopupCloseCompleted());
    for (int i = 0; i < 12; ++i) {
        queue->Update();
        Run(0.1);
        // The reward popup is the manager's: closed as the player does.
        for (auto* shown : manager->ActivePopups()) {
            if (shown != nullptr && shown != popup) {
                shown->Hide(true);
            }
        }
    }
    noteReward();
    EXPECT_EQ(ran, c.runOrder);
}

// The calendar needs both the wish to go there and a calendar that is on. The loss shows that it
// does not need a reward. The timer button case sets goToCalendar, but with no out-data neither it
// nor the interstitial follows.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DailyWordPopupActionFollowTest,
    ::testing::Values(
        FollowCase{"WinWithTheCalendarOn", true, true, true, true, {"reward", "interstitial", "calendar"}},
        FollowCase{"WinWithTheCalendarOff", false, true, true, true, {"reward", "interstitial"}},
        FollowCase{"LossToTheCalendar", true, true, false, true, {"interstitial", "calendar"}},
        FollowCase{"ClosedByItsButton", true, false, false, true, {"interstitial"}},
        FollowCase{"ClosedByTheTimerButton", true, true, false, false, {}}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// Create is the check made before an action exists, so the result to look at is whether there is
// an action at all.
TEST_F(DailyWordPopupActionTest, CreateGivesNoActionForAFeatureOffOrPausedUnlessNoAdsIsActive) {
    struct Case {
        const char* name;
        bool present;
        bool enabled;
        bool paused;
        bool noAds;
        bool made;
    };
    // No-ads lifts the pause and nothing else in this table: the paused feature gives null without
    // it and an action with it. The missing feature is passed as null, so its other flags have no
    // effect.
    for (const Case& c : std::vector<Case>{{"missing", false, true, false, false, false},
                                           {"off", true, false, false, false, false},
                                           {"paused", true, true, true, false, false},
                                           {"paused with no-ads", true, true, true, true, true},
                                           {"on", true, true, false, false, true}}) {
        auto feature = std::make_shared<SwitchedDailyWord>();
        feature->enabled = c.enabled;
        feature->paused = c.paused;
        const auto action = DailyWordPopupAction::Create(c.present ? feature : nullptr, c.noAds, nullptr,
                                                         Corvella::Funnel::CreateDefault());
        EXPECT_EQ(action != nullptr, c.made) << c.name;
        if (action) {
            const auto* data = dynamic_cast<const DailyWordPopupInData*>(action->PopupInData().get());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->DailyWordToPlay, nullptr) << "the current puzzle";
        }
    }
}

// The calendar popup's place in the scene: its in-data and out-data only.
class CalendarPopupPlace final
    : public Popups::GenericPopup<DailyWordCalendarPopupInData, DailyWordCalendarPopupOutData> {};

// Invokes the calendar's placement three times: switched off, closed with nothing chosen, and
// closed with a puzzle.
TEST_F(DailyWordPopupActionTest, TheCalendarsPlacementQueuesItAndAChosenPuzzleOpensNext) {
    auto calendar = std::make_shared<SwitchedCalendar>();
    DailyWordDto record;
    record.id = 9;
    record.a = 6;
    record.set = std::vector<std::string>{"en", "APPLE"};
    auto puzzle = std::make_shared<DailyWordItem>(record, std::make_shared<ManualClock>());
    std::vector<std::shared_ptr<DailyWordItem>> played;
    std::vector<std::string> ran;
    DailyWordCalendarPopupAction::RegisterPlacements(
        *placements, calendar,
        [&played, &ran](std::shared_ptr<DailyWordItem> chosen, std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
            // Keeps the puzzle handed over, so the test can check that it is the very object the
            // popup returned.
            played.push_back(chosen);
            return std::make_shared<RunOrderStandIn>("puzzle", ran);
        });
    calendar->enabled = false;
    (*placements)[IDailyWordFeature::DailyWordCalendarPlacement]->Invoke(
        *queue, *std::make_shared<PlacementArgs>(Corvella::Funnel::CreateDefault()), *loggerFactory->CreateLogger("P"));
    // Nothing has been stepped yet, so an action queued by mistake would still be in the queue.
    EXPECT_TRUE(queue->ToArray().empty()) << "a calendar that is off";
    calendar->enabled = true;

    auto* popup = ScenePopup<CalendarPopupPlace>(PopupID::dailyword_calendar);
    // Both rounds use the same popup and the same queue, so the second also shows that the first
    // left nothing behind that blocks a new showing.
    for (const bool chose : {false, true}) {
        (*placements)[IDailyWordFeature::DailyWordCalendarPlacement]->Invoke(
            *queue, *std::make_shared<PlacementArgs>(Corvella::Funnel::CreateDefault()),
            *loggerFactory->CreateLogger("P"));
        Step();
        ASSERT_TRUE(popup->IsShowing());
        // There is out-data in both rounds, so the puzzle in it is what decides and not the
        // presence of the data.
        auto out = std::make_shared<DailyWordCalendarPopupOutData>();
        if (chose) {
            out->DailyWordToPlay = puzzle;
        }
        popup->Hide(true, out, Popups::PopupCloseCompleted());
        // Steps both the queue and the time: the popup has to finish hiding and the queue has to
        // take the next action.
        for (int i = 0; i < 8; ++i) {
            Step();
            Run(0.1);
        }
        // The list is not cleared between the rounds: it holds 0 entries after the first and 1
        // after the second.
        EXPECT_EQ(ran.size(), chose ? 1U : 0U) << (chose ? "a chosen puzzle" : "nothing chosen");
    }
    // Counts calls of the factory and not runs, so the round with nothing chosen must not even
    // have asked for a puzzle's action.
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played.front(), puzzle);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
