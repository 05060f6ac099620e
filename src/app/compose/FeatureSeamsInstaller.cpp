// The game's side of the feature composition: one object behind each seam of the game's own (the screens read the
// same ones), made when first asked for; and what the composition reads of the root that the game holds (the service
// composition registers most of it once the game starts through it, and then these lines register nothing).

#include "app/compose/FeatureSeamsInstaller.h"

#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GamePlacements.h"
#include "app/GameReactions.h"
#include "app/features/FeatureComposition.h"
#include "app/features/NoRemoteImages.h"

#include "account/GiftsFeature.h"
#include "account/LocalizationFeature.h"
#include "account/NotificationsFeature.h"
#include "analytics/CVEventManager.h"
#include "backend/assets/AddressableAssetProvider.h"
#include "backend/assets/AddressableContentProvider.h"
#include "backend/data/IDataProvider.h"
#include "dailypuzzle/DailyWordCalendarFeature.h"
#include "dailypuzzle/DailyWordFeature.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/app/IConfiguration.h"
#include "framework/states/StateFactory.h"
#include "platform/assets/Asset.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "rewards/LocationRewardFeature.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/engine/EnginePurchaseManager.h"

namespace Corvella::App {

namespace {

template <typename TService> void RegisterMissing(AM& root, std::shared_ptr<TService> service) {
    if (service && !root.GetServiceObject(typeid(TService)).Pointer()) {
        root.Register<TService>(std::move(service));
    }
}

class FeatureSeams final : public GameFeatureSeams {
public:
    FeatureSeams(std::filesystem::path resources, std::shared_ptr<Logging::ILogger> logger)
        : resources_(std::move(resources)), logger_(std::move(logger)) {}

    std::shared_ptr<Tillora::GiftsFeature> Gifts() override {
        if (!gifts_) {
            gifts_ = std::make_shared<Tillora::GiftsFeature>();
        }
        return gifts_;
    }
    std::shared_ptr<Tillora::LocalizationFeature> LanguageFeature() override {
        if (!localization_) {
            localization_ = std::make_shared<Tillora::StandInLocalizationFeature>();
        }
        return localization_;
    }
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing() override {
        if (!boostersPurchasing_) {
            boostersPurchasing_ = std::make_shared<Tillora::BoostersPurchasingFeature>();
        }
        return boostersPurchasing_;
    }
    std::shared_ptr<Tillora::LocationRewardFeature> LocationReward() override {
        if (locationReward_) {
            return locationReward_;
        }
        // The built-in data set "location_reward"; one that cannot be read leaves a feature without rewards.
        try {
            locationReward_ = Tillora::ConfiguredLocationRewardFeature::Read(
                Engine::AssetFiles::Read(resources_ / "configuration" / "location_reward.json"));
        } catch (const std::exception& error) {
            logger_->LogWarning("No location rewards: {Error}", std::string(error.what()));
            locationReward_ = std::make_shared<Tillora::ConfiguredLocationRewardFeature>();
        }
        return locationReward_;
    }
    std::shared_ptr<Tillora::DailyWordFeature> DailyWord() override {
        if (!dailyWord_) {
            dailyWord_ = std::make_shared<Tillora::NoDailyWordFeature>();
        }
        return dailyWord_;
    }
    std::shared_ptr<Tillora::DailyWordCalendarFeature> DailyWordCalendar() override {
        if (!calendar_) {
            calendar_ = std::make_shared<Tillora::NoDailyWordCalendarFeature>();
        }
        return calendar_;
    }
    std::shared_ptr<Tillora::NotificationsFeature> Notifications() override {
        if (const auto features = FindPart<FeatureComposition>(); features && features->NotificationsFeature()) {
            return features->NotificationsFeature();
        }
        if (!notifications_) {
            notifications_ = std::make_shared<Tillora::StandInNotificationsFeature>();
        }
        return notifications_;
    }

private:
    std::filesystem::path resources_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Tillora::GiftsFeature> gifts_;
    std::shared_ptr<Tillora::LocalizationFeature> localization_;
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> boostersPurchasing_;
    std::shared_ptr<Tillora::LocationRewardFeature> locationReward_;
    std::shared_ptr<Tillora::DailyWordFeature> dailyWord_;
    std::shared_ptr<Tillora::DailyWordCalendarFeature> calendar_;
    std::shared_ptr<Tillora::NotificationsFeature> notifications_;
};

class FeatureSeamsInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        seams_ = std::make_shared<FeatureSeams>(install.Facts().Resources, install.Logger("Game"));
        install.Register<GameFeatureSeams>(seams_);
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        RegisterFeatureServices(install.Root());
        // The game's objects behind the seams it reads (the screens read the same ones).
        setup.Gifts = []() -> std::shared_ptr<Tillora::GiftsFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? seams->Gifts() : nullptr;
        };
        setup.Localization = []() -> std::shared_ptr<Tillora::LocalizationFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? seams->LanguageFeature() : nullptr;
        };
        setup.BoostersPurchasing = []() -> std::shared_ptr<Tillora::BoostersPurchasingFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? std::dynamic_pointer_cast<Tillora::BoostersPurchasingFeature>(seams->BoostersPurchasing())
                         : nullptr;
        };
        setup.LocationReward = []() -> std::shared_ptr<Tillora::LocationRewardFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? seams->LocationReward() : nullptr;
        };
        setup.DailyWord = []() -> std::shared_ptr<Tillora::DailyWordFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? seams->DailyWord() : nullptr;
        };
        setup.DailyWordCalendar = []() -> std::shared_ptr<Tillora::DailyWordCalendarFeature> {
            const auto seams = FindPart<GameFeatureSeams>();
            return seams ? seams->DailyWordCalendar() : nullptr;
        };
        setup.Clock = install.Facts().Clock;
        setup.AfterInitialization = PauseAfterFeatureInitialized;
        setup.LevelRushInitialized = PauseAfterLevelRushInitialized;
        setup.BeforeInitialize = [](const FeatureComposition& features) {
            if (AM* root = AM::AliveInstance()) {
                PrepareFeaturePausing(*root, features);
            }
        };
    }

    void Dispose(GameInstall&) override { seams_.reset(); }

