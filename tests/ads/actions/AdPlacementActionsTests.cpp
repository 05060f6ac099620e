// The ad placement actions over an ads feature on fakes (AdsFeatureWorld): what the close, pause, task and level
// triggers queue, what the interstitial and the rewarded-video actions grant and schedule, the coins counter
// around the app-open reward, and the store-closing count.

#include "AdsFeatureWorld.h"

#include "ads/AdsCoinsCounter.h"
#include "ads/actions/AdsAction.h"
#include "ads/actions/AdsInterstitialAction.h"
#include "ads/actions/AdsOffersAction.h"
#include "ads/actions/AdsRewardedVideoAction.h"
#include "placements/PlacementActionQueue.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"

#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// Writes each call as a word into one list, so that a test can compare the order of pausing and
// resuming, and tell an animated resume from a plain one.
class JournalCoinsCounter final : public IAdsCoinsCounter {
public:
    void Pause() override { steps.push_back("pause"); }
    void Resume(bool animate) override { steps.push_back(animate ? "resume animated" : "resume"); }
    std::vector<std::string> steps;
};

// A queued action as the tests read it: its class, its placement type or window, and its flags.
std::string Describe(const UiActionPtr& action) {
    if (const auto inter = std::dynamic_pointer_cast<AdsInterstitialAction>(action)) {
        std::string text = "interstitial " + inter->PlacementType();
        if (inter->IgnoreCooldown()) {
            text += " ignoring cooldown";
        }
        // Only the amount of the first item is told, which is enough for the bundles of a single
        // sku used here.
        if (!inter->Reward().IsEmpty()) {
            text += " paying " + std::to_string(inter->Reward().First().Amount);
        }
        return text;
    }
    if (const auto video = std::dynamic_pointer_cast<AdsRewardedVideoAction>(action)) {
        // An action made without a window has an empty placement and reads as "video " with the
        // trailing space; several expectations rely on that exact text.
        return "video " + video->AdPlacement();
    }
    if (std::dynamic_pointer_cast<Presentation::SkuBundleRewardAction>(action)) {
        return "reward popup";
    }
    if (std::dynamic_pointer_cast<NonBlockingRewardAction>(action)) {
        return "non-blocking reward";
    }
    return "other";
}

// A test adds windows to the configuration, starts the feature with or without its listeners, then
// either raises a placement or runs an action, and compares the descriptions of what landed in the
// queue. The queue is never run, so a queued action stays visible. The counter, the delayed call
// and the store-closing count are static, and therefore set up and put back for every test.
class AdPlacementActionsTest : public ::testing::Test, public Testing::AdsFeatureWorld {
protected:
    AdPlacementActionsTest() {
        houseVideos = std::make_shared<Testing::AdsHouseVideos>();
        records->config->videos.emplace();
        // No network ad: the house videos play.
        rewarded->canPresent = false;
        interstitial->canPresent = false;
        AdsCoinsCounter::Set(counter);
        // Keeps the callback instead of waiting, so a test can check the state before the delay is
        // over and then fire the callback itself.
        AdsInterstitialAction::SetDelayedCall([this](float seconds, std::function<void()> callback) {
            delays.push_back(seconds);
            delayed.push_back(std::move(callback));
        });
        AdsOffersAction::ResetStoreClosedCount();
    }
    ~AdPlacementActionsTest() override {
        AdsCoinsCounter::Set(nullptr);
        // The installed function captures this fixture, so it must not outlive it. The counter
        // above is taken out for the same reason: the next test has its own.
        AdsInterstitialAction::SetDelayedCall(nullptr);
        AdsOffersAction::ResetStoreClosedCount();
    }

    void Window(AdsTriggerTypes type, AdvertisementTypes format, std::int32_t frequency = 1) {
        AdsDto record;
        record.tp = type;
        record.at = format;
        record.fr = frequency;
        record.s = 0;
        // The list is optional and some tests reset it between rows, so it is made again on first
        // use; further calls add to it.
        if (!records->config->ads) {
            records->config->ads.emplace();
        }
        records->config->ads->push_back(record);
    }

