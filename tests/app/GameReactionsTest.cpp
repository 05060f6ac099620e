// The game's reactions on the root: the store's start over the game's purchasing service (a refused start is
// error event 9, whether the billing service answered before the reaction existed or after), the sign-in
// reaction over the root's sign-in service or its stand-in, and the pausing of the composed live features by the
// lobby's pass and by the composition's initialization hooks.

#include "app/features/FeatureCompositionTestSupport.h"
#include "app/root/AMEventLines.h"

#include "app/GameApplicationInfo.h"
#include "app/GameReactions.h"
#include "app/GameServices.h"
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "account/LocalNotifications.h"
#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/cloud/ISignInApi.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include "store/engine/PurchaseTestSupport.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

// Runs the reactions against a root made anew for each test and checks what they leave behind:
// recorded event lines, reminder calls or the paused flags of features. The store and sign-in
// tests connect a reaction first and then drive its source by hand, so silence before an answer or
// after the root's disposal can be checked too. The pausing tests compose the features, write
// pause segments into their data, and then send the lobby message or call a hook. Pausing needs a
// player who is both offline and in a listed segment.
class GameRootReactionsTest : public AMTest {
protected:
    // The members below are initialized before this body runs, so the event lines and the purchase
    // world exist before the root does.
    GameRootReactionsTest() { CreateRoot(); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        // Searching backwards from position 0 can match only at the start of a line, so this is a
        // prefix test. The trailing space keeps out events whose names merely begin with the same
        // letters. Lines stay in the order they were sent.
        std::copy_if(events->sent.begin(), events->sent.end(), std::back_inserter(errors),
                     [](const std::string& line) { return line.rfind("app_errors ", 0) == 0; });
        return errors;
    }

    // Only the event manager is filled in; the other sources keep their defaults.
    AMSignInSources Sources() const {
        AMSignInSources sources;
        sources.EventManager = events;
        return sources;
    }

    // The purchase manager as the composition makes it, over the store.
    std::shared_ptr<Store::EnginePurchaseManager> Purchasing(std::shared_ptr<Billing::IStoreService> store) {
        // The store is moved from the parameter, which is a copy of the caller's pointer, so the
        // test still holds the same store and can make it answer later.
        return Tillora::InfrastructurePublicApi::CreatePurchasingApi(
            world.players.player, world.segments, world.pages, world.players.appInfo, world.analytics, root->Logger(),
            Store::EnginePurchaseManagerServices{.Store = std::move(store),
                                                 .Preferences = world.preferences,
                                                 .Clock = world.clock,
                                                 .Network = nullptr,
                                                 .SaveWriter = nullptr});
    }

    // Shared with the reactions under test: they send into the same object that Errors() reads.
    std::shared_ptr<EventLines> events = std::make_shared<EventLines>();
    Store::Testing::PurchaseWorld world;
};

// Writes scheduled and cancelled reminders into one journal, so a test can compare their order as
// well as their text.
class NotedReminders final : public Tillora::ILocalNotifications {
public:
    bool IsInitialized() const override { return true; }
    Event<>& Initialized() override { return initialized_; }
    void ScheduleNotification(const Tillora::NotificationData& data, bool) override {
        journal.push_back(data.Id + ": " + data.Text);
    }
    void CancelNotification(const std::string& id) override { journal.push_back("cancel " + id); }
    // This and the daily scheduling leave no trace in the journal, so a test cannot see them
    // through it.
    void CancelAllNotifications() override {}
    void ScheduleDailyNotifications() override {}
    std::vector<std::string> journal;

private:
    Event<> initialized_;
};

