// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "account/MergeAccountsAction.h"
#include "app/GameInventoryAnalytics.h"
#include "app/GamePurchaseReactions.h"
#include "app/GameReactions.h"
#include "app/GameServices.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AMInventoryAnalytics.h"
#include "app/root/AMPurchaseReactions.h"
#include "app/root/AMSignInReaction.h"

#include "backend/cloud/ISignInApi.h"
#include "dailypuzzle/DailyWordFeature.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/product/AbstractFeature.h"
#include "framework/app/DisposableAction.h"
#include "platform/engine/EngineRuntime.h"
#include "store/engine/EnginePurchaseManager.h"
#include "ui/audio/AudioController.h"
#include "ui/popups/actions/PopupAction.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

// Ends an event subscription when the root is disposed.
std::shared_ptr<IDisposable> FeedUntilDisposed(EventSubscription subscription) {
    auto held = std::make_shared<EventSubscription>(std::move(subscription));
    return std::make_shared<DisposableAction>([held] { held->Dispose(); });
}

void ConnectInventoryAnalytics(AM& root, const std::shared_ptr<PlayGame>& game) {
    const auto record = game->Record();
    if (!record) {
        return;
    }
    const std::weak_ptr<Tillora::Player2> weakRecord = record;
    AMInventoryAnalyticsSources sources;
    sources.EventManager = game->Analytics();
    // The root outlives its reactions.
    sources.AppInfo = std::shared_ptr<const IAppInfo>(std::shared_ptr<void>{}, &root);
    sources.Profile.SetChanged = [weakRecord] {
        if (const auto held = weakRecord.lock()) {
            held->SetChanged("CoinsSpent");
        }
    };
    sources.Profile.CoinsSpent = [weakRecord] {
        const auto held = weakRecord.lock();
        return held ? held->CoinsSpent() : std::int64_t{0};
    };
    sources.Profile.SetCoinsSpent = [weakRecord](std::int64_t coins) {
        if (const auto held = weakRecord.lock()) {
            held->SetCoinsSpent(coins);
        }
    };
    sources.WordLevel = GameWordLevelOf(game);
    auto analytics = std::make_shared<AMInventoryAnalytics>(std::move(sources));
    auto& inventory = record->Inventory();
    const std::weak_ptr<AMInventoryAnalytics> weak = analytics;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(FeedUntilDisposed(inventory.BundleAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuBundleAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnBundleAwarded(args);
            }
        })));
    feeds.push_back(FeedUntilDisposed(inventory.ItemAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuAwarded(args);
            }
        })));
    feeds.push_back(FeedUntilDisposed(inventory.ItemConsumed().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemConsumedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuConsumed(args);
            }
        })));
    root.HoldReaction(std::move(analytics), std::move(feeds));
}

// A composed feature of either feature framework, held weakly; `identity` is the feature as the composition
// names it to its initialization hook.
template <typename TFeature> class PausableFeature : public IPausableFeature {
public:
    PausableFeature(const std::shared_ptr<TFeature>& feature, const void* identity)
        : feature_(feature), identity_(identity) {}

    std::optional<std::string> PauseSegments() const override {
        const auto held = feature_.lock();
        std::string value;
        if (!held || !held->Data().TryGetValue(AMFeaturePausing::PauseSegmentsKey, value)) {
            return std::nullopt;
        }
        return value;
    }
    void SetPaused(bool paused) override {
        if (const auto held = feature_.lock()) {
            held->SetPaused(paused);
        }
    }
    const void* Identity() const noexcept { return identity_; }

protected:
    std::weak_ptr<TFeature> feature_;

private:
    const void* identity_;
};

using FrameworkPausable = PausableFeature<Features::AbstractFeature>;
using ProductPausable = PausableFeature<Tillora::AbstractFeature>;

// The level rush has no campaign types yet: never a trophy campaign.
class PausableLevelRush final : public IPausableLevelRush {
public:
    PausableLevelRush(const std::shared_ptr<Tillora::LevelRushFeature>& feature) : own_(feature, feature.get()) {}
    std::optional<std::string> PauseSegments() const override { return own_.PauseSegments(); }
    void SetPaused(bool paused) override { own_.SetPaused(paused); }
    bool HasTrophyCampaign() override { return false; }

private:
    FrameworkPausable own_;
};

template <typename TFeature> std::shared_ptr<IPausableFeature> Pausable(const std::shared_ptr<TFeature>& feature) {
    if (!feature) {
        return nullptr;
    }
    const void* identity = feature.get();
    if (auto framework = std::dynamic_pointer_cast<Features::AbstractFeature>(feature)) {
        return std::make_shared<FrameworkPausable>(framework, identity);
    }
    if (auto product = std::dynamic_pointer_cast<Tillora::AbstractFeature>(feature)) {
        return std::make_shared<ProductPausable>(product, identity);
    }
    return nullptr;
}

