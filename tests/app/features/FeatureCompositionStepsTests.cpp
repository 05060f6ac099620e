/*
 * Runs the feature composition against the fixture's root and checks what single steps build and
 * what the callbacks handed to the features do. A test changes the configuration map, the set-up's
 * hooks or the set of failing steps first, because Compose builds the features and starts their
 * initialization in one call, and then reads the result through the composition's accessors. Where
 * a test composes again it goes through NextStart, which replaces the root but keeps the player,
 * the configuration and the stored preferences. Tests that look past the composition's life end
 * the initialization before dropping it.
 */
#include "app/root/AM.h"

#include "app/features/FeatureCompositionTestSupport.h"

#include "app/infrastructure/UpdateProfileService.h"
#include "backend/http/HttpConnectionStatus.h"
#include "challenges/center/ChallengeCenterChallenges.h"
#include "framework/app/ApplicationMessages.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "teams/TeamJoinedMessage.h"

#include "player/profile/ProfileTestSupport.h"

#include "features/framework/product/DormantFeature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

using Tillora::SkuId;

// A missing key and an empty value give different answers: without the key the general services
// address is used, while an empty string is taken as it stands and comes back empty.
TEST_F(FeatureCompositionTest, TheTournamentServicesUseTheConfiguredAddressWhenOneIsSet) {
    struct Case {
        std::optional<std::string> configured;
        std::string expected;
    };
    const std::vector<Case> table = {
        {std::nullopt, ServicesUrl},
        {"https://tournaments.test/", "https://tournaments.test/"},
        {"", ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.configured.value_or("(missing)"));
        // The null row differs from the empty row by the missing key alone, so a value left by
        // another row must not remain in the shared map.
        configuration->values.erase("tournaments_url");
        if (c.configured) {
            configuration->values["tournaments_url"] = *c.configured;
        }
        // This local composition hides the fixture's member. It is asked for an address without
        // InitFeaturesAsync being run, so the root can serve all rows and still take the features
        // of the Compose call below.
        FeatureComposition composition(*root, setup);
        EXPECT_EQ(composition.ChooseServiceUrl("tournaments_url"), c.expected);
    }
    configuration->values["tournaments_url"] = "https://tournaments.test/";
    // The teams address differs from the tournaments one, so a service built from the wrong key
    // would show here.
    configuration->values["teams_url"] = "https://teams.test/";
    const FeatureComposition& features = Compose();
    EXPECT_EQ(features.TournamentCheatsService()->ServiceUrl(), "https://tournaments.test/");
    EXPECT_EQ(features.TeamTournamentCheatsService()->ServiceUrl(), "https://tournaments.test/");
    EXPECT_EQ(features.TeamsFeature()->Service()->ServiceUrl(), "https://teams.test/");
    EXPECT_NE(features.UpdateProfileService(), nullptr);
}

// Without a services address the profile has nobody to go to: no profile update service, and the steps after
// it run; an address that is not absolute fails its step alone.
TEST_F(FeatureCompositionTest, TheProfileUpdateServiceNeedsAnAbsoluteServicesAddress) {
    const struct {
        const char* configured;
        bool built;
    } table[] = {{"https://tournaments.test/", true}, {"", false}, {"tournaments", false}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.configured);
        // A collection whose initialization has started takes no more features, so each row needs
        // a new root before it composes.
        NextStart();
        configuration->values["tournaments_url"] = c.configured;
        const FeatureComposition& features = Compose();
        EXPECT_EQ(features.UpdateProfileService() != nullptr, c.built);
        EXPECT_NE(features.VipBenefitsFeature(), nullptr);
        // The count is 68 with and without the service, so the service is not one of the counted
        // features, and its failure costs no feature.
        EXPECT_EQ(FeatureCount(), 68);
    }
}