// The word the level flow leaves for the word tip is the root's: its "wordpuzzle" reminder follows it, and the
// exit reminder reads the same word.
TEST_F(GameRootReactionsTest, TheLevelFlowsWordTipIsTheRootsOwnWord) {
    auto reminders = std::make_shared<NotedReminders>();
    AM::ReactionParts parts;
    // Must be set before InitReactions, which takes the parts by move.
    parts.Messages.Notifications = reminders;
    root->InitReactions(std::move(parts));
    // The empty deleter makes this a pointer that does not own the root: destroying the
    // application leaves the root alone, and the root has to outlive it.
    GameApplicationInfo application(std::shared_ptr<IAppInfo>(root, [](IAppInfo*) {}), nullptr, nullptr);

    application.SetWordGameWord("PEAR");
    ASSERT_TRUE(root->MessageReactions()->WordGameWord().has_value());
    EXPECT_EQ(*root->MessageReactions()->WordGameWord(), "PEAR");
    // Clearing the word cancels the reminder. The exact match below also proves that setting
    // "PEAR" scheduled it just once.
    application.SetWordGameWord(std::nullopt);
    EXPECT_THAT(reminders->journal,
                ElementsAre("wordpuzzle: The Compass says \"PEAR\" is an answer!", "cancel wordpuzzle"));
}

