// The game's side of the feature composition: the objects it already has behind the features' seams (the word
// game over the shipped pack, the in-game boosters, the bonus words, the seasonal rooms), the root services the
// composition reads that the game holds, and what a level's plugins take from the composed features.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameFeatureComposition.h"
#include "app/GameStartupData.h"
#include "framework/json/FieldBasedJson.h"
#include "puzzle/game/WordGameFeature.h"

#include "app/FarmTaskServices.h"
#include "app/GameFeaturePausing.h"
#include "app/GameFeatures.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IFeatureSeams.h"
#include "app/features/FeatureComposition.h"
#include "app/features/NoRemoteImages.h"
#include "features/segments/app/SegmentCollection.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "store/engine/EnginePurchaseManager.h"

#include "account/GiftsFeature.h"
#include "account/LocalizationFeature.h"
#include "account/NotificationsFeature.h"
#include "analytics/IAnalyticsProvider.h"
#include "backend/assets/AddressableAssetProvider.h"
#include "backend/assets/AddressableContentProvider.h"
#include "backend/http/HttpConnectionStatus.h"
#include "challenges/InGameBoostersFeature.h"
#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "events/bonuswords/BonusWordsFeature.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "features/config/ConfigExtensions.h"
#include "framework/app/IConfiguration.h"
#include "framework/states/StateFactory.h"
#include "platform/assets/Asset.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TournamentServices.h"
#include "rewards/LocationRewardFeature.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "ui/popups/framework/PopupServices.h"

#include <optional>

#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

template <typename TService> void RegisterMissing(AM& root, std::shared_ptr<TService> service) {
    if (service && !root.GetServiceObject(typeid(TService)).Pointer()) {
        root.Register<TService>(std::move(service));
    }
}

template <typename TService, typename TFeature>
void AddFeature(ServiceRegistry& services, const std::shared_ptr<TFeature>& feature) {
    if (feature) {
        services.Add<TService>(std::static_pointer_cast<TService>(feature));
    }
}

} // namespace

GameFeatureComposition::GameFeatureComposition(GameContext context, std::shared_ptr<GameStartupData> data,
                                               std::shared_ptr<ServiceRegistry> levelServices)
    : context_(std::move(context)), logger_(context_.LoggerFactory->CreateLogger("Game")), data_(std::move(data)),
      levelServices_(std::move(levelServices)) {}

Task<> GameFeatureComposition::ReadWordGameDataAsync(std::shared_ptr<GameFeatureComposition> self,
                                                     CancellationToken cancellationToken) {
    // The word-game feature's settings and saved state.
    auto wordGameConfig = self->data_->ReadDataSetAsync("wordGame", cancellationToken);
    const std::optional<std::string> configText = co_await wordGameConfig;
    std::optional<Tillora::WordGameConfig> config;
    if (configText) {
        try {
            config = Json::FieldBased::FromJson<Tillora::WordGameConfig>(*configText);
        } catch (const std::exception& error) {
            self->logger_->LogWarning("The word game's configuration could not be read: {Error}", error.what());
        }
    }
    // Without the level services (a failed services step) there is no feature to read them into.
    const std::shared_ptr<Tillora::WordGameFeature> feature = FoundLevelFeature();
    if (feature) {
        feature->Initialize(config);
    }
    std::optional<Tillora::WordGameFeatureState> state;
    if (const auto stored = self->data_->Record()->Features().Item(Tillora::WordGameFeature::Tag)) {
        try {
            state = Json::FieldBased::FromJson<Tillora::WordGameFeatureState>(*stored);
        } catch (const std::exception& error) {
            self->logger_->LogWarning("The word game's saved state could not be read: {Error}", error.what());
        }
    }
    if (feature) {
        feature->Fetch(state);
    }
}

