#pragma once

// The composition of the game's live-operations features, run once at start-up on the root: the campaign
// trigger factory and the two feature contexts, then every feature in its fixed order, each step in its own
// guard (a failing step is written to the engine log and the next one runs; what it had stored stays, what it
// had not stays null), the callbacks the features call back into the game, the three shared view holders, the
// lobby's and the level's states, and the start of the collection's initialization. A failure of the
// opening, of the level reward step or of the shared views ends the composition.
//
// Later steps read earlier features from this object's fields when they run, so a failed step leaves a null
// where a later one expects its feature. Each feature is reachable through its accessor from its step on, and
// by its class through the root.
//
// Features the game reads through seams of its own come from the set-up's makers and join the collection in
// a CollectedFeature; the rest are the owners' dormant features. Main thread only.

#include "account/DormantNotificationsFeature.h"
#include "app/features/CollectedFeature.h"
#include "app/features/FeatureCompositionSetup.h"

#include "ads/rules/AdsFeature.h"
#include "ads/rules/AdsTrackingFeature.h"
#include "ads/rules/NoAdsFeature.h"
#include "ads/rules/NoAdsTooltipFeature.h"
#include "challenges/center/ChallengeCenterFeature.h"
#include "challenges/collections/CollectionsHelper.h"
#include "events/dailychase/DailyChaseFeature.h"
#include "events/features/EventFeatures.h"
#include "events/levelrush/LevelRushFeature.h"
#include "events/saga/SagaFeature.h"
#include "events/seasonalquest/SeasonalQuestFeature.h"
#include "promotions/MultiplePromotionFeature.h"
#include "promotions/badges/InAppBadgesFeature.h"
#include "promotions/banners/RollingBannersFeature.h"
#include "promotions/features/PromotionFeatures.h"
#include "promotions/threeparted/ThreePartedPromotionFeature.h"
#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/features/RewardFeatures.h"
#include "store/features/StoreFeatures.h"
#include "store/features/TileFeatureState.h"
#include "store/offers/StoreOfferFeature.h"
#include "teams/TeamsFeature.h"
#include "tournaments/TournamentFeatures.h"

#include "features/framework/FeatureTrigger.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {
class ChallengeCenterAnalytics;
class UpdateProfileService;
class VistaraContentAvailabilityFeature;
class TasksRvCostFeature;
namespace Rolling {
class RollingPuzzleFeature;
class RollingShopFeature;
class RollingInappsChallengeFeature;
} // namespace Rolling
} // namespace Corvella::Tillora

namespace Corvella::App {

class AM;

class FeatureComposition {
public:
    static constexpr const char* InterRvOverrideRewardCoinsKey = "inter_rv_override_reward_coins";
    static constexpr const char* NotificationsMigratedKey = "notifications_core_migrated";
    static constexpr const char* LevelTriggeredKey = "level_x_triggered";
    static constexpr const char* LevelRewardAdPlacement = "LevelRewardRv";
    // The banners' image folder on the content server when the configuration names none.
    static constexpr const char* DefaultBannersFolderUrl = "RollingBanners/Offers/";

    FeatureComposition(AM& root, FeatureCompositionSetup setup);
    ~FeatureComposition();
    FeatureComposition(const FeatureComposition&) = delete;
    FeatureComposition& operator=(const FeatureComposition&) = delete;

    // Builds everything in order and returns the collection's initialization. Called once.
    Task<> InitFeaturesAsync(CancellationToken cancellationToken);

    // --- the callbacks the features call (each reads the fields when it runs)
    Task<> RunAdsRewardAction();
    Task<> RunAdsInAppAction(std::int32_t inAppId);
    bool HasVipNoAds() const;
    bool CanShowLevelRewardVideo() const;
    // What the ads feature reads of the game: the root's configuration, the device's offset from UTC, the level on
    // screen, the player record's levels passed today and previous run, and the set-up's immediate save.
    Tillora::AdsFeatureServices AdsServices() const;
    // The tile styles' state of an older save, from the game profile and the player's variables (none when the save
    // has no tile styles).
    std::optional<Tillora::TileFeatureState> TileLegacyState() const;
    // The reminders switch as the loaded save held it (the set-up's hook, else the game profile's record);
    // none when the save held none.
    std::optional<bool> SavedNotificationsSwitch() const;
    // Handles one trigger impression of the notifications feature.
    void OnNotificationsTriggerImpression(Features::AbstractFeature& sender, const std::string& triggerId);

