#pragma once

// What the feature composition takes from the game besides the root: the root object's set-up values, the
// game's objects for the features it reads through seams of its own, and the hooks of the parts of the game
// that the features call into. Every member may be left empty: an empty maker gives a null object (its
// feature still joins the collection), an empty hook does nothing.

#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Features {
class IFeature;
class IFeatureContext;
} // namespace Corvella::Features
namespace Corvella::LevelBank {
class ILevelBank;
}
namespace Corvella::States {
class IInAppMessagesFeature;
}
namespace Corvella::Tillora {
class FeatureContext;
class GiftsFeature;
class LocalizationFeature;
class SeasonalRoomsFeature;
class TileFeature;
struct TileFeatureState;
class DesignPointsFeature;
class IDailyWordFeature;
class DailyWordFeature;
class IDailyWordCalendarFeature;
class DailyWordCalendarFeature;
class BoostersPurchasingFeature;
class WordGameFeature;
class InGameBoostersFeature;
class LocationRewardFeature;
class BonusWordsFeature;
struct DailyChaseLevelLoaderOptions;
class ISagaAnalytics;
class BundlesFeature;
class MultiplePromotionFeature;
class WeeklyBonusFeature;
class ThreePartedPromotionFeature;
class PersonalOfferFeature;
class LowEcpmRVFeature;
namespace LowEcpmRV {
class LowEcpmRVFeature;
}
namespace Rolling {
class RollingPuzzleFeature;
class RollingShopFeature;
class RollingInappsChallengeFeature;
} // namespace Rolling
class IRewardedVideoAds;
class IAdsVideoService;
struct AdsVideoDto;
class IVipBenefits;
class SkuBundle;
} // namespace Corvella::Tillora

namespace Corvella::App {

class AM;

class FeatureComposition;

struct FeatureCompositionSetup {
    template <typename T> using Maker = std::function<std::shared_ptr<T>()>;

    // The two feature contexts; empty: TilloraFeatureContext and TilloraFeatureContextNew over the root.
    std::function<std::shared_ptr<Tillora::FeatureContext>(AM&)> ProductContext;
    std::function<std::shared_ptr<Features::IFeatureContext>(AM&)> FrameworkContext;

    // The root object's set-up values: the video ad view's presenter and the two forcing switches.
    std::function<Task<>()> PresentVideo;
    bool ForceAdsEnabled = false;
    bool ForceOutOfContent = false;