// The profile update service sends nothing offline: it asks the root's connection status (its own tests show
// that an offline answer holds the requests back).
TEST_F(FeatureCompositionTest, TheProfileUpdateServiceAsksTheRootsConnectionStatus) {
    configuration->values["tournaments_url"] = "https://tournaments.test/";
    const FeatureComposition& features = Compose();
    ASSERT_NE(features.UpdateProfileService(), nullptr);
    const auto& reachable = features.UpdateProfileService()->Options().IsInternetReachable;
    // Calling an empty std::function throws, so the check must be known to be set before it is
    // called below.
    ASSERT_TRUE(reachable) << "the service is given its offline check";
    const auto status = root->GetService<Http::IHttpConnectionStatusProvider>();
    ASSERT_TRUE(status);
    const auto current = status->ConnectionStatus();
    // The expected value is worked out from the status the root reports at this moment, so the
    // test does not depend on the machine's connection. NotAvailable and NoNetwork count as
    // offline; other statuses count as reachable.
    EXPECT_EQ(reachable(),
              current != Http::HttpConnectionStatus::NotAvailable && current != Http::HttpConnectionStatus::NoNetwork);
}

// The failed piggy bank step must not shift the list: its type keeps the eighth place among the
// eleven, and only its offer is null.
TEST_F(FeatureCompositionTest, TheRollingBannersGetTheElevenOffersInOrderWithNullForAFailedStep) {
    failing.insert("TilloraPiggyBankFeature");
    const FeatureComposition& features = Compose();
    using Type = Tillora::RollingBannersCTAType;
    const auto& banners = *features.RollingBannersFeature();
    EXPECT_EQ(banners.CtaTypes(), (std::vector<Type>{Type::Inapp, Type::Po, Type::Mp, Type::ThreePo, Type::LevelReward,
                                                     Type::DailyWord, Type::SeasonalQuest, Type::PiggyBank, Type::Store,
                                                     Type::Tournament, Type::TeamsTournament}));
    ASSERT_TRUE(banners.CtaOffer(Type::Inapp));
    // This offer is compared by the answer it gives, not by its pointer as the store, promotion
    // and level reward offers below are.
    EXPECT_EQ(banners.CtaOffer(Type::Inapp)->IsOfferAvailable(987654),
              features.InAppManager()->HasInAppMessage(987654));
    // The two sides must have the same interface type to be compared, and shared pointers are
    // equal when they hold the same address. The banner therefore has to ask the store feature
    // itself, not a copy or a wrapper.
    EXPECT_EQ(banners.CtaOffer(Type::Store),
              std::dynamic_pointer_cast<Tillora::IRollingBannersOffer>(features.StoreManager()));
    EXPECT_EQ(banners.CtaOffer(Type::Mp),
              std::dynamic_pointer_cast<Tillora::IRollingBannersOffer>(features.MultiplePromotionFeature()));
    EXPECT_EQ(banners.CtaOffer(Type::LevelReward),
              std::dynamic_pointer_cast<Tillora::IRollingBannersOffer>(features.LevelRewardFeature()))
        << "the level-reward banner asks the level reward feature";
    EXPECT_EQ(banners.CtaOffer(Type::PiggyBank), nullptr);
    const auto tournament = banners.CtaOffer(Type::Tournament);
    ASSERT_TRUE(tournament);
    EXPECT_FALSE(tournament->IsOfferAvailable(0)) << "the dormant tournaments run none";
}

TEST_F(FeatureCompositionTest, ThePiggyBanksBannerAsksThePiggyBankItself) {
    const FeatureComposition& features = Compose();
    const auto& banners = *features.RollingBannersFeature();
    // Without this check two null pointers would compare equal below, and a piggy bank that was
    // not built would pass.
    ASSERT_NE(features.PiggyBankFeature(), nullptr);
    EXPECT_EQ(banners.CtaOffer(Tillora::RollingBannersCTAType::PiggyBank),
              std::dynamic_pointer_cast<Tillora::IRollingBannersOffer>(features.PiggyBankFeature()));
}

// The failing class is built in the middle of a step that makes several objects. What came before
// it stays, while the wild cards and the helper are null. The count drops by one, from 68 to 67,
// so the helper is not a counted feature.
TEST_F(FeatureCompositionTest, AFailureInsideTheCollectionsStepKeepsWhatItHadBuilt) {
    failing.insert("CollectionsWildCardsFeature");
    const FeatureComposition& features = Compose();
    EXPECT_NE(features.CollectionsFeature(), nullptr);
    EXPECT_NE(features.CollectionEventsFeature(), nullptr);
    EXPECT_EQ(features.CollectionsWildCardsFeature(), nullptr);
    EXPECT_EQ(features.CollectionsHelper(), nullptr);
    EXPECT_EQ(FeatureCount(), 67);
}