    // --- the accessors
    const std::shared_ptr<Features::IFeatureTriggerFactory>& TriggerFactory() const noexcept { return triggers_; }
    const std::shared_ptr<Tillora::FeatureContext>& TilloraFeatureContext() const noexcept { return product_; }
    const std::shared_ptr<Features::IFeatureContext>& TilloraFeatureContextNew() const noexcept { return framework_; }
    const std::shared_ptr<Tillora::AdsFeature>& AdsController() const noexcept { return ads_; }
    const std::shared_ptr<Features::IFeature>& VistaraContentAvailability() const noexcept { return content_; }
    const std::shared_ptr<Tillora::BundlesFeature>& BundlesFeature() const noexcept { return bundles_; }
    const std::shared_ptr<Tillora::GiftsFeature>& GiftManager() const noexcept { return gifts_; }
    const std::shared_ptr<Tillora::StoreFeature>& StoreManager() const noexcept { return store_; }
    const std::shared_ptr<States::IInAppMessagesFeature>& InAppManager() const noexcept { return inApps_; }
    // The challenge the placement listeners ask: the composed one, else the dormant one.
    const std::shared_ptr<Tillora::IRollingInappsChallengeFeature>& RollingInappsChallenge() const noexcept {
        return rollingInapps_;
    }
    // The composed challenge (none while the dormant one runs).
    const std::shared_ptr<Tillora::Rolling::RollingInappsChallengeFeature>&
    ComposedRollingInappsChallenge() const noexcept {
        return composedRollingInapps_;
    }
    const std::shared_ptr<Tillora::Badges::InAppBadgesFeature>& InAppBadgesFeature() const noexcept { return badges_; }
    const std::shared_ptr<Tillora::TilloraPiggyBankFeature>& PiggyBankFeature() const noexcept { return piggy_; }
    const std::shared_ptr<Tillora::BramwellsPassFeature>& BramwellsPassFeature() const noexcept { return pass_; }
    const std::shared_ptr<Tillora::HourlyBonusFeature>& HourlyBonusManager() const noexcept { return hourly_; }
    const std::shared_ptr<Tillora::WelcomeBonusFeature>& WelcomeBonusManager() const noexcept { return welcome_; }
    const std::shared_ptr<Tillora::WelcomeBackGiftFeature>& WelcomeBackGiftManager() const noexcept {
        return welcomeBack_;
    }
    const std::shared_ptr<Tillora::MultiplePromotionFeature>& MultiplePromotionFeature() const noexcept {
        return multiple_;
    }
    const std::shared_ptr<Tillora::ThreePartedPromotionFeature>& ThreePoFeature() const noexcept { return threePo_; }
    const std::shared_ptr<Tillora::LocalizationFeature>& LocalizationFeature() const noexcept { return localization_; }
    const std::shared_ptr<Tillora::InGameCollectableItemsFeature>& InGameCollectableItemsFeature() const noexcept {
        return collectables_;
    }
    const std::shared_ptr<Tillora::SeasonalQuestFeature>& SeasonalQuestFeature() const noexcept { return quest_; }
    const std::shared_ptr<Tillora::SeasonalRoomsFeature>& SeasonalRoomManager() const noexcept { return rooms_; }
    const std::shared_ptr<Tillora::PersonalOfferFeature>& PersonalOfferManager() const noexcept {
        return personalOffer_;
    }
    const std::shared_ptr<Tillora::TileFeature>& TilesFeature() const noexcept { return tiles_; }
    const std::shared_ptr<Tillora::RestTournamentService>& TournamentCheatsService() const noexcept {
        return tournamentService_;
    }
    const std::shared_ptr<Tillora::TournamentsFeature>& TournamentsFeature() const noexcept { return tournaments_; }
    const std::shared_ptr<Tillora::TeamsFeature>& TeamsFeature() const noexcept { return teams_; }
    const std::shared_ptr<Tillora::TeamsTournamentsRestService>& TeamTournamentCheatsService() const noexcept {
        return teamsTournamentService_;
    }
    const std::shared_ptr<Tillora::TeamsTournamentsFeature>& TeamsTournamentsFeature() const noexcept {
        return teamsTournaments_;
    }
    const std::shared_ptr<Tillora::LeaderboardFeature>& LeaderboardFeature() const noexcept { return leaderboard_; }
    const std::shared_ptr<Tillora::StampCardFeature>& StampCardFeature() const noexcept { return stampCard_; }
    const std::shared_ptr<void>& UserAccountService() const noexcept { return userAccount_; }
    const std::shared_ptr<Tillora::InGameRewardsFeature>& InGameRewardsFeature() const noexcept {
        return inGameRewards_;
    }
    const std::shared_ptr<Tillora::EndLevelRewardFeature>& EndLevelRewardFeature() const noexcept {
        return endLevelReward_;
    }
    const std::shared_ptr<Tillora::DesignPointsFeature>& DesignPointsFeature() const noexcept { return design_; }
    const std::shared_ptr<Tillora::IDailyWordFeature>& DailyWordFeature() const noexcept { return dailyWord_; }
    const std::shared_ptr<Tillora::IDailyWordCalendarFeature>& DailyWordCalendarFeature() const noexcept {
        return calendar_;
    }
    const std::shared_ptr<Tillora::ExcellentWordFeature>& ExcellentWordFeature() const noexcept { return excellent_; }
    const std::shared_ptr<Tillora::BoostersPurchasingFeature>& BoostersPurchasingFeature() const noexcept {
        return boostersPurchasing_;
    }
    const std::shared_ptr<Tillora::LevelRushFeature>& LevelRushFeature() const noexcept { return levelRush_; }
    const std::shared_ptr<Tillora::WeeklyBonusFeature>& WeeklyBonusFeature() const noexcept { return weekly_; }
    const std::shared_ptr<Tillora::PregameBoostersFeature>& PregameBoostersFeature() const noexcept { return pregame_; }
    const std::shared_ptr<Tillora::WordGameFeature>& WordGameFeature() const noexcept { return wordGame_; }
    const std::shared_ptr<Tillora::NoAdsFeature>& NoAdsFeature() const noexcept { return noAds_; }
    const std::shared_ptr<Tillora::PuzzleAdventureFeature>& PuzzleAdventureFeature() const noexcept {
        return adventure_;
    }
    const std::shared_ptr<Tillora::PuzzleAdventureCollectionFeature>&
    PuzzleAdventureCollectionFeature() const noexcept {
        return adventureCollection_;
    }
    const std::shared_ptr<Tillora::LevelRewardFeature>& LevelRewardFeature() const noexcept { return levelReward_; }
    const std::shared_ptr<Tillora::Banners::RollingBannersFeature>& RollingBannersFeature() const noexcept {
        return banners_;
    }
    const std::shared_ptr<Tillora::InGameBoostersFeature>& InGameBoostersFeature() const noexcept {
        return inGameBoosters_;
    }
    const std::shared_ptr<Tillora::InGameRVGiftFeature>& InGameRVGiftFeature() const noexcept { return rvGift_; }
    // The bubble gift and the brilliance points as their installer made them (null without one).
    const std::shared_ptr<Features::IFeature>& BubbleGiftFeature() const noexcept { return bubbleGift_; }
    const std::shared_ptr<Tillora::DailyChaseFeature>& DailyChaseFeature() const noexcept { return dailyChase_; }
    const std::shared_ptr<Tillora::CollectionsFeature>& CollectionsFeature() const noexcept { return collections_; }
    const std::shared_ptr<Tillora::TilloraCollectionEventsFeature>& CollectionEventsFeature() const noexcept {
        return collectionEvents_;
    }
    const std::shared_ptr<Tillora::CollectionsWildCardsFeature>& CollectionsWildCardsFeature() const noexcept {
        return wildCards_;
    }
    const std::shared_ptr<Tillora::CollectionsHelper>& CollectionsHelper() const noexcept { return collectionsHelper_; }
    const std::shared_ptr<Features::IFeature>& TasksRvCostFeature() const noexcept { return tasksRvCost_; }
    const std::shared_ptr<Tillora::LocationRewardFeature>& LocationRewardFeature() const noexcept {
        return locationReward_;
    }
    const std::shared_ptr<Tillora::VipBenefitsFeature>& VipBenefitsFeature() const noexcept { return vip_; }
    const std::shared_ptr<Features::IFeature>& BrilliancePointsFeature() const noexcept { return brilliance_; }
    const std::shared_ptr<Tillora::BonusWordsFeature>& BonusWordsFeature() const noexcept { return bonusWords_; }
    const std::shared_ptr<Tillora::DailyBonusFeature>& DailyBonusFeature() const noexcept { return dailyBonus_; }
    const std::shared_ptr<Tillora::MonthlyRewardsFeature>& MonthlyRewardsFeature() const noexcept { return monthly_; }
    const std::shared_ptr<Tillora::StoreOfferFeature>& StoreOfferFeature() const noexcept { return storeOffer_; }
    const std::shared_ptr<Tillora::NoAdsTooltipFeature>& NoAdsTooltipFeature() const noexcept { return noAdsTooltip_; }
    const std::shared_ptr<Tillora::DormantCalendarFeature>& DormantCalendarFeature() const noexcept {
        return dormantCalendar_;
    }
    const std::shared_ptr<Tillora::ChallengeCenterFeature>& ChallengeCenterFeature() const noexcept {
        return challengeCenter_;
    }
    // The challenge center's analytics over the root's event manager (none without one).
    const std::shared_ptr<Tillora::ChallengeCenterAnalytics>& ChallengeCenterAnalytics() const noexcept {
        return challengeAnalytics_;
    }
    const std::shared_ptr<Tillora::UserProfileFeature>& UserProfileFeature() const noexcept { return userProfile_; }
    const std::shared_ptr<Tillora::AdsTrackingFeature>& AdsTrackingFeature() const noexcept { return adsTracking_; }
    const std::shared_ptr<Tillora::InGameInstallGiftFeature>& InGameInstallGiftFeature() const noexcept {
        return installGift_;
    }
    const std::shared_ptr<Tillora::SagaFeature>& SagaFeature() const noexcept { return saga_; }
    const std::shared_ptr<Tillora::RollingPuzzleFeature>& RollingPuzzleFeature() const noexcept {
        return rollingPuzzle_;
    }
    // The rolling puzzle its installer made at step 64, in place of the dormant one (none: the dormant one runs).
    const std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature>& ComposedRollingPuzzle() const noexcept {
        return composedRollingPuzzle_;
    }
    const std::shared_ptr<Tillora::DormantNotificationsFeature>& NotificationsFeature() const noexcept {
        return notifications_;
    }
    const std::shared_ptr<Tillora::LowEcpmRVFeature>& LowEcpmRVFeature() const noexcept { return lowEcpm_; }
    const std::shared_ptr<Tillora::RollingShopFeature>& RollingShopFeature() const noexcept { return rollingShop_; }
    // The rolling shop its installer made at step 67, in place of the dormant one (none: the dormant one runs).
    const std::shared_ptr<Tillora::Rolling::RollingShopFeature>& ComposedRollingShop() const noexcept {
        return composedRollingShop_;
    }
    // The profile update service (not a feature).
    const std::shared_ptr<Tillora::UpdateProfileService>& UpdateProfileService() const noexcept {
        return updateProfile_;
    }
    // The service URL of the configuration value `key`: the configured text when it is set (even empty), else
    // the application's services URL.
    std::string ChooseServiceUrl(const std::string& key) const;

private:
    // The steps (FeatureCompositionSteps.cpp, FeatureCompositionLateSteps.cpp).
    void RunStep(std::int32_t step, const std::function<void()>& body);
    void Building(const char* name) const;
    // `className`: the class of the object a collected feature holds, whose name the log gives the feature.
    void Add(const std::shared_ptr<Features::IFeature>& feature, std::string_view className = {});
    template <typename TSeam>
    std::shared_ptr<TSeam> Collect(const char* name, const std::function<std::shared_ptr<TSeam>()>& make,
                                   std::int32_t popupId = 0);
    void AfterInitialization(Event<>& initialized, const std::shared_ptr<void>& sender);
    void Preamble();
    void Steps1To20();
    void Steps21To41();
    void Steps42To67();
    void Tournaments();
    void Teams();
    void TeamsTournaments();
    void Leaderboards();
    void RollingBanners();
    void Collections();
    void VipBenefits();
    void DailyBonuses();
    void Notifications();
    void ChallengeCenter();
    void RegisterSharedViews();
    void RegisterStates();
    std::optional<std::string> ConfigValue(const std::string& key) const;
    std::shared_ptr<Tillora::IPlayer> PlayerRecord() const;
    std::shared_ptr<IClock> FeaturesClock() const;