TEST_F(GameRootReactionsTest, ALaterAnswerComesThroughTheServicesEventAndOnlyARefusalIsAnError) {
    // In the refused row the event's message is the name of the failure reason, not the "billing
    // unavailable" text passed along with it.
    const struct {
        const char* name;
        bool refused;
        std::vector<std::string> errors;
    } cases[] = {
        {"refused", true, {"app_errors code=9 message=PurchasingUnavailable"}},
        {"started", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows share one recorder. Without the clearing, the refusal's line would still be
        // there when the started row expects none.
        events->sent.clear();
        auto provider = std::make_shared<Store::Testing::ManualStore>();
        // Set before the manager is made, so the store holds its answer back until FailStart or
        // Ready is called.
        provider->readyAtOnce = false;
        const auto purchasing = Purchasing(provider);
        ConnectStoreStartReaction(*root, purchasing, events);
        EXPECT_TRUE(Errors().empty()) << "nothing before the billing service answers";
        if (c.refused) {
            provider->FailStart(Billing::InitializationFailureReason::PurchasingUnavailable, "billing unavailable");
        } else {
            provider->Ready();
        }
        // The manager's start goes on on the main thread.
        Frame();
        // Compares the whole list, so an error reported twice fails as well.
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(GameRootReactionsTest, AStoreAnswerAfterTheRootIsDisposedReachesNothing) {
    auto provider = std::make_shared<Store::Testing::ManualStore>();
    provider->readyAtOnce = false;
    const auto purchasing = Purchasing(provider);
    ConnectStoreStartReaction(*root, purchasing, events);
    root->Dispose();
    provider->FailStart(Billing::InitializationFailureReason::PurchasingUnavailable, "late");
    // The frame gives work queued for the main thread its chance to run; without it the empty list
    // would prove little.
    Frame();
    EXPECT_TRUE(Errors().empty());
}

// A failed sign-in of the root's sign-in service, as a cloud client raises it.
void Fail(Cloud::ISignInApi& signIn, const std::string& why) {
    // The exception's text is what the reaction reports as the event's message.
    const Cloud::SignInCompletedEventArgs args(std::make_exception_ptr(InvalidOperationException(why)),
                                               Cloud::PlayerSignInMode::Google, false);
    signIn.SignInCompleted().Raise(signIn, args);
}

TEST_F(GameRootReactionsTest, TheSignInReactionHearsTheRootsSignInServiceUntilTheRootIsDisposed) {
    auto signIn = std::make_shared<NoCloudSignIn>();
    root->Register<Cloud::ISignInApi>(signIn);
    ConnectSignInReaction(*root, Sources());
    Fail(*signIn, "no account");
    EXPECT_THAT(Errors(), ElementsAre("app_errors code=8 message=no account"));
    root->Dispose();
    Fail(*signIn, "late");
    // The one line is the failure from before the disposal; the late one adds nothing.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(GameRootReactionsTest, WithoutASignInServiceTheReactionWaitsOnAStandInThatNeverSignsIn) {
    ConnectSignInReaction(*root, Sources());
    Steps(3);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(root->GetService<Cloud::ISignInApi>(), nullptr) << "the stand-in is not registered";
}

// The composed features, with their pause segments in their data; the player is in segment 7 only.
class GamePausingTest : public FeatureCompositionTest {
protected:
    // Stores the raw text. It is read when a feature is judged, so segments written after the
    // pausing was made still count.
    static void SetPauseSegments(DictionaryKeyValueStorage& data, const char* segments) {
        data.SetValue(AMFeaturePausing::PauseSegmentsKey, std::string(segments));
    }
    void InitReactions(const FeatureComposition& features) {
        AM::ReactionParts parts;
        parts.PausableFeatures = PausableFeaturesOf(&features);
        // Answers true only if 7 is among the ids: {3, 7} gives true, {5} and an empty list give
        // false.
        parts.Pausing.IsPlayerSegmentAny = [](std::span<const std::int32_t> ids) {
            return std::find(ids.begin(), ids.end(), 7) != ids.end();
        };
        // Reads the member at each call, so a test can change the connection after the reactions
        // are made.
        parts.Pausing.IsConnectionAvailable = [this] { return online; };
        parts.Pausing.IsNoAdsActive = NoAdsActiveOf(nullptr);
        parts.Messages.IsConnectionAvailable = parts.Pausing.IsConnectionAvailable;
        parts.Messages.IsInLevel = [] { return false; };
        root->InitReactions(std::move(parts));
    }
    void BackToLobby() {
        Tillora::BackToLobbyMessage message;
        MessengerExtensions::Send(*root->Messenger(), message);
    }

    // Offline by default, the state in which a matching segment pauses.
    bool online = false;
};

TEST_F(GamePausingTest, TheLobbysPassPausesTheComposedFeaturesOfAnOfflinePlayerInTheirSegmentsAndOnlineUnpausesThem) {
    FeatureComposition& features = Compose();
    // A missing feature ends the test here, before its data is reached through a null pointer.
    ASSERT_TRUE(features.TournamentsFeature() && features.TeamsFeature() && features.SeasonalQuestFeature() &&
                features.CollectionsFeature() && features.CollectionEventsFeature() &&
                features.CollectionsWildCardsFeature() && features.LevelRushFeature());
    // The entry that is no number is passed over and the 7 after it still counts, so Tournaments
    // pauses.
    SetPauseSegments(features.TournamentsFeature()->Data(), "3, x,7");
    SetPauseSegments(features.TeamsFeature()->Data(), "5");
    SetPauseSegments(features.SeasonalQuestFeature()->Data(), "7");
    // The three collection features follow the collections feature's segments.
    SetPauseSegments(features.CollectionsFeature()->Data(), "7");
    // This 5 has no say: the collections feature's 7 decides, so the collection events are
    // expected to pause.
    SetPauseSegments(features.CollectionEventsFeature()->Data(), "5");
    SetPauseSegments(features.LevelRushFeature()->Data(), "7");
    InitReactions(features);

    BackToLobby();
    EXPECT_TRUE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.TeamsFeature()->IsPaused()) << "not in segment 5";
    EXPECT_FALSE(features.TeamsTournamentsFeature()->IsPaused()) << "no pause segments";
    EXPECT_TRUE(features.SeasonalQuestFeature()->IsPaused()) << "a feature of the product framework";
    EXPECT_TRUE(features.CollectionsFeature()->IsPaused());
    EXPECT_TRUE(features.CollectionEventsFeature()->IsPaused());
    EXPECT_TRUE(features.CollectionsWildCardsFeature()->IsPaused());
    EXPECT_TRUE(features.LevelRushFeature()->IsPaused());

    // The segments stay as they were; the connection alone lifts the pause.
    online = true;
    BackToLobby();
    for (const bool paused :
         {features.TournamentsFeature()->IsPaused(), features.SeasonalQuestFeature()->IsPaused(),
          features.CollectionsFeature()->IsPaused(), features.CollectionEventsFeature()->IsPaused(),
          features.CollectionsWildCardsFeature()->IsPaused(), features.LevelRushFeature()->IsPaused()}) {
        EXPECT_FALSE(paused);
    }
}

TEST_F(GamePausingTest, TheInitializationHooksJudgeTheFeatureTheyNameOnceTheRootsPausingExists) {
    FeatureComposition& features = Compose();
    SetPauseSegments(features.TournamentsFeature()->Data(), "7");
    SetPauseSegments(features.TeamsFeature()->Data(), "7");
    SetPauseSegments(features.LevelRushFeature()->Data(), "7");
    // Before the root's pausing exists the hooks do nothing.
    PauseAfterFeatureInitialized(features.TournamentsFeature());
    PauseAfterLevelRushInitialized();
    EXPECT_FALSE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.LevelRushFeature()->IsPaused());

    // Making the reactions pauses nothing by itself: Teams also lists segment 7 and the player is
    // offline, yet it stays unpaused below.
    InitReactions(features);
    PauseAfterFeatureInitialized(features.TournamentsFeature());
    EXPECT_TRUE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.TeamsFeature()->IsPaused()) << "only the feature the hook names";
    // An object the pausing does not cover, and none, change nothing.
    PauseAfterFeatureInitialized(features.NoAdsFeature());
    PauseAfterFeatureInitialized(nullptr);
    EXPECT_FALSE(features.TeamsFeature()->IsPaused());

    PauseAfterLevelRushInitialized();
    EXPECT_TRUE(features.LevelRushFeature()->IsPaused());
    // The same hooks also lift a pause once the player is online.
    online = true;
    PauseAfterFeatureInitialized(features.TournamentsFeature());
    PauseAfterLevelRushInitialized();
    EXPECT_FALSE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.LevelRushFeature()->IsPaused());
}