// The fake purchasing starts out uninitialized and raises its event twice after composing. Two
// selection requests show that the handler stays attached after the first event.
TEST_F(FeatureCompositionTest, EachPurchasingInitializationStartsAVipCampaign) {
    const FeatureComposition& features = Compose();
    purchasing->RaiseInitialized();
    purchasing->RaiseInitialized();
    EXPECT_EQ(features.VipBenefitsFeature()->SelectionRequests(), 2);
    EXPECT_FALSE(features.HasVipNoAds());
}

TEST_F(FeatureCompositionTest, TheNotificationsSwitchIsCopiedOnceAndOnlyWhenTheSaveHeldOne) {
    struct Case {
        const char* name;
        std::optional<bool> saved;
        bool enabled;
    };
    // A save without the switch leaves the notifications on, the same result as a saved true.
    const std::vector<Case> table = {{"on", true, true}, {"off", false, false}, {"missing", std::nullopt, true}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Preferences outlive NextStart, so the marker set by one row would keep the next row from
        // copying its value.
        Engine::PlayerPrefs::DeleteKey(FeatureComposition::NotificationsMigratedKey);
        // The hook holds its own copy of the saved value and does not refer to the loop's row. It
        // has to be in place before Compose, which hands the set-up to the composition.
        setup.SavedNotificationsSwitch = [saved = c.saved] { return saved; };
        NextStart();
        const FeatureComposition& first = Compose();
        EXPECT_EQ(first.NotificationsFeature()->NotificationsEnabled(), c.enabled);
        // The marker is set in the missing row too: finding nothing to copy also counts as done.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(FeatureComposition::NotificationsMigratedKey, 0), 1);
    }
    // A later start copies nothing, whatever the save holds.
    setup.SavedNotificationsSwitch = [] { return std::optional<bool>(false); };
    // The last row left the marker at 1 and the switch on, so the false offered by the new hook
    // must not be taken.
    NextStart();
    EXPECT_TRUE(Compose().NotificationsFeature()->NotificationsEnabled());
}

TEST_F(FeatureCompositionTest, WithoutAHookTheGameProfileTellsWhetherTheSaveHeldTheSwitch) {
    struct Case {
        const char* name;
        Json::JsonValue save;
        bool enabled;
    };
    const std::vector<Case> table = {{"off", Json::JsonValue{{"notifications", false}}, false},
                                     {"missing", Json::JsonValue{{"runs", 3}}, true}};
    // With no hook set, the composition turns to the Player registered in the root, which is why
    // the rows below register one before composing.
    setup.SavedNotificationsSwitch = nullptr;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteKey(FeatureComposition::NotificationsMigratedKey);
        NextStart();
        Tillora::Testing::ProfileFixture profile;
        profile.store->member = c.save;
        profile.profile->Initialize(profile.record);
        // The pointer shares an empty owner, so it points at the fixture's profile without keeping
        // it alive. The profile fixture lives for one pass of the loop and must outlast what uses
        // this pointer.
        root->Register<Tillora::Player>(
            std::shared_ptr<Tillora::Player>(std::shared_ptr<void>(), profile.profile.get()));
        EXPECT_EQ(Compose().NotificationsFeature()->NotificationsEnabled(), c.enabled);
        // The initialization and the composition end here, ahead of the profile they may read,
        // which is destroyed when the loop body closes.
        EndInitialization();
        composition.reset();
    }
}