    AM& root_;
    FeatureCompositionSetup setup_;
    // The callbacks handed to the features hold it weakly: once the composition is gone they answer nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    bool started_ = false;
    std::vector<EventSubscription> subscriptions_;

    std::shared_ptr<Features::IFeatureTriggerFactory> triggers_;
    std::shared_ptr<Tillora::FeatureContext> product_;
    std::shared_ptr<Features::IFeatureContext> framework_;
    std::shared_ptr<Tillora::AdsFeature> ads_;
    std::shared_ptr<Features::IFeature> content_;
    std::shared_ptr<Tillora::BundlesFeature> bundles_;
    std::shared_ptr<Tillora::GiftsFeature> gifts_;
    std::shared_ptr<Tillora::StoreFeature> store_;
    std::shared_ptr<States::IInAppMessagesFeature> inApps_;
    std::shared_ptr<Tillora::Badges::InAppBadgesFeature> badges_;
    std::shared_ptr<Tillora::TilloraPiggyBankFeature> piggy_;
    std::shared_ptr<Tillora::BramwellsPassFeature> pass_;
    std::shared_ptr<Tillora::HourlyBonusFeature> hourly_;
    std::shared_ptr<Tillora::WelcomeBonusFeature> welcome_;
    std::shared_ptr<Tillora::WelcomeBackGiftFeature> welcomeBack_;
    std::shared_ptr<Tillora::MultiplePromotionFeature> multiple_;
    std::shared_ptr<Tillora::ThreePartedPromotionFeature> threePo_;
    std::shared_ptr<Tillora::LocalizationFeature> localization_;
    std::shared_ptr<Tillora::InGameCollectableItemsFeature> collectables_;
    std::shared_ptr<Tillora::SeasonalQuestFeature> quest_;
    std::shared_ptr<Tillora::SeasonalRoomsFeature> rooms_;
    std::shared_ptr<Tillora::PersonalOfferFeature> personalOffer_;
    std::shared_ptr<Tillora::TileFeature> tiles_;
    std::shared_ptr<Tillora::RestTournamentService> tournamentService_;
    std::shared_ptr<Tillora::TournamentsFeature> tournaments_;
    std::shared_ptr<Tillora::TeamsFeature> teams_;
    std::shared_ptr<Tillora::TeamsTournamentsRestService> teamsTournamentService_;
    std::shared_ptr<Tillora::TeamsTournamentsFeature> teamsTournaments_;
    std::shared_ptr<Tillora::LeaderboardRestService> leaderboardService_;
    std::shared_ptr<Tillora::LeaderboardFeature> leaderboard_;
    std::shared_ptr<Tillora::StampCardFeature> stampCard_;
    std::shared_ptr<void> userAccount_;
    std::shared_ptr<Tillora::InGameRewardsFeature> inGameRewards_;
    std::shared_ptr<Tillora::IRollingInappsChallengeFeature> rollingInapps_;
    std::shared_ptr<Tillora::Rolling::RollingInappsChallengeFeature> composedRollingInapps_;
    std::shared_ptr<Tillora::EndLevelRewardFeature> endLevelReward_;
    std::shared_ptr<Tillora::DesignPointsFeature> design_;
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord_;
    std::shared_ptr<Tillora::IDailyWordCalendarFeature> calendar_;
    std::shared_ptr<Tillora::ExcellentWordFeature> excellent_;
    std::shared_ptr<Tillora::BoostersPurchasingFeature> boostersPurchasing_;
    std::shared_ptr<Tillora::LevelRushFeature> levelRush_;
    std::shared_ptr<Tillora::WeeklyBonusFeature> weekly_;
    std::shared_ptr<Tillora::PregameBoostersFeature> pregame_;
    std::shared_ptr<Tillora::WordGameFeature> wordGame_;
    std::shared_ptr<Tillora::NoAdsFeature> noAds_;
    std::shared_ptr<Tillora::PuzzleAdventureFeature> adventure_;
    std::shared_ptr<Tillora::PuzzleAdventureCollectionFeature> adventureCollection_;
    std::shared_ptr<Tillora::LevelRewardFeature> levelReward_;
    std::shared_ptr<Tillora::Banners::RollingBannersFeature> banners_;
    std::shared_ptr<Tillora::InGameBoostersFeature> inGameBoosters_;
    std::shared_ptr<Tillora::InGameRVGiftFeature> rvGift_;
    std::shared_ptr<Features::IFeature> bubbleGift_;
    std::shared_ptr<Tillora::DailyChaseFeature> dailyChase_;
    std::shared_ptr<Tillora::CollectionsFeature> collections_;
    std::shared_ptr<Tillora::TilloraCollectionEventsFeature> collectionEvents_;
    std::shared_ptr<Tillora::CollectionsWildCardsFeature> wildCards_;
    std::shared_ptr<Tillora::CollectionsHelper> collectionsHelper_;
    std::shared_ptr<Features::IFeature> tasksRvCost_;
    std::shared_ptr<Tillora::LocationRewardFeature> locationReward_;
    std::shared_ptr<Tillora::UpdateProfileService> updateProfile_;
    std::shared_ptr<Tillora::VipBenefitsFeature> vip_;
    std::shared_ptr<Features::IFeature> brilliance_;
    std::shared_ptr<Tillora::BonusWordsFeature> bonusWords_;
    std::shared_ptr<Tillora::DailyBonusFeature> dailyBonus_;
    std::shared_ptr<Tillora::MonthlyRewardsFeature> monthly_;
    std::shared_ptr<Tillora::StoreOfferFeature> storeOffer_;
    std::shared_ptr<Tillora::NoAdsTooltipFeature> noAdsTooltip_;
    std::shared_ptr<Tillora::DormantCalendarFeature> dormantCalendar_;
    std::shared_ptr<Tillora::ChallengeCenterFactory> challengeFactory_;
    std::shared_ptr<Tillora::ChallengeCenterAnalytics> challengeAnalytics_;
    std::shared_ptr<Tillora::ChallengeCenterFeature> challengeCenter_;
    std::shared_ptr<Tillora::UserProfileFeature> userProfile_;
    std::shared_ptr<Tillora::AdsTrackingFeature> adsTracking_;
    std::shared_ptr<Tillora::InGameInstallGiftFeature> installGift_;
    std::shared_ptr<Tillora::SagaFeature> saga_;
    std::shared_ptr<Tillora::RollingPuzzleFeature> rollingPuzzle_;
    std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature> composedRollingPuzzle_;
    std::shared_ptr<Tillora::DormantNotificationsFeature> notifications_;
    std::shared_ptr<Tillora::LowEcpmRVFeature> lowEcpm_;
    std::shared_ptr<Tillora::RollingShopFeature> rollingShop_;
    std::shared_ptr<Tillora::Rolling::RollingShopFeature> composedRollingShop_;
};

template <typename TSeam>
std::shared_ptr<TSeam> FeatureComposition::Collect(const char* name,
                                                   const std::function<std::shared_ptr<TSeam>()>& make,
                                                   std::int32_t popupId) {
    Building(name);
    std::shared_ptr<TSeam> seam = make ? make() : nullptr;
    Add(std::make_shared<CollectedFeature<TSeam>>(product_, seam, popupId), name);
    return seam;
}

} // namespace Corvella::App