const void* IdentityOf(const IPausableFeature* feature) {
    if (const auto* framework = dynamic_cast<const FrameworkPausable*>(feature)) {
        return framework->Identity();
    }
    if (const auto* product = dynamic_cast<const ProductPausable*>(feature)) {
        return product->Identity();
    }
    return nullptr;
}

} // namespace

AMSignInSources GameSignInSources(const std::shared_ptr<PlayGame>& game) {
    const std::weak_ptr<PlayGame> weakGame = game;
    AMSignInSources sources;
    sources.EventManager = game->Analytics();
    sources.Placements = game->Placements();
    sources.Compare = [weakGame](const Cloud::DatabaseUserDataDto& cloud, Cloud::PlayerSignInMode mode,
                                 bool automatic) {
        const auto held = weakGame.lock();
        return held && held->Record() ? held->Record()->Compare(&cloud, mode, automatic)
                                      : Tillora::PlayerCompareResult::Undefined;
    };
    sources.ReinitObjects = [weakGame] {
        if (const auto held = weakGame.lock()) {
            held->ReinitObjects();
        }
    };
    sources.ReloadVistara = [weakGame] {
        if (const auto held = weakGame.lock()) {
            held->ReloadVistara();
        }
    };
    // "Update Now!" when the cloud copy comes from a newer version: the message popup as a placement action.
    sources.CreateMessageAction = [](const std::string& title, const std::string& text,
                                     const std::string& button) -> Tillora::UiActionPtr {
        return std::make_shared<Popups::MessageAction>(title, text, button, nullptr, nullptr);
    };
    // The merge question's stand-in: it asks nothing yet, so both copies stay as they are.
    sources.CreateMergeAction = [](std::int32_t cloudLevel, std::function<void(bool)> choice) -> Tillora::UiActionPtr {
        return std::make_shared<Tillora::MergeAccountsAction>(cloudLevel, std::move(choice));
    };
    sources.MergeActionType = Tillora::ActionType::Of<Tillora::MergeAccountsAction>();
    return sources;
}

void ConnectStoreStartReaction(AM& root, const std::shared_ptr<Tillora::IPurchasingApi>& purchasing,
                               const std::shared_ptr<Billing::IStoreService>& provider,
                               std::shared_ptr<Analytics::IAnalyticsProvider> events) {
    AMPurchaseSources sources;
    sources.EventManager = std::move(events);
    ConnectPurchaseReactions(root, purchasing, provider, std::move(sources));
}

std::function<bool(std::span<const std::int32_t>)> PlayerSegmentsOf(AM& root) {
    // The root outlives its reactions; its segments come with the services.
    return [&root](std::span<const std::int32_t> ids) {
        const auto& segments = root.Segments();
        if (!segments || ids.empty()) {
            return false;
        }
        std::vector<std::string> names;
        names.reserve(ids.size());
        for (const std::int32_t id : ids) {
            names.push_back(std::to_string(id));
        }
        return segments->IsPlayerSegmentAny(names);
    };
}

void ConnectSignInReaction(AM& root, AMSignInSources sources) {
    std::shared_ptr<Cloud::ISignInApi> source = root.GetService<Cloud::ISignInApi>();
    if (!source) {
        source = std::make_shared<NoCloudSignIn>();
    }
    auto reaction = std::make_shared<AMSignInReaction>(root.Logger(), std::move(sources));
    const std::weak_ptr<AMSignInReaction> weak = reaction;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(FeedUntilDisposed(
        source->SignInCompleted().Subscribe([weak](Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSignInCompleted(args);
            }
        })));
    // The stand-in source lives as long as the reaction.
    root.HoldReaction(
        std::make_shared<std::pair<std::shared_ptr<AMSignInReaction>, std::shared_ptr<Cloud::ISignInApi>>>(
            std::move(reaction), std::move(source)),
        std::move(feeds));
}

void ConnectEventManagerSignIn(AM& root, std::shared_ptr<Analytics::CVEventManager> events) {
    const auto source = root.GetService<Cloud::ISignInApi>();
    if (!source || !events) {
        return;
    }
    const std::weak_ptr<Analytics::CVEventManager> weak = events;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(FeedUntilDisposed(
        source->SignInCompleted().Subscribe([weak](Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs& args) {
            const auto held = weak.lock();
            // Signed in means a user id that is not empty.
            if (held && args.IsSignedIn()) {
                held->OnSignedIn(*args.UserId());
            }
        })));
    root.HoldReaction(nullptr, std::move(feeds));
}