private:
    // What the composition reads of the root that the game holds.
    static void RegisterFeatureServices(AM& root) {
        const auto settings = FindPart<GameSettings>();
        const auto registrations = FindPart<GamePlacementRegistrations>();
        RegisterMissing<Tillora::IPlayer>(root, FindPart<Tillora::Player2>());
        RegisterMissing<Analytics::IAnalyticsProvider>(root, FindPart<Analytics::CVEventManager>());
        // The engine's addressable content, loaded as soon as asked (no queues of their own).
        RegisterMissing<Assets::IContentProvider>(
            root, std::make_shared<Assets::AddressableContentProvider>(nullptr, nullptr));
        RegisterMissing<Assets::IAssetProvider>(root,
                                                std::make_shared<Assets::AddressableAssetProvider>(nullptr, nullptr));
        RegisterMissing<Tillora::Player>(root, FindPart<Tillora::Player>());
        RegisterMissing<IConfiguration>(root, settings ? settings->Configuration() : nullptr);
        RegisterMissing<Data::IDataProvider>(root, settings ? settings->Archive() : nullptr);
        RegisterMissing<Segments::ISegmentQueryable>(root, FindPart<Segments::SegmentCollection>());
        RegisterMissing<Tillora::IPurchasingApi>(root, FindPart<Store::EnginePurchaseManager>());
        RegisterMissing<States::IPlacementCollection>(root, registrations ? registrations->Placements() : nullptr);
        RegisterMissing<Assets::IImageLoader>(root, std::make_shared<NoRemoteImages>());
        if (!root.GetServiceObject(typeid(States::IStateFactory)).Pointer()) {
            auto states = std::make_shared<States::StateFactory>();
            root.Register<States::StateFactory>(states);
            root.Register<States::IStateFactory>(states);
        }
        RegisterMissing<States::IStateExtensionPoints>(root, std::make_shared<States::StateExtensionsPoints>());
    }

    std::shared_ptr<FeatureSeams> seams_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeFeatureSeamsInstaller() {
    return std::make_unique<FeatureSeamsInstaller>();
}

} // namespace Corvella::App