void GameFeatureComposition::RegisterServices(AM& root) {
    // What the composition reads of the root that the game holds; the service composition registers most of
    // them once the game starts through it, and then these lines register nothing.
    RegisterMissing<Tillora::IPlayer>(root, data_->Record());
    RegisterMissing<Analytics::IAnalyticsProvider>(root, data_->Analytics());
    // The engine's addressable content, loaded as soon as asked (no queues of their own).
    RegisterMissing<Assets::IContentProvider>(root,
                                              std::make_shared<Assets::AddressableContentProvider>(nullptr, nullptr));
    RegisterMissing<Assets::IAssetProvider>(root, std::make_shared<Assets::AddressableAssetProvider>(nullptr, nullptr));
    RegisterMissing<Tillora::Player>(root, data_->Profile());
    RegisterMissing<IConfiguration>(root, data_->Configuration());
    RegisterMissing<Data::IDataProvider>(root, data_->ConfigurationArchive());
    RegisterMissing<Segments::ISegmentQueryable>(root, data_->Segments());
    RegisterMissing<Tillora::IPurchasingApi>(root, FoundPurchaseManager());
    RegisterMissing<States::IPlacementCollection>(root, data_->Placements());
    RegisterMissing<Assets::IImageLoader>(root, std::make_shared<NoRemoteImages>());
    if (!root.GetServiceObject(typeid(States::IStateFactory)).Pointer()) {
        auto states = std::make_shared<States::StateFactory>();
        root.Register<States::StateFactory>(states);
        root.Register<States::IStateFactory>(states);
    }
    RegisterMissing<States::IStateExtensionPoints>(root, std::make_shared<States::StateExtensionsPoints>());
}

// --- the objects behind the game's own seams, one each (compose/FeatureSeamsInstaller) ---

std::shared_ptr<Tillora::IBoostersPurchasingFeature> GameFeatureComposition::BoostersPurchasing() const {
    // The composition's feature, made by the boosters' installer (none before the features step).
    const auto features = ComposedFeatures();
    return features ? features->BoostersPurchasingFeature() : nullptr;
}

FeatureCompositionSetup GameFeatureComposition::Setup() {
    FeatureCompositionSetup setup;
    const std::weak_ptr<GameFeatureComposition> weak = weak_from_this();
    // The content limit, over the framework context: the collection starts it with the other features.
    setup.ContentAvailability = [weak](std::shared_ptr<Features::IFeatureContext> context,
                                       bool) -> std::shared_ptr<Features::IFeature> {
        const auto game = weak.lock();
        FarmTaskServices* tasks = game ? FoundFarmTasks() : nullptr;
        if (!tasks) {
            return nullptr;
        }
        return tasks->CreateContentLimit(std::move(context));
    };
    setup.WordGame = [weak]() -> std::shared_ptr<Tillora::WordGameFeature> {
        const auto game = weak.lock();
        return game ? FoundLevelFeature() : nullptr;
    };
    setup.Clock = context_.Clock;
    setup.ContentUrl = context_.ContentServerUrl;
    setup.AfterInitialization = PauseAfterFeatureInitialized;
    setup.LevelRushInitialized = PauseAfterLevelRushInitialized;
    setup.BeforeInitialize = [](const FeatureComposition& features) {
        if (AM* root = AM::AliveInstance()) {
            PrepareFeaturePausing(*root, features);
        }
    };
    return setup;
}

Task<> GameFeatureComposition::Compose(AM& root, FeatureCompositionSetup setup, CancellationToken cancellationToken) {
    featureRoot_ =
        std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(), static_cast<EngineApplicationRoot*>(&root));
    features_ = std::make_shared<FeatureComposition>(root, std::move(setup));
    // What a failing composition had built is the level's all the same.
    std::optional<Task<>> initialization;
    try {
        initialization.emplace(features_->InitFeaturesAsync(std::move(cancellationToken)));
    } catch (...) {
        AddLevelFeatures();
        throw;
    }
    AddLevelFeatures();
    return std::move(*initialization);
}

void GameFeatureComposition::AddLevelFeatures() {
    if (!features_) {
        return;
    }
    AddFeature<Tillora::IVipBenefitsFeature>(*levelServices_, features_->VipBenefitsFeature());
    AddFeature<Tillora::ITournamentsFeature>(*levelServices_, features_->TournamentsFeature());
    AddFeature<Tillora::ITeamsTournamentsFeature>(*levelServices_, features_->TeamsTournamentsFeature());
    AddFeature<Tillora::ISeasonalQuestFeature>(*levelServices_, features_->SeasonalQuestFeature());
    AddFeature<Tillora::IBonusWordsFeature>(*levelServices_, features_->BonusWordsFeature());
    if (const auto& boosters = features_->InGameBoostersFeature()) {
        // The first levels are tuned to the boosters' ranges: the built-in configuration keeps held ones to them.
        const std::weak_ptr<GameStartupData> weak = data_;
        boosters->SetHeldUnlockOfListedBoosters([weak] {
            const auto data = weak.lock();
            return !data || Tillora::ConfigExtensions::IsInGameBoostersHeldUnlockEnabled(data->Configuration().get());
        });
        data_->SetInGameBoosters(boosters);
    }
}

void GameFeatureComposition::Release() {
    features_.reset();
    featureRoot_.reset();
}

} // namespace Corvella::App
