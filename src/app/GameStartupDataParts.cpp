// The parts of the service composition the game's start-up data builds (GameStartupData::AddServiceParts).

#include "app/GameStartupData.h"

#include "ads/consent/ConsentProviderFactory.h"
#include "app/RootEventManager.h"
#include "app/infrastructure/ServiceComposition.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameApplicationInfo.h"
#include "app/GameFeatures.h"
#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/features/FeatureComposition.h"
#include "app/features/NoRemoteImages.h"
#include "app/root/AM.h"
#include "backend/data/IDataProvider.h"
#include "farm/loading/CharacterLoader.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/AddressableAssets.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"
#include "store/segments/SegmentPropertyCollectionAppExtensions.h"

#include "app/infrastructure/DeploymentSettings.h"
#include "app/infrastructure/FallbackFontSettings.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "backend/cloud/FirebaseExtensions.h"
#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/InboxMessagesService.h"
#include "backend/cloud/OfflineFirebaseApi.h"
#include "features/config/ConfigExtensions.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"
#include "framework/states/StateFactory.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "ui/audio/AudioController.h"

#include <algorithm>
#include <thread>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameMusic.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The server half of the segments is not reachable from the desktop game: the configured segments only.
class OfflineSegmentApi final : public Segments::ISegmentApi {
public:
    Task<std::shared_ptr<Segments::BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority,
                                                                             CancellationToken) override {
        return Task<std::shared_ptr<Segments::BiSegmentInfoDto>>::FromResult(nullptr);
    }
};

// The cloud client's remote values over the game's configuration (none: every value is its default).
class GameCloudConfig final : public Cloud::ICloudConfig {
public:
    explicit GameCloudConfig(std::shared_ptr<const IReadOnlyKeyValueStorage> configuration)
        : configuration_(std::move(configuration)) {}
    std::string UserProfileDatabaseUrl() const override {
        return ConfigExtensions::GetUserProfileDatabaseUrl(configuration_.get());
    }
    std::string AnalyticsBlacklist() const override {
        return ConfigExtensions::GetAnalyticsBlacklist(configuration_.get()).value_or(std::string());
    }
    bool InboxMessagesServiceEnabled() const override {
        return ConfigExtensions::GetInboxMessagesServiceEnabled(configuration_.get());
    }

private:
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration_;
};

} // namespace