    // The feature started with every registration.
    std::shared_ptr<AdsFeature> Registered() {
        auto feature = Start();
        AdsAction::RegisterPlacements(*placements, feature);
        AdsInterstitialAction::RegisterPlacements(*placements, feature);
        AdsOffersAction::RegisterPlacements(*placements, feature);
        return feature;
    }

    // Raises the placement into `actions` (not run) and answers what it queued, in queue order.
    std::vector<std::string> Raise(const std::string& id) {
        PlacementArgs args(Funnel::CreateDefault());
        std::shared_ptr<Placement> placement;
        // A placement that nothing has registered is not raised at all, and the answer is then
        // just what the queue already held. An empty answer can therefore mean no listener as well
        // as a listener that declined.
        if (placements->TryGetPlacement(id, placement)) {
            args.SetPlacement(placement);
            placement->Invoke(*actions, args, *loggerFactory->CreateLogger("test"));
        }
        return Queued();
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> queued;
        for (const auto& action : actions->ToArray()) {
            queued.push_back(Describe(action));
        }
        return queued;
    }

    // Runs the action in `actions` and answers what it scheduled next.
    template <typename TAction> std::vector<std::string> RunAction(const std::shared_ptr<TAction>& action) {
        // The action puts its follow-up into the queue it is given, so the queue has to be set
        // before the run. What is returned afterwards includes anything that was queued earlier.
        action->SetActionQueue(actions);
        Task<> run = action->InvokeAsync({});
        RunUntilComplete(run, queue);
        run.Result();
        return Queued();
    }

    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    static SkuBundle CoinBundle(std::int64_t coins) {
        SkuBundle bundle;
        SkusExtensions::Add(bundle, SkuId::Coins, coins);
        return bundle;
    }

    // The UI queue the listeners queue into and the actions schedule into (never run).
    std::shared_ptr<PlacementActionQueue> actions =
        std::make_shared<PlacementActionQueue>("TestQueue", AdsFeatureWorld::placements->Owner());
    std::shared_ptr<JournalCoinsCounter> counter = std::make_shared<JournalCoinsCounter>();
    // The two lists are filled together: the seconds at one index belong to the callback at the
    // same index.
    std::vector<float> delays;
    std::vector<std::function<void()>> delayed;
};