TEST_F(FeatureCompositionTest, TriggerImpressionsAskForThePermissionAsTheirIdSays) {
    struct Case {
        const char* trigger;
        std::int32_t run;
        // The impressions in a row, and after all of them the requests and the queued popups.
        int impressions;
        int requests;
        int popups;
    };
    // Three impressions of level_completed queue one popup, while three of offer_closed queue
    // three. The trigger second_session asks on run 2 and no longer on run 3.
    const std::vector<Case> table = {
        {"login", 1, 1, 1, 0},          {"level_completed", 1, 3, 0, 1}, {"second_session", 2, 1, 1, 0},
        {"second_session", 3, 1, 0, 0}, {"offer_closed", 1, 3, 0, 3},
    };
    setup.NotificationsPermissionGranted = [] { return false; };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.trigger) + " on run " + std::to_string(c.run));
        // The level trigger's mark is a stored preference and survives NextStart, so it is cleared
        // to keep the rows independent.
        Engine::PlayerPrefs::DeleteKey(FeatureComposition::LevelTriggeredKey);
        int popups = 0;
        setup.QueueNotificationsAuthorization = [&popups] { ++popups; };
        // The rows share one player and nothing here lowers its session count. A row that depends
        // on an exact run, such as second_session on run 2, must stand before rows with a higher
        // run.
        while (player->SessionCount() < c.run) {
            player->StartNextRun();
        }
        NextStart();
        FeatureComposition& features = Compose();
        auto& feature = *features.NotificationsFeature();
        for (int i = 0; i < c.impressions; ++i) {
            features.OnNotificationsTriggerImpression(feature, c.trigger);
        }
        EXPECT_EQ(feature.PermissionRequests(), c.requests);
        EXPECT_EQ(popups, c.popups);
    }
    // Another sender, or a feature whose permission is granted, asks for nothing.
    setup.NotificationsPermissionGranted = [] { return true; };
    // The loop's counter is gone with its block, so the hook needs a new counter to refer to
    // before anything can call it.
    int popups = 0;
    setup.QueueNotificationsAuthorization = [&popups] { ++popups; };
    NextStart();
    FeatureComposition& features = Compose();
    features.OnNotificationsTriggerImpression(*features.NotificationsFeature(), "offer_closed");
    features.OnNotificationsTriggerImpression(*features.StoreManager(), "offer_closed");
    EXPECT_EQ(popups, 0);
}

TEST_F(FeatureCompositionTest, TheAdsRewardActionGrantsTheConfiguredCoinsAsARewardedVideo) {
    struct Case {
        std::optional<std::string> configured;
        std::int64_t coins;
    };
    // A missing, zero, negative or unreadable amount grants nothing and presents nothing; "25"
    // grants 25 coins and presents one reward.
    const std::vector<Case> table = {{std::nullopt, 0}, {"0", 0}, {"-5", 0}, {"x", 0}, {"25", 25}};
    int presented = 0;
    setup.PresentReward = [&presented](const Tillora::SkuBundle&, std::shared_ptr<const Funnel>) {
        ++presented;
        return Task<>::CompletedTask();
    };
    // One composition serves all rows, so the amount has to be read from the configuration when
    // the action runs, not when the features are built.
    FeatureComposition& features = Compose();
    int expectedPresented = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.configured.value_or("(missing)"));
        configuration->values.erase(FeatureComposition::InterRvOverrideRewardCoinsKey);
        if (c.configured) {
            configuration->values[FeatureComposition::InterRvOverrideRewardCoinsKey] = *c.configured;
        }
        // The player keeps its coins from row to row, so the grant is measured as a difference.
        const std::int64_t before = player->Inventory().GetAmount(SkuId::Coins);
        // The first call fetches the stored callback and the second runs it. The presenting hook
        // returns a finished task, so the action is expected to be complete at once.
        Task<> action = features.AdsController()->RewardAction()();
        EXPECT_TRUE(action.IsCompleted());
        EXPECT_EQ(player->Inventory().GetAmount(SkuId::Coins) - before, c.coins);
        expectedPresented += c.coins > 0 ? 1 : 0;
        EXPECT_EQ(presented, expectedPresented);
    }
}

TEST_F(FeatureCompositionTest, TheOtherCallbacksAnswerFromTheFeaturesAsTheyAreWhenCalled) {
    FeatureComposition& features = Compose();
    // The fake in-app feature does not know id 12345, and the action still has to end at once.
    EXPECT_TRUE(features.AdsController()->InAppMessageAction()(12345).IsCompleted());
    EXPECT_FALSE(features.AdsController()->HasVipNoAds());
    EXPECT_FALSE(features.LevelRewardFeature()->CanShowRewardedVideo());
}