void GameStartupData::AddServiceParts(ServiceCompositionParts& parts, CancellationToken cancellationToken,
                                      std::function<std::shared_ptr<FeatureComposition>()> composed) {
    const std::weak_ptr<GameStartupData> weak = weak_from_this();
    // The states and their extension points the feature composition registers its states into.
    parts.CreateStateFactory = [] { return std::make_shared<States::StateFactory>(); };
    parts.CreateStateExtensionPoints = []() -> std::shared_ptr<States::IStateExtensionPoints> {
        return std::make_shared<States::StateExtensionsPoints>();
    };
    // Without a part that loads pictures the game shows no remote pictures.
    if (!parts.CreateImageLoader) {
        parts.CreateImageLoader = []() -> std::shared_ptr<Assets::IImageLoader> {
            return std::make_shared<NoRemoteImages>();
        };
    }
    // Sharing over the desktop's share sheet, which shares nothing and says so in the log.
    parts.CreateShareApi = [weak]() -> std::shared_ptr<IShareApi> {
        const auto self = weak.lock();
        if (!self || !self->player2_) {
            throw InvalidOperationException("The game has no player record");
        }
        return InfrastructurePublicApi::CreateShareApi(self->player2_, self->context_.LoggerFactory);
    };
    // No cloud backend is reached from the desktop game: the cloud client is the offline one, which signs nobody
    // in; the inbox polls it (while the configuration turns the inbox on) and finds nothing; the start-up's
    // sign-in ends not signed in. It takes its analytics consent from the device's consent strings.
    const auto cloud = std::make_shared<Cloud::OfflineFirebaseApi>(
        context_.LoggerFactory->CreateLogger(Cloud::OfflineFirebaseApi::Tag), Ads::ConsentUtility::DeviceConsentInfo());
    parts.CreateCloudClient = [cloud] { return CloudClient{.Firebase = cloud, .Analytics = nullptr, .Providers = {}}; };
    parts.CreateInbox = [weak, cloud]() -> std::shared_ptr<Cloud::InboxMessagesService> {
        const auto self = weak.lock();
        if (!self) {
            throw InvalidOperationException("The game is gone");
        }
        return std::make_shared<Cloud::InboxMessagesService>(
            cloud, std::make_shared<GameCloudConfig>(self->configuration_), nullptr, self->context_.LoggerFactory);
    };
    parts.SignInAsync = [cloud, loggers = context_.LoggerFactory](CancellationToken token) {
        const auto reachability = GameConnectionReachability::OfRoot();
        return Cloud::FirebaseExtensions::InitializeAndSignInAsync(
            cloud,
            [reachability] {
                return reachability->IsInternetReachable() ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : Engine::NetworkReachability::NotReachable;
            },
            loggers->CreateLogger(Cloud::OfflineFirebaseApi::Tag), std::move(token));
    };
    // The story characters' loader over the built-in character set (none without the addressable assets); the
    // farm's task services start its downloads.
    parts.CreateCharacterLoader = [weak]() -> std::shared_ptr<Story::ICharacterLoader> {
        const auto self = weak.lock();
        if (!self) {
            throw InvalidOperationException("The game is gone");
        }
        Engine::AddressableAssets* addressables =
            Engine::EngineAssets::IsInstalled() ? &Engine::EngineAssets::Addressables() : nullptr;
        return FarmTaskServices::CreateCharacterLoader(addressables, self->player_.get(), self->context_.Resources,
                                                       self->context_.Clock, *self->context_.LoggerFactory);
    };
    parts.AudioController = [weak]() -> Audio::AudioController* {
        const auto self = weak.lock();
        return self ? FoundAudioController() : nullptr;
    };
    parts.CreatePlacements = [weak]() -> std::shared_ptr<PlacementCollection> {
        const auto self = weak.lock();
        return self ? self->placements_ : nullptr;
    };
    if (!configurationArchive_) {
        // Without the configuration archive there are no coin prices, segments, payment pages or farms to read.
        return;
    }
    // The farm loads over the built-in farms' addressables; the farm's task rules, made with the game's own
    // services after this composition, are handed to the loader then (ServiceComposition::SetFarmTaskCosts),
    // before any load.
    parts.CreateFarmLoadServices = [weak]() -> std::shared_ptr<FarmLoadServices> {
        const auto self = weak.lock();
        if (!self || !Engine::EngineAssets::IsInstalled()) {
            return nullptr;
        }
        FarmLoadDependencies farm;
        farm.LoggerFactory = self->context_.LoggerFactory;
        farm.Clock = self->context_.Clock;
        farm.Addressables = &Engine::EngineAssets::Addressables();
        farm.Player = self->player_;
        farm.ConfigAccess = self->configurationArchive_;
        farm.Analytics = self->analytics_;
        farm.SwitchController = [weak]() -> std::shared_ptr<VistaraSwitchController> {
            const auto held = weak.lock();
            return held ? FoundFarmSwitch() : nullptr;
        };
        farm.ProcessorCount = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::thread::hardware_concurrency()));
        return FarmScene::CreateLoadServices(std::move(farm));
    };
    parts.CreateSkuCosts = [weak](CancellationToken) -> std::shared_ptr<SkuCostProvider> {
        const auto self = weak.lock();
        if (!self) {
            return nullptr;
        }
        // The coin prices (the out-of-moves offer's); until they are read everything is priced 0.
        self->skuCosts_ = std::make_shared<SkuCostProvider>(
            SkuCostProvider::FromDataProvider(self->configurationArchive_), self->logger_);
        return self->skuCosts_;
    };
    parts.CreateSegments = [weak, cancellationToken,
                            composed = std::move(composed)]() -> std::shared_ptr<Segments::SegmentCollection> {
        const auto self = weak.lock();
        if (!self) {
            return nullptr;
        }
        auto properties = std::make_shared<Segments::SegmentPropertyExpressionFactory>(64, 4096);
        auto biProperties = std::make_shared<Segments::BiPropertyCollection>();
        if (self->player_) {
            // The product's properties; the three features are looked up when an expression names them (the
            // configuration is read before the features are composed).
            const auto features = [composed]() -> std::shared_ptr<FeatureComposition> {
                return composed ? composed() : nullptr;
            };
            Store::SegmentPropertyCollectionAppExtensions::InitSegmentProperties(
                *properties, self->player2_, self->player_, self->appInfo_, biProperties,
                [features]() -> std::shared_ptr<const Store::ISegmentPassSource> {
                    const auto composed = features();
                    return composed ? composed->BramwellsPassFeature() : nullptr;
                },
                [features]() -> std::shared_ptr<const Store::ISegmentPiggySource> {
                    const auto composed = features();
                    return composed ? composed->PiggyBankFeature() : nullptr;
                },
                [features]() -> std::shared_ptr<const Store::ISegmentVipSource> {
                    const auto composed = features();
                    return composed ? composed->VipBenefitsFeature() : nullptr;
                },
                self->context_.LoggerFactory->CreateLogger("Segments"));
        } else {
            Segments::SegmentPropertyCollectionExtensions::AddCommonAppProperties(
                *properties, self->player2_, biProperties, "Linux", std::nullopt, std::nullopt);
        }
        self->segments_ = std::make_shared<Segments::SegmentCollection>(
            self->appInfo_, self->configurationArchive_, std::make_shared<OfflineSegmentApi>(), properties,
            biProperties, false, self->context_.Clock, self->context_.LoggerFactory);
        self->segments_->Initialize(self->analytics_, cancellationToken);
        return self->segments_;
    };
}

} // namespace Corvella::App