// The game's composition makes the root's pausing once the features are built and before they initialize: their
// initialization checks and a connectivity change judge them before the root's reactions exist.
TEST_F(GamePausingTest, ThePausingIsMadeBeforeTheFeaturesInitialize) {
    bool readyBeforeInitialization = false;
    // Has to be set before Compose(), which calls it.
    setup.BeforeInitialize = [this, &readyBeforeInitialization](const FeatureComposition& composed) {
        PrepareFeaturePausing(*root, composed);
        readyBeforeInitialization = root->FeaturePausing() && root->FeaturePausing()->Features().Tournaments;
    };
    FeatureComposition& features = Compose();
    EXPECT_TRUE(readyBeforeInitialization);
    ASSERT_EQ(root->MessageReactions(), nullptr) << "no reactions yet";
    auto segments = std::make_shared<FakeSegments>();
    segments->player = {"7"};
    // Set after the pausing was made and still used by it, since the segments are looked up when a
    // feature is judged.
    root->SetSegments(segments);
    SetPauseSegments(features.TournamentsFeature()->Data(), "7");
    SetPauseSegments(features.TeamsFeature()->Data(), "7");

    // The probe has not found the backend yet: the player counts as offline.
    PauseAfterFeatureInitialized(features.TournamentsFeature());
    EXPECT_TRUE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.TeamsFeature()->IsPaused()) << "only the feature the hook names";
    // Unlike the hook, this judges all the covered features, so Teams pauses now. The first
    // argument is the connection: false pauses here, true below unpauses both.
    root->FeaturePausing()->UpdateFeaturesPausedState(false, false);
    EXPECT_TRUE(features.TeamsFeature()->IsPaused());
    root->FeaturePausing()->UpdateFeaturesPausedState(true, false);
    EXPECT_FALSE(features.TournamentsFeature()->IsPaused());
    EXPECT_FALSE(features.TeamsFeature()->IsPaused());

    // The reactions made later keep that pausing.
    const auto pausing = root->FeaturePausing();
    // The parts carry pausing hooks of their own, but they must not replace the existing object,
    // which the pointer comparison checks.
    InitReactions(features);
    EXPECT_EQ(root->FeaturePausing(), pausing);
}

TEST_F(GamePausingTest, ThePlayersSegmentsAreTheRootsAtTheTimeOfTheQuestion) {
    const auto inAny = PlayerSegmentsOf(*root);
    // With the player in "7", {3, 7} matches through its second id, while the span cut to one id
    // holds just 3 and does not.
    const std::int32_t ids[] = {3, 7};
    EXPECT_FALSE(inAny(ids)) << "no segments yet";
    auto segments = std::make_shared<FakeSegments>();
    segments->player = {"7"};
    root->SetSegments(segments);
    EXPECT_TRUE(inAny(ids));
    EXPECT_FALSE(inAny(std::span<const std::int32_t>(ids, 1)));
    EXPECT_FALSE(inAny({}));
}

} // namespace
} // namespace Corvella::App::Testing
