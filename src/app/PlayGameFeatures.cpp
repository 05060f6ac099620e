// The game's side of the feature composition: the objects it already has behind the features' seams (the word
// game over the shipped pack, the in-game boosters, the bonus words, the seasonal rooms), the root services the
// composition reads that the game holds, and what a level's plugins take from the composed features.

// The root first: its header names namespaces that later headers would shadow.
#include "app/PlayGame.h"
#include "app/root/AM.h"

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

void PlayGame::RegisterFeatureServices(AM& root) {
    // What the composition reads of the root that the game holds; the service composition registers most of
    // them once the game starts through it, and then these lines register nothing.
    RegisterMissing<Tillora::IPlayer>(root, player2_);
    RegisterMissing<Analytics::IAnalyticsProvider>(root, analytics_);
    // The engine's addressable content, loaded as soon as asked (no queues of their own).
    RegisterMissing<Assets::IContentProvider>(root,
                                              std::make_shared<Assets::AddressableContentProvider>(nullptr, nullptr));
    RegisterMissing<Assets::IAssetProvider>(root, std::make_shared<Assets::AddressableAssetProvider>(nullptr, nullptr));
    RegisterMissing<Tillora::Player>(root, player_);
    RegisterMissing<IConfiguration>(root, configuration_);
    RegisterMissing<Data::IDataProvider>(root, configurationArchive_);
    RegisterMissing<Segments::ISegmentQueryable>(root, segments_);
    RegisterMissing<Tillora::IPurchasingApi>(root, FoundPurchaseManager());
    RegisterMissing<States::IPlacementCollection>(root, placements_);
    RegisterMissing<Assets::IImageLoader>(root, std::make_shared<NoRemoteImages>());
    if (!root.GetServiceObject(typeid(States::IStateFactory)).Pointer()) {
        auto states = std::make_shared<States::StateFactory>();
        root.Register<States::StateFactory>(states);
        root.Register<States::IStateFactory>(states);
    }
    RegisterMissing<States::IStateExtensionPoints>(root, std::make_shared<States::StateExtensionsPoints>());
}

// --- the objects behind the game's own seams, one each (compose/FeatureSeamsInstaller) ---

std::shared_ptr<Tillora::IBoostersPurchasingFeature> PlayGame::BoostersPurchasing() {
    // The composition's feature, made by the boosters' installer (none before the features step).
    const auto features = ComposedFeatures();
    return features ? features->BoostersPurchasingFeature() : nullptr;
}

FeatureCompositionSetup PlayGame::FeatureSetup() {
    FeatureCompositionSetup setup;
    const std::weak_ptr<PlayGame> weak = weak_from_this();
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
    // The seams of the parts installed beside the game (its own seams' objects, the bonus words).
    if (installers_) {
        installers_->AddFeatures(setup);
    }
    return setup;
}

Task<> PlayGame::ComposeFeatures(AM& root, CancellationToken cancellationToken) {
    RegisterFeatureServices(root);
    featureRoot_ =
        std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(), static_cast<EngineApplicationRoot*>(&root));
    features_ = std::make_shared<FeatureComposition>(root, FeatureSetup());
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

void PlayGame::AddLevelFeatures() {
    if (!features_) {
        return;
    }
    AddFeature<Tillora::IVipBenefitsFeature>(services_, features_->VipBenefitsFeature());
    AddFeature<Tillora::ITournamentsFeature>(services_, features_->TournamentsFeature());
    AddFeature<Tillora::ITeamsTournamentsFeature>(services_, features_->TeamsTournamentsFeature());
    AddFeature<Tillora::ISeasonalQuestFeature>(services_, features_->SeasonalQuestFeature());
    AddFeature<Tillora::IBonusWordsFeature>(services_, features_->BonusWordsFeature());
    if (const auto& boosters = features_->InGameBoostersFeature()) {
        // The first levels are tuned to the boosters' ranges: the built-in configuration keeps held ones to them.
        const std::weak_ptr<PlayGame> weak = weak_from_this();
        boosters->SetHeldUnlockOfListedBoosters([weak] {
            const auto game = weak.lock();
            return !game || Tillora::ConfigExtensions::IsInGameBoostersHeldUnlockEnabled(game->Configuration().get());
        });
        inGameBoosters_ = boosters;
    }
}

} // namespace Corvella::App