TEST_F(AdPlacementActionsTest, AClosingPopupQueuesItsWindowsAdOnlyWhileNoAdActionWaits) {
    struct Case {
        const char* name;
        const char* placement;
        AdsTriggerTypes window;
        AdvertisementTypes format;
        // Whether an interstitial is put into the queue before the placement is raised.
        bool adWaiting;
        std::vector<std::string> queued;
    };
    // The rows differ in three ways. Popup closings accept a video window, but quitting a level
    // does not. The level placements ignore the cooldown and the popup ones do not. A waiting ad
    // holds back all of them except the resume, which queues a second interstitial behind the
    // first.
    const std::vector<Case> cases{
        {"store closed, interstitial window",
         "StoreClosed",
         AdsTriggerTypes::StoreClose,
         AdvertisementTypes::Interstitial,
         false,
         {"interstitial StoreClose"}},
        {"hourly bonus, video window",
         "HourlyBonus",
         AdsTriggerTypes::HourlyBonus,
         AdvertisementTypes::RewardVideoAds,
         false,
         {"video HourlyBonus"}},
        {"piggy bank closed, interstitial window",
         "PiggyBankClosed",
         AdsTriggerTypes::PiggyBankClose,
         AdvertisementTypes::Interstitial,
         false,
         {"interstitial PiggyBankClose"}},
        {"an interstitial already waits",
         "StoreClosed",
         AdsTriggerTypes::StoreClose,
         AdvertisementTypes::Interstitial,
         true,
         {"interstitial LevelCompleted"}},
        {"a window of another popup",
         "PersonalOfferClosed",
         AdsTriggerTypes::StoreClose,
         AdvertisementTypes::Interstitial,
         false,
         {}},
        {"level quit, interstitial window: past the cooldown",
         "LevelQuit",
         AdsTriggerTypes::QuitLevel,
         AdvertisementTypes::Interstitial,
         false,
         {"interstitial LevelQuit ignoring cooldown"}},
        {"level retry, interstitial window",
         "LevelRetry",
         AdsTriggerTypes::RetryLevel,
         AdvertisementTypes::Interstitial,
         false,
         {"interstitial LevelRetry ignoring cooldown"}},
        {"level quit, video window",
         "LevelQuit",
         AdsTriggerTypes::QuitLevel,
         AdvertisementTypes::RewardVideoAds,
         false,
         {}},
        {"level quit while an interstitial waits",
         "LevelQuit",
         AdsTriggerTypes::QuitLevel,
         AdvertisementTypes::Interstitial,
         true,
         {"interstitial LevelCompleted"}},
        {"resumed while an interstitial waits: queued all the same",
         "GameUnpaused",
         AdsTriggerTypes::GameUnpaused,
         AdvertisementTypes::Interstitial,
         true,
         {"interstitial LevelCompleted", "interstitial GameUnpaused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records->config->ads.reset();
        Window(c.window, c.format);
        // A new collection for each row, because the listeners of the row before would still be
        // registered in the old one. The queue follows it, since it is made with the collection's
        // owner.
        placements = std::make_shared<PlacementCollection>();
        actions = std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner());
        auto feature = Registered();
        if (c.adWaiting) {
            // The waiting ad carries a placement that no row raises, so the expected text shows
            // which of the two actions is in the queue.
            actions->Add(std::make_shared<AdsInterstitialAction>(feature, "LevelCompleted", nullptr, nullptr, false),
                         0);
        }
        EXPECT_EQ(Raise(c.placement), c.queued);
    }
}

TEST_F(AdPlacementActionsTest, AWaitingVideoHoldsBackAClosingPopupsAd) {
    Window(AdsTriggerTypes::StoreClose, AdvertisementTypes::Interstitial);
    auto feature = Registered();
    // The action is built without a window, and the check goes by the kind of action: a video
    // holds back an interstitial too.
    actions->Add(std::make_shared<AdsRewardedVideoAction>(feature, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Raise("StoreClosed"), (std::vector<std::string>{"video "}));
}

TEST_F(AdPlacementActionsTest, WithoutTheFeatureNothingListens) {
    AdsAction::RegisterPlacements(*placements, nullptr);
    AdsInterstitialAction::RegisterPlacements(*placements, nullptr);
    AdsOffersAction::RegisterPlacements(*placements, nullptr);
    // With a null feature the three calls are accepted and add no placement, so raising one later
    // finds nothing.
    EXPECT_EQ(placements->begin(), placements->end());
}

TEST_F(AdPlacementActionsTest, TheResumeAdPaysTheConfiguredCoinsAndIgnoresAnAdsOwnResume) {
    Window(AdsTriggerTypes::GameUnpaused, AdvertisementTypes::Interstitial);
    struct Case {
        const char* name;
        const char* coins; // "app_open_reward_coins"; null: unset
        std::optional<std::chrono::milliseconds> sinceLastAd;
        std::vector<std::string> queued;
    };
    // The last three rows show the limit: at 0 and 999 milliseconds after an ad's end the resume
    // is taken as the ad's own and queues nothing, and at exactly 1000 it counts as the player's.
    // Zero coins give the same action as no setting, without a reward.
    const std::vector<Case> cases{
        {"no ad yet, no coins set", nullptr, std::nullopt, {"interstitial GameUnpaused"}},
        {"coins 0", "0", std::nullopt, {"interstitial GameUnpaused"}},
        {"coins 25", "25", std::nullopt, {"interstitial GameUnpaused paying 25"}},
        {"the resume as an ad ends", "25", 0ms, {}},
        {"within a second of an ad's end", "25", 999ms, {}},
        {"a second after an ad's end", "25", 1000ms, {"interstitial GameUnpaused paying 25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is shared by the rows, so the setting has to be removed for a row that
        // wants it unset.
        gameConfig->values.erase("app_open_reward_coins");
        if (c.coins != nullptr) {
            gameConfig->values["app_open_reward_coins"] = c.coins;
        }
        placements = std::make_shared<PlacementCollection>();
        actions = std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner());
        auto feature = Registered();
        if (c.sinceLastAd) {
            Task<> shown = feature->ShowInterstitialAsync("LevelCompleted", nullptr, true);
            RunUntilComplete(shown, queue);
            // The clock moves only after the ad has run to its end, so the row's time is measured
            // from the end and not from the start.
            clock->Advance(*c.sinceLastAd);
        }
        EXPECT_EQ(Raise("GameUnpaused"), c.queued);
    }
}

TEST_F(AdPlacementActionsTest, TheResumeOfAnAdStillShowingQueuesNothing) {
    Window(AdsTriggerTypes::GameUnpaused, AdvertisementTypes::Interstitial);
    // Keeps the video open until the test sets its result.
    houseVideos->pending.emplace();
    auto feature = Registered();
    Task<bool> video = feature->ShowRewardedVideoAsync("Moves");
    ASSERT_FALSE(video.IsCompleted());
    // Half a minute is far beyond the one second allowed after an ad, so the resume can be turned
    // down only because the ad is still showing.
    clock->Advance(30s);
    EXPECT_TRUE(Raise("GameUnpaused").empty());
    houseVideos->pending->SetResult(true);
    RunUntilComplete(video, queue);
    // The clock has not been moved since the video closed, so this resume falls within the second
    // after its end.
    EXPECT_TRUE(Raise("GameUnpaused").empty());
}

TEST_F(AdPlacementActionsTest, ACompletedTaskQueuesItsWindowOrAnInterstitialWorthMoreThanTheThreshold) {
    struct Case {
        const char* name;
        bool window;
        double ecpm;
        std::vector<std::string> queued;
    };
    // With a window the ad's worth does not matter: 1.0 is enough. Without one it has to be above
    // 3.0, so 3.0 itself queues nothing and 3.01 does.
    const std::vector<Case> cases{
        {"a window", true, 1.0, {"interstitial TaskCompleted"}},
        {"no window, at the threshold", false, 3.0, {}},
        {"no window, above the threshold", false, 3.01, {"interstitial TaskCompleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records->config->ads.reset();
        if (c.window) {
            Window(AdsTriggerTypes::TaskCompleted, AdvertisementTypes::Interstitial);
        }
        gameConfig->values["task_completed_ecpm_segmented"] = "{0,3.0}";
        // Every task may be followed by an interstitial.
        gameConfig->values["interstitial_ads_show_X_period_segments_tasks"] = "0";
        gameConfig->values["interstitial_ads_show_X_period_tasks"] = "1";
        // No house ad is available and the network interstitial is switched back on, so the worth
        // that is compared comes from the ad loaded with the row's value.
        houseVideos->has = false;
        interstitial->canPresent = true;
        interstitial->Load(c.ecpm);
        placements = std::make_shared<PlacementCollection>();
        actions = std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner());
        auto feature = Registered();
        EXPECT_EQ(Raise("TaskCompleted"), c.queued);
        // The task is counted in the row that queues nothing as well, so the counter does not
        // depend on an ad.
        EXPECT_EQ(feature->TaskCounter(), 1);
    }
}

// The game ends while a popup runs ahead of queued interstitials (the task's, one a feature queued after its
// popup): the collection's queue holds them, the feature holds the collection, and once the game lets go of the
// feature and the collection both go; an interstitial whose feature has gone ends at once, showing nothing.
TEST_F(AdPlacementActionsTest, InterstitialsWaitingInTheFeaturesQueueLetTheFeatureGoWhenTheGameEnds) {
    Window(AdsTriggerTypes::TaskCompleted, AdvertisementTypes::Interstitial);
    // An interstitial that did start would stay open on this pending one, so the completed run
    // below shows that none was started.
    houseVideos->pendingInterstitial.emplace();
    // The only hold on its feature.
    auto detached = std::make_shared<AdsInterstitialAction>(Start(), "LevelQuit", nullptr, nullptr, false);
    // The feature returned by Start was a temporary, and the action does not keep it alive, so it
    // is gone before this call.
    EXPECT_TRUE(detached->InvokeAsync({}).IsCompleted());
    EXPECT_TRUE(houseVideos->played.empty());

    auto feature = Registered();
    // This local pointer keeps the queue and its actions alive to the end of the test. The feature
    // can go only if the queued actions do not own it.
    const std::shared_ptr<PlacementActionQueue> waiting = placements->DefaultQueue();
    std::shared_ptr<Placement> task;
    ASSERT_TRUE(placements->TryGetPlacement("TaskCompleted", task));
    PlacementArgs args(Funnel::CreateDefault());
    args.SetPlacement(task);
    // Invoked directly instead of through the fixture's helper, which would queue into a different
    // queue than the collection's own.
    task->Invoke(*waiting, args, *loggerFactory->CreateLogger("test"));
    waiting->Add(std::make_shared<AdsInterstitialAction>(feature, "LevelQuit", nullptr, nullptr, false), 0);
    // Both interstitials must really be waiting; with an empty queue the checks below would prove
    // nothing.
    ASSERT_EQ(waiting->Count(), 2);

    const std::weak_ptr<AdsFeature> weakFeature = feature;
    const std::weak_ptr<PlacementCollection> weakPlacements = placements;
    // The collection's listeners, the feature and the queued actions refer to one another, so a
    // single owning pointer too many would form a cycle and leave one of the weak pointers alive.
    feature.reset();
    placements.reset();
    EXPECT_TRUE(weakFeature.expired()) << "the queued interstitials keep the ads feature";
    EXPECT_TRUE(weakPlacements.expired()) << "the queued interstitials keep the feature's placements";
}

TEST_F(AdPlacementActionsTest, ACompletedLevelIsCountedAndQueuesNothing) {
    Window(AdsTriggerTypes::LevelCompleted, AdvertisementTypes::Interstitial);
    auto feature = Registered();
    // A window for this trigger is configured, so the queue is not empty for want of one: the
    // listener only counts.
    EXPECT_TRUE(Raise("LevelCompleted").empty());
    EXPECT_TRUE(Raise("LevelCompleted").empty());
    EXPECT_EQ(feature->LevelCounter(), 2);
}

TEST_F(AdPlacementActionsTest, StoreClosingsAreCountedOnlyWithAValidOfferFrequency) {
    auto feature = Registered();
    // No frequency is configured yet, and both closings count, so the default is a valid one.
    Raise("StoreClosed");
    Raise("StoreClosed");
    EXPECT_EQ(AdsOffersAction::StoreClosedCount(), 2);
    // Zero is refused as a frequency: the third closing leaves the count at 2 and writes the error
    // to the console.
    gameConfig->values["ads_offers_frequency"] = "0";
    Raise("StoreClosed");
    EXPECT_EQ(AdsOffersAction::StoreClosedCount(), 2);
    EXPECT_EQ(console->lines.back(), AdsOffersAction::InvalidFrequencyError);
}

TEST_F(AdPlacementActionsTest, TheAppOpenRewardIsAddedUnderAPausedCounterThatResumesTwoSecondsLater) {
    // Holds the ad open, so the state before and after its end can be checked separately.
    houseVideos->pendingInterstitial.emplace();
    auto feature = Start();
    std::vector<SkuId> refreshed;
    struct Listener {
        // The default messenger outlives the test while the handler captures a local list, so it
        // has to be unregistered on every way out, a failed assertion included. The list is
        // declared before the listener and is destroyed after it.
        ~Listener() { Messenger::Default()->UnregisterAll(this); }
    } listener;
    MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, Listener>(
        *Messenger::Default(), listener, [&](Listener&, TriggerSkuCounterUpdateMessage& message) {
            EXPECT_EQ(message.Sender(), AdsInterstitialAction::Sender);
            refreshed.push_back(message.Sku());
        });
    std::int32_t saves = 0;
    // Runs at the moment of saving, which makes the order checkable: the coins have to be in the
    // inventory by then, or the save would miss them.
    saveNow = [&] {
        ++saves;
        EXPECT_EQ(Coins(), 25) << "saved before the coins were added";
    };
    auto action = std::make_shared<AdsInterstitialAction>(feature, nullptr, nullptr, nullptr, CoinBundle(25), false);
    action->SetActionQueue(actions);
    Task<> run = action->InvokeAsync({});
    ASSERT_FALSE(run.IsCompleted());
    // The counter is paused only once the ad has ended, just before the coins are added.
    EXPECT_TRUE(counter->steps.empty()) << "paused before the ad ended";
    houseVideos->pendingInterstitial->SetResult();
    RunUntilComplete(run, queue);

    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(counter->steps, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"non-blocking reward"}));
    // Stops the test here if nothing was scheduled, since the first callback is taken from the
    // list below.
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_EQ(delays, (std::vector<float>{2.0f}));
    // The inventory already holds the 25 coins, but the message that refreshes the shown count
    // waits for the same callback as the resume.
    EXPECT_TRUE(refreshed.empty());
    delayed.front()();
    EXPECT_EQ(counter->steps, (std::vector<std::string>{"pause", "resume animated"}));
    EXPECT_EQ(refreshed, (std::vector<SkuId>{SkuId::Coins}));
}

TEST_F(AdPlacementActionsTest, AnInterstitialRefusedByItsCheckEndsAtOnceWithoutCoins) {
    Window(AdsTriggerTypes::GameUnpaused, AdvertisementTypes::Interstitial);
    // The window exists, but there is no house ad and no network ad to fill it, so the action's
    // check fails before anything is shown.
    houseVideos->has = false;
    auto feature = Start();
    AdsData* window = nullptr;
    ASSERT_TRUE(feature->TryGetAdsData("GameUnpaused", window));
    auto action = std::make_shared<AdsInterstitialAction>(feature, window, nullptr, nullptr, CoinBundle(25), false);
    EXPECT_EQ(action->PlacementType(), "GameUnpaused");
    EXPECT_TRUE(RunAction(action).empty());
    EXPECT_EQ(Coins(), 0);
    // The pause belongs to the granting of the reward, so a refused ad must not leave the counter
    // paused.
    EXPECT_TRUE(counter->steps.empty());
    EXPECT_EQ(feature->NumberOfInterstitialsShown(), 0);
}

TEST_F(AdPlacementActionsTest, ABundleTheInventoryRefusesShowsNothingAndResumesTheCounterAtOnce) {
    houseVideos->pendingInterstitial.emplace();
    auto feature = Start();
    // An amount no inventory takes.
    SkuBundle refused;
    refused.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), SkuItem::UndefinedAmount));
    // An empty bundle would mean that there is no reward at all, and the refusal would never be
    // reached.
    ASSERT_FALSE(refused.IsEmpty());
    auto action = std::make_shared<AdsInterstitialAction>(feature, nullptr, nullptr, nullptr, refused, false);
    action->SetActionQueue(actions);
    Task<> run = action->InvokeAsync({});
    houseVideos->pendingInterstitial->SetResult();
    RunUntilComplete(run, queue);
    EXPECT_TRUE(actions->ToArray().empty());
    // The pause comes before the attempt to add, so the refusal has to undo it. It does so at once
    // and without animation, as there are no new coins to show and no delayed call that would
    // resume it later.
    EXPECT_EQ(counter->steps, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(delayed.empty());
}