AMPausableFeatures PausableFeaturesOf(const FeatureComposition* features) {
    if (!features) {
        return {};
    }
    AMPausableFeatures pausable;
    pausable.DailyWord = Pausable(features->DailyWordFeature());
    pausable.SeasonalQuest = Pausable(features->SeasonalQuestFeature());
    pausable.Tournaments = Pausable(features->TournamentsFeature());
    pausable.TeamsTournaments = Pausable(features->TeamsTournamentsFeature());
    pausable.Teams = Pausable(features->TeamsFeature());
    if (features->LevelRushFeature()) {
        pausable.LevelRush = std::make_shared<PausableLevelRush>(features->LevelRushFeature());
    }
    pausable.Collections = Pausable(features->CollectionsFeature());
    pausable.CollectionEvents = Pausable(features->CollectionEventsFeature());
    pausable.WildCards = Pausable(features->CollectionsWildCardsFeature());
    return pausable;
}

std::function<bool()> NoAdsActiveOf(const std::shared_ptr<FeatureComposition>& features) {
    const std::weak_ptr<Tillora::NoAdsFeature> noAds = features ? features->NoAdsFeature() : nullptr;
    return [noAds] {
        const auto held = noAds.lock();
        return held && held->IsNoAdsActive();
    };
}

void PauseAfterFeatureInitialized(const std::shared_ptr<void>& sender) {
    AM* root = AM::AliveInstance();
    if (!root || !root->FeaturePausing() || !sender) {
        return;
    }
    const auto& features = root->FeaturePausing()->Features();
    for (IPausableFeature* feature :
         {features.DailyWord.get(), features.SeasonalQuest.get(), features.Tournaments.get(),
          features.TeamsTournaments.get(), features.Teams.get(), features.Collections.get(),
          features.CollectionEvents.get(), features.WildCards.get()}) {
        if (feature && IdentityOf(feature) == sender.get()) {
            root->FeaturePausing()->UpdateFeaturePausedStateAfterInitialization(feature);
            return;
        }
    }
}

void PrepareFeaturePausing(AM& root, const FeatureComposition& features) {
    AMFeaturePausingSources sources;
    sources.IsPlayerSegmentAny = PlayerSegmentsOf(root);
    const std::weak_ptr<Tillora::NoAdsFeature> noAds = features.NoAdsFeature();
    sources.IsNoAdsActive = [noAds] {
        const auto held = noAds.lock();
        return held && held->IsNoAdsActive();
    };
    root.InitFeaturePausing(PausableFeaturesOf(&features), std::move(sources));
}

void PauseAfterLevelRushInitialized() {
    if (AM* root = AM::AliveInstance(); root && root->FeaturePausing()) {
        root->FeaturePausing()->OnLevelRushInitialized();
    }
}

void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game,
                          std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    if (!game) {
        return;
    }
    ConnectInventoryAnalytics(root, game);
    ConnectPurchaseReactions(root, game->Purchasing(), root.GetService<Billing::IStoreService>(),
                             GamePurchaseSources(root, game));
    ConnectSignInReaction(root, GameSignInSources(game));
    ConnectEventManagerSignIn(root, game->EventManager());
    // The game has no gifts feature yet: that reaction does nothing.
    AM::ReactionParts parts;
    parts.PausableFeatures = PausableFeaturesOf(game->ComposedFeatures().get());
    parts.Pausing.IsNoAdsActive = NoAdsActiveOf(game->ComposedFeatures());
    parts.Pausing.IsPlayerSegmentAny = PlayerSegmentsOf(root);
    parts.Messages.EventManager = game->Analytics();
    parts.Messages.Notifications = std::move(notifications);
    // A full-screen ad mutes the game and stops its timers; the pieces are looked up when the ad comes.
    parts.Messages.MuteAudio = [](bool mute) {
        if (Audio::AudioController* audio = AM::AudioController()) {
            mute ? audio->Mute() : audio->Unmute();
        }
    };
    const std::weak_ptr<PlayGame> weakGame = game;
    parts.Messages.FreezeInventoryTimers = [weakGame](bool freeze) {
        const auto held = weakGame.lock();
        if (held && held->Record()) {
            freeze ? held->Record()->Inventory().FreezeTimers() : held->Record()->Inventory().UnfreezeTimers();
        }
    };
    parts.Messages.FreezeUnlimitedLivesTimers = [weakGame](bool freeze) {
        const auto held = weakGame.lock();
        if (auto* lives = held ? held->LivesLogic() : nullptr) {
            freeze ? lives->FreezeUnlimitedLivesTimers() : lives->UnfreezeUnlimitedLivesTimers();
        }
    };
    parts.Messages.DeleteDailyChaseSave = [weakGame] {
        const auto held = weakGame.lock();
        if (const auto feature = held ? held->WordGameFeature() : nullptr) {
            feature->DeleteSave(Tillora::LevelType::DailyChase);
        }
    };
    root.InitReactions(std::move(parts));
}

} // namespace Corvella::App
