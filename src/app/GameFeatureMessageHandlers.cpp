// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameFeatureMessageHandlers.h"
#include "app/features/FeatureComposition.h"

#include "account/GiftsFeature.h"

#include "framework/core/SynchronizationContext.h"
#include "store/actions/PiggyBank2Action.h"
#include "wordgame/levelrush/LevelRushAction.h"

#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

// A feature as the messenger knows its recipient: the address of the complete object.
template <typename TFeature> std::shared_ptr<void> RecipientOf(const std::shared_ptr<TFeature>& feature) {
    if (!feature) {
        return nullptr;
    }
    return std::shared_ptr<void>(feature, dynamic_cast<void*>(feature.get()));
}

} // namespace

AMFeatureMessageSources GameFeatureMessageSources(std::shared_ptr<IMessenger> messenger,
                                                  const FeatureComposition* features) {
    AMFeatureMessageSources sources;
    sources.Messenger = std::move(messenger);
    sources.Post = [](std::function<void()> call) {
        if (SynchronizationContext* context = SynchronizationContext::Current()) {
            context->Post(std::move(call));
        } else {
            call();
        }
    };
    if (!features) {
        return sources;
    }

    // The piggy bank's current piggy: a won level adds its coins per level; a full piggy whose coins were all seen
    // marks the lobby's piggy action pending instead.
    sources.PiggyBankFeature = RecipientOf(features->PiggyBankFeature());
    const std::weak_ptr<Tillora::TilloraPiggyBankFeature> piggyBank = features->PiggyBankFeature();
    sources.TryGetPiggy = [piggyBank]() -> std::optional<AMPiggyBank> {
        const auto feature = piggyBank.lock();
        std::shared_ptr<Tillora::PiggyBank> piggy;
        if (!feature || !feature->TryGetPiggy(piggy)) {
            return std::nullopt;
        }
        return AMPiggyBank{
            .IsFull = piggy->IsFull(), .LastSeenCoins = piggy->LastSeenCoins(), .Capacity = piggy->Capacity()};
    };
    sources.SetPiggyPending = [] { Tillora::PiggyBank2Action::SetPending(true); };
    sources.AddPiggyCoinsPerLevel = [piggyBank](std::shared_ptr<const Funnel> funnel) {
        const auto feature = piggyBank.lock();
        std::shared_ptr<Tillora::PiggyBank> piggy;
        if (feature && feature->TryGetPiggy(piggy)) {
            piggy->AddCoins(piggy->CoinsPerLevel(), funnel);
        }
    };

    // The level-rush action's level-end rule, as the rush's installer registered it with the root.
    sources.LevelRushFeature = RecipientOf(features->LevelRushFeature());
    sources.LevelRushLevelCompleted = [](std::shared_ptr<const Funnel> funnel) {
        AM* root = AM::AliveInstance();
        if (const auto action = root ? root->GetService<Tillora::Presentation::LevelRushAction>() : nullptr) {
            action->HandleLevelCompleted(funnel);
        }
    };

    // No VIP subscription's start is sent in the game; the saga chooses its campaign afresh when one is.
    sources.SagaFeature = RecipientOf(features->SagaFeature());
    const std::weak_ptr<Tillora::SagaFeature> saga = features->SagaFeature();
    sources.StartNewSagaCampaign = [saga] {
        if (const auto held = saga.lock()) {
            held->StartNewCampaign();
        }
    };
    sources.RegisterVipSubscriptionStarted = nullptr;
    sources.UnregisterVipSubscriptionStarted = nullptr;

    const std::weak_ptr<Tillora::GiftsFeature> gifts = features->GiftManager();
    sources.GiftsFeature = RecipientOf(features->GiftManager());
    sources.GiftsInitializedAndEnabled = [gifts] {
        const auto held = gifts.lock();
        return held && held->IsInitializedAndEnabled();
    };
    // The gifts feature fetches no gifts yet: nothing to refresh.
    sources.RefreshGifts = nullptr;
    return sources;
}

std::shared_ptr<AMFeatureMessageHandlers> RegisterGameFeatureMessageHandlers(AM& root,
                                                                             const FeatureComposition* features,
                                                                             std::function<bool()> isDailyChaseLevel) {
    AMFeatureMessageSources sources = GameFeatureMessageSources(root.Messenger(), features);
    sources.IsDailyChaseLevel = std::move(isDailyChaseLevel);
    auto handlers = std::make_shared<AMFeatureMessageHandlers>(std::move(sources));
    try {
        handlers->Register();
    } catch (...) {
        handlers->Dispose();
        throw;
    }
    root.HoldReaction(handlers, std::vector<std::shared_ptr<IDisposable>>{handlers});
    return handlers;
}

} // namespace Corvella::App