TEST_F(AdPlacementActionsTest, AnInterstitialsRewardActionComesNextInsteadOfTheBundle) {
    houseVideos->pendingInterstitial.emplace();
    auto feature = Start();
    auto action = std::make_shared<AdsInterstitialAction>(feature, nullptr, nullptr, nullptr, CoinBundle(25), false);
    // The reward action is given as a function. It takes the place of the bundle passed above: its
    // action is queued, the 25 coins are not added and the counter is never touched.
    action->SetRewardAction(
        [&] { return std::make_shared<AdsRewardedVideoAction>(feature, nullptr, nullptr, nullptr); });
    action->SetActionQueue(actions);
    Task<> run = action->InvokeAsync({});
    houseVideos->pendingInterstitial->SetResult();
    RunUntilComplete(run, queue);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"video "}));
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(counter->steps.empty());
}

TEST_F(AdPlacementActionsTest, ARewardedActionGrantsOnlyAWatchedVideoAndRunsItsSkipOtherwise) {
    struct Case {
        const char* name;
        bool has;
        bool watched;
        bool withSkip;
        std::int64_t coins;
        std::vector<std::string> next;
        // What the closed step was told; it would stay empty if the step never ran.
        std::optional<bool> closed;
    };
    // A refused video ends like one closed early: the skip action follows, nothing is granted and
    // the closed step is told false. The value of watched in that row has no effect, since no
    // video plays.
    const std::vector<Case> cases{
        {"watched", true, true, true, 40, {"reward popup"}, true},
        {"closed early, with a skip action", true, false, true, 0, {"video skipped"}, false},
        {"closed early, without a skip action: nothing follows", true, false, false, 0, {}, false},
        {"refused", false, true, true, 0, {"video skipped"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        houseVideos->has = c.has;
        houseVideos->watched = c.watched;
        // The rows share one player, so the feature's saved state is cleared; otherwise a new
        // feature could take up the counts of the row before.
        player->Features().SetValue(AdsFeature::FeatureTag, std::nullopt);
        // Takes away the coins the previous row granted: 40 after the watched row and 0 in the
        // others.
        player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), Coins()), {});
        actions = std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner());
        auto feature = Start();
        // A bundle's action has no skip action: the skip rows use the reward-action form.
        std::shared_ptr<AdsRewardedVideoAction> action;
        if (c.withSkip) {
            action = std::make_shared<AdsRewardedVideoAction>(
                player, feature, "Moves", "test", nullptr, nullptr,
                [&] {
                    // The function grants the coins itself and then makes the popup that shows
                    // them. A balance of 0 in the other rows therefore also proves that it was not
                    // called.
                    player->Inventory().Add(CoinBundle(40), {});
                    return std::make_shared<Presentation::SkuBundleRewardAction>(CoinBundle(40), nullptr, nullptr, "",
                                                                                 "", false, 0.0f, 0.0f);
                },
                [&] { return std::make_shared<AdsRewardedVideoAction>(feature, nullptr, nullptr, nullptr); }, false);
        } else {
            action = std::make_shared<AdsRewardedVideoAction>(player, feature, "Moves", "test", nullptr, nullptr,
                                                              CoinBundle(40), false);
        }
        std::optional<bool> closed;
        action->SetClosedStep([&](bool watched) { closed = watched; });
        std::vector<std::string> next = RunAction(action);
        for (auto& line : next) {
            // The skip action has no window, so its description ends after the space. It is
            // renamed here to make the expected lines readable.
            if (line == "video ") {
                line = "video skipped";
            }
        }
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(closed, c.closed);
    }
}