// The ads feature reads the game through its services: the root's configuration as it is at each check, the
// record's levels passed today and its previous run (none for a player who never ran before), the game's immediate
// save; nothing once the composition is gone.
TEST_F(FeatureCompositionTest, TheAdsFeatureReadsTheRootsConfigurationAndThePlayerRecord) {
    int saves = 0;
    setup.SaveNow = [&saves] { ++saves; };
    FeatureComposition& features = Compose();
    // The services are held by value, so their callbacks can still be called after the composition
    // is reset at the end of the test.
    const Tillora::AdsFeatureServices services = features.AdsServices();
    ASSERT_TRUE(services.GameConfig && services.LevelsPassedToday && services.LastRunTime && services.IsInLevel &&
                services.SaveNow);
    services.SaveNow();
    EXPECT_EQ(saves, 1) << "a paid video is saved through the game's immediate save";
    EXPECT_EQ(services.GameConfig(), configuration.get());
    EXPECT_FALSE(services.IsInLevel());
    EXPECT_EQ(services.LastRunTime(), std::nullopt) << "a new player has no previous run";
    EXPECT_EQ(services.LevelsPassedToday(), 0);
    // The level is raised through the player after the services were taken, so the answer 2 shows
    // that the callback reads the record when called.
    player->SetLevel(player->Level() + 2);
    EXPECT_EQ(services.LevelsPassedToday(), 2);
    EndInitialization();
    composition.reset();
    EXPECT_EQ(services.GameConfig(), nullptr) << "the composition is gone";
}

TEST_F(FeatureCompositionTest, CallbacksOutlivingTheCompositionDoNothing) {
    // With 25 configured, a live composition would grant 25 coins, so an unchanged balance shows
    // that the callback did nothing.
    configuration->values[FeatureComposition::InterRvOverrideRewardCoinsKey] = "25";
    // The pointers are copied so that both features can still be called once the composition is
    // gone.
    auto ads = Compose().AdsController();
    auto center = composition->ChallengeCenterFeature();
    EndInitialization();
    composition.reset();
    const std::int64_t before = player->Inventory().GetAmount(SkuId::Coins);
    EXPECT_TRUE(ads->RewardAction()().IsCompleted());
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::Coins), before);
    EXPECT_FALSE(ads->HasVipNoAds());
    Features::ChallengeCenterChallengeDto record;
    record.id = "JoinATeam";
    // The factory needs no composition to work: the id still gives a challenge ruled by the
    // team-joined message.
    const auto challenge = center->ChallengeFactory()->CreateChallenge(record);
    EXPECT_NE(dynamic_cast<Tillora::ChallengeCenterRuledChallenge<Tillora::TeamJoinedMessage>*>(challenge.get()),
              nullptr);
}

TEST_F(FeatureCompositionTest, TheChallengeCenterMakesItsChallengesAfterTheComposition) {
    const FeatureComposition& features = Compose();
    Features::ChallengeCenterChallengeDto record;
    record.id = "EnableNotifications";
    auto challenge = features.ChallengeCenterFeature()->ChallengeFactory()->CreateChallenge(record);
    // The cast checks which message the challenge listens to: the id EnableNotifications is tied
    // to the application's pause message.
    EXPECT_NE(dynamic_cast<Tillora::ChallengeCenterRuledChallenge<OnApplicationPauseMessage>*>(challenge.get()),
              nullptr);
}

// Compose returns without waiting for the initialization to finish, and by then the collection is
// already closed: Add throws instead of ignoring the feature.
TEST_F(FeatureCompositionTest, TheCollectionTakesNoFeatureOnceItsInitializationStarted) {
    Compose();
    EXPECT_TRUE(root->Features()->IsReadOnly());
    EXPECT_THROW(root->Features()->Add(std::make_shared<Tillora::DormantProductFeature>(
                     std::make_shared<Tillora::FeatureContext>(services))),
                 InvalidOperationException);
}

} // namespace
} // namespace Corvella::App::Testing