    // The game's objects behind the features it reads through its own seams.
    Maker<Tillora::GiftsFeature> Gifts;
    // Step 3: the bundles' catalogue over the product context (empty: the catalogue without pictures).
    std::function<std::shared_ptr<Tillora::BundlesFeature>(std::shared_ptr<Tillora::FeatureContext>)> Bundles;
    Maker<States::IInAppMessagesFeature> InAppMessages;
    Maker<Tillora::LocalizationFeature> Localization;
    // Step 18: the seasonal rooms over the product context, a feature of the collection when it is one; empty: a
    // collected null.
    std::function<std::shared_ptr<Tillora::SeasonalRoomsFeature>(std::shared_ptr<Tillora::FeatureContext>)>
        SeasonalRooms;
    // Step 20: the tile styles over the product context and the older save's state (TileLegacyState), a feature of
    // the collection; empty: a collected null.
    std::function<std::shared_ptr<Tillora::TileFeature>(std::shared_ptr<Tillora::FeatureContext>,
                                                        std::function<std::optional<Tillora::TileFeatureState>()>)>
        Tiles;
    // Step 30: the design points over the product context, a feature of the collection when it is one; empty: a
    // collected null.
    std::function<std::shared_ptr<Tillora::DesignPointsFeature>(std::shared_ptr<Tillora::FeatureContext>)> DesignPoints;
    Maker<Tillora::IDailyWordFeature> DailyWord;
    Maker<Tillora::IDailyWordCalendarFeature> DailyWordCalendar;
    // The daily word puzzle itself over the product context: when it makes one, step 31 adds it as a feature of
    // the collection (initialised, fetched and paused like the others) in place of the DailyWord seam's object.
    std::function<std::shared_ptr<Tillora::DailyWordFeature>(std::shared_ptr<Tillora::FeatureContext>)> DailyWordPuzzle;
    // Step 32: the daily word calendar over the puzzle step 31 built (none without one), a feature of the
    // collection in place of the DailyWordCalendar seam's object.
    std::function<std::shared_ptr<Tillora::DailyWordCalendarFeature>(std::shared_ptr<Tillora::FeatureContext>,
                                                                     std::shared_ptr<Tillora::DailyWordFeature>)>
        DailyWordCalendarPuzzle;
    // Step 34: the booster purchases over the game's feature context, with the purchasing service and the payment
    // pages (empty: the feature without them, which offers no money item).
    std::function<std::shared_ptr<Tillora::BoostersPurchasingFeature>(std::shared_ptr<Tillora::FeatureContext>)>
        BoostersPurchasing;
    // The word game over the main level bank (the shipped "en" pack).
    Maker<Tillora::WordGameFeature> WordGame;
    // The location reward over the framework context: a feature of the collection when it is one (its campaigns
    // read from its record like the others'), else collected as it is; empty: a collected null.
    std::function<std::shared_ptr<Tillora::LocationRewardFeature>(std::shared_ptr<Features::IFeatureContext>)>
        LocationReward;
    // The low-eCPM video offers over the framework context: a feature of the collection (its campaign chosen and
    // its state restored and saved like the others); empty: a collected null.
    std::function<std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature>(std::shared_ptr<Features::IFeatureContext>)>
        LowEcpmRV;
    // The framework features of other folders, built over the framework context (empty: a collected null).
    std::function<std::shared_ptr<Features::IFeature>(std::shared_ptr<Features::IFeatureContext>, bool)>
        ContentAvailability;
    std::function<std::shared_ptr<Features::IFeature>(std::shared_ptr<Features::IFeatureContext>,
                                                      std::shared_ptr<Tillora::IRewardedVideoAds>)>
        TasksRvCost;
    // The bubble gift over the game's feature context and the brilliance points over the framework's, with the
    // VIP benefits whose multiplier they pay (empty: a collected null).
    std::function<std::shared_ptr<Features::IFeature>(std::shared_ptr<Tillora::FeatureContext>)> BubbleGift;
    // The multiple promotion over the game's feature context, with its store and the profile's older record
    // (empty: the promotion without them).
    std::function<std::shared_ptr<Tillora::MultiplePromotionFeature>(std::shared_ptr<Tillora::FeatureContext>)>
        MultiplePromotion;
    // The weekly bonus over the game's feature context, with its catalog and picture folder (empty: the feature
    // without them).
    std::function<std::shared_ptr<Tillora::WeeklyBonusFeature>(std::shared_ptr<Tillora::FeatureContext>)> WeeklyBonus;
    // The three-parted promotion over the framework context, with its store and payment page (empty: the feature
    // without them, whose campaigns find no payment options).
    std::function<std::shared_ptr<Tillora::ThreePartedPromotionFeature>(std::shared_ptr<Features::IFeatureContext>)>
        ThreePartedPromotion;
    // The rolling puzzle over the framework context, with its store and payment page (empty: the dormant feature).
    std::function<std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature>(std::shared_ptr<Features::IFeatureContext>)>
        RollingPuzzle;
    // The rolling shop over the framework context, with its store and payment page (empty: the dormant feature).
    std::function<std::shared_ptr<Tillora::Rolling::RollingShopFeature>(std::shared_ptr<Features::IFeatureContext>)>
        RollingShop;
    // The rolling in-app challenge over the game's feature context (empty, or null: the dormant challenge).
    std::function<std::shared_ptr<Tillora::Rolling::RollingInappsChallengeFeature>(
        std::shared_ptr<Tillora::FeatureContext>)>
        RollingInappsChallenge;
    // The personal offers over the framework context, with their payment page and images (empty: the feature without
    // them, whose offers find no payment options).
    std::function<std::shared_ptr<Tillora::PersonalOfferFeature>(std::shared_ptr<Features::IFeatureContext>)>
        PersonalOffer;
    std::function<std::shared_ptr<Features::IFeature>(std::shared_ptr<Features::IFeatureContext>,
                                                      std::shared_ptr<const Tillora::IVipBenefits>)>
        BrilliancePoints;
    // The bonus words over the framework context, a feature of the collection (empty: a collected null).
    std::function<std::shared_ptr<Tillora::BonusWordsFeature>(std::shared_ptr<Features::IFeatureContext>)> BonusWords;
    // Completes the daily chase's level loader options (its stored preferences, the built-in level files).
    std::function<void(Tillora::DailyChaseLevelLoaderOptions&)> DailyChaseLoader;
    // The saga's level bank, with its own settings, cache and shipped pack (empty: the saga has no levels).
    Maker<LevelBank::ILevelBank> VipLevelBank;
    // The saga's analytics adapter (null: none).
    std::shared_ptr<Tillora::ISagaAnalytics> SagaAnalytics;
    // The user account service (null: none).
    Maker<void> UserAccount;

    // Builds the ads feature's house video service over the videos that admit the player (empty: no house videos).
    std::function<std::shared_ptr<Tillora::IAdsVideoService>(std::vector<const Tillora::AdsVideoDto*>)> AdsVideoService;
    // Writes the player record to the save file at once (the game's immediate save), which the ads feature calls
    // when a video pays, before anyone hears of the reward (empty: written whenever the game next saves).
    std::function<void()> SaveNow;
    // Presents a bundle the ads' reward action granted (the bundle reward action, auto-collected).
    std::function<Task<>(const Tillora::SkuBundle&, std::shared_ptr<const Funnel>)> PresentReward;
    // Whether the system lets the game notify (empty: granted).
    std::function<bool()> NotificationsPermissionGranted;
    // The reminders switch as the loaded save held it; none when the save held none (empty: the game
    // profile's record tells).
    std::function<std::optional<bool>()> SavedNotificationsSwitch;
    // Queues the notifications permission popup on the placements, with priority 0.
    std::function<void()> QueueNotificationsAuthorization;
    // The feature pausing's check after a feature's initialization, and the level rush's.
    std::function<void(const std::shared_ptr<void>& sender)> AfterInitialization;
    // Runs once every feature is built, before the feature collection initializes them (failures logged).
    std::function<void(const FeatureComposition&)> BeforeInitialize;
    std::function<void()> LevelRushInitialized;

    // The clock of the services the steps build (null: the engine runtime's).
    std::shared_ptr<IClock> Clock;
    // The content base address the framework context resolves content paths against (the command line's
    // "--content-server URL"); none: the application's assets address.
    std::optional<std::string> ContentUrl;

    // Told the class each step is about to build; a throw fails that step as the build would.
    std::function<void(const std::string&)> Building;
};

} // namespace Corvella::App