TEST_F(AdPlacementActionsTest, ARewardedBundleIsInTheSaveWithThePaidCountBeforeTheVideoIsAnnounced) {
    auto feature = Start();
    // Recording starts before the action runs, so the size noted at each save tells whether the
    // placement had already been raised.
    Record("RewardedAdsCompleted");
    std::vector<std::string> atSave;
    saveNow = [&] {
        // The state is read back from what is being saved and not from the live feature, so the
        // count is checked as a restarted game would find it.
        const auto state = Json::FieldBased::FromJson<AdsFeatureState>(SavedState());
        atSave.push_back("coins " + std::to_string(Coins()) + ", rvc " + std::to_string(state.rvc) + ", raised " +
                         std::to_string(raised.size()));
    };
    auto action = std::make_shared<AdsRewardedVideoAction>(player, feature, "Moves", "test", nullptr, nullptr,
                                                           CoinBundle(100), false);
    EXPECT_EQ(RunAction(action), (std::vector<std::string>{"reward popup"}));
    // A single save holds both the coins and the count. With two saves, a game ended between them
    // could keep one without the other.
    EXPECT_EQ(atSave, (std::vector<std::string>{"coins 100, rvc 1, raised 0"}));
    // The placement comes after that save, so a listener already finds the reward stored.
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardedAdsCompleted 1"}));
}

TEST_F(AdPlacementActionsTest, AWindowsVideoUsesItsRewardedPlacementAndGrantsNothing) {
    Window(AdsTriggerTypes::StoreClose, AdvertisementTypes::RewardVideoAds);
    auto feature = Start();
    AdsData* window = nullptr;
    ASSERT_TRUE(feature->TryGetAdsData("StoreClose", window));
    auto action = std::make_shared<AdsRewardedVideoAction>(feature, window, nullptr, nullptr);
    EXPECT_EQ(action->AdPlacement(), "StoreClose");
    // This form is given neither a bundle nor a reward function, so no popup follows, yet the
    // video still counts as completed.
    EXPECT_TRUE(RunAction(action).empty());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(feature->RewardedVideosCompleted(), 1);
}

} // namespace
} // namespace Corvella::Tillora
