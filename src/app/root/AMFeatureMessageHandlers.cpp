/*
 * Connects level-end and subscription messages to the piggy bank, level rush, saga and gifts
 * through callbacks supplied in one struct. Register wires a handler for each feature present and
 * records every registration as a message type and a recipient address; Dispose walks that record
 * to undo them. The handlers capture this object by raw pointer, so the destructor disposes too.
 * The handlers test their callbacks when a message arrives, so an empty one is tolerated.
 */
#include "app/root/AMFeatureMessageHandlers.h"

#include "features/framework/product/FlowMessages.h"

#include <utility>

namespace Corvella::App {

namespace {

// Marks the registration the game's hook made (the root does not know that message's type).
struct VipSubscriptionStartedKey {};

} // namespace

AMFeatureMessageHandlers::AMFeatureMessageHandlers(AMFeatureMessageSources sources) : sources_(std::move(sources)) {}

AMFeatureMessageHandlers::~AMFeatureMessageHandlers() {
    Dispose();
}

void AMFeatureMessageHandlers::RegisterLevelCompleted(
    const std::shared_ptr<void>& feature, std::function<void(const std::shared_ptr<const Funnel>&)> handler) {
    if (!feature) {
        return;
    }
    // The recipient goes in as a bare address, which gives the registration no ownership of the
    // feature. The handler's cast from void* relies on the message type named here.
    MessageRegistration registration{std::type_index(typeid(Tillora::LevelCompletedMessage)),
                                     std::type_index(typeid(void)), feature.get(), nullptr,
                                     [handler = std::move(handler)](void*, void* message) {
                                         handler(static_cast<Tillora::LevelCompletedMessage*>(message)->Funnel());
                                     }};
    sources_.Messenger->Register(std::move(registration), {});
    // Recorded only after the messenger accepted the registration: if Register throws, Dispose
    // will not try to remove an entry that was never made here.
    registered_.push_back(Registered{std::type_index(typeid(Tillora::LevelCompletedMessage)), feature.get()});
}

// Once it has run to its end, another call adds nothing, because the feature pointers are emptied
// last.
void AMFeatureMessageHandlers::Register() {
    if (!sources_.Messenger) {
        return;
    }
    // The handlers reach this object only while it is registered: Dispose removes them first.
    RegisterLevelCompleted(sources_.PiggyBankFeature,
                           [this](const std::shared_ptr<const Funnel>& funnel) { OnPiggyBankLevelCompleted(funnel); });
    RegisterLevelCompleted(sources_.LevelRushFeature,
                           [this](const std::shared_ptr<const Funnel>& funnel) { OnLevelRushLevelCompleted(funnel); });
    if (sources_.SagaFeature && sources_.RegisterVipSubscriptionStarted) {
        sources_.RegisterVipSubscriptionStarted(*sources_.Messenger, sources_.SagaFeature.get(),
                                                [this] { OnVipSubscriptionStarted(); });
        // The marker type stands in for the real message type, so that Dispose knows to undo this
        // entry through the hook.
        registered_.push_back(
            Registered{std::type_index(typeid(VipSubscriptionStartedKey)), sources_.SagaFeature.get()});
    }
    RegisterLevelCompleted(sources_.GiftsFeature,
                           [this](const std::shared_ptr<const Funnel>&) { OnGiftsLevelCompleted(); });
    // The features are not kept alive by their handlers.
    sources_.PiggyBankFeature.reset();
    sources_.LevelRushFeature.reset();
    sources_.SagaFeature.reset();
    sources_.GiftsFeature.reset();
}

void AMFeatureMessageHandlers::Dispose() {
    // The list is taken out before the loop, so a repeated call, such as the destructor's after an
    // explicit Dispose, finds nothing to remove. Entries exist only if Register had a messenger,
    // hence no null check below.
    std::vector<Registered> registered = std::move(registered_);
    registered_.clear();
    for (const auto& entry : registered) {
        if (entry.Message == std::type_index(typeid(VipSubscriptionStartedKey))) {
            if (sources_.UnregisterVipSubscriptionStarted) {
                sources_.UnregisterVipSubscriptionStarted(*sources_.Messenger, entry.Key);
            }
            continue;
        }
        sources_.Messenger->Unregister(entry.Message, entry.Key, {});
    }
}

void AMFeatureMessageHandlers::OnPiggyBankLevelCompleted(const std::shared_ptr<const Funnel>& funnel) const {
    // Without the callback the level counts as an ordinary one and is credited.
    if (sources_.IsDailyChaseLevel && sources_.IsDailyChaseLevel()) {
        return;
    }
    CreditPiggyForLevel(sources_, funnel);
}

void AMFeatureMessageHandlers::CreditPiggyForLevel(const AMFeatureMessageSources& sources,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    const auto piggy = sources.TryGetPiggy ? sources.TryGetPiggy() : std::nullopt;
    if (!piggy) {
        return;
    }
    // Both conditions matter: with a capacity of 1000, a full bank last seen at 1000 sets the
    // pending flag, while a full bank last seen at 800 still takes the coins branch.
    if (piggy->IsFull && piggy->LastSeenCoins >= piggy->Capacity) {
        if (sources.SetPiggyPending) {
            sources.SetPiggyPending();
        }
    } else if (sources.AddPiggyCoinsPerLevel) {
        sources.AddPiggyCoinsPerLevel(funnel);
    }
}

void AMFeatureMessageHandlers::OnLevelRushLevelCompleted(const std::shared_ptr<const Funnel>& funnel) const {
    if (sources_.LevelRushLevelCompleted) {
        sources_.LevelRushLevelCompleted(funnel);
    }
}

void AMFeatureMessageHandlers::OnVipSubscriptionStarted() const {
    if (!sources_.StartNewSagaCampaign) {
        return;
    }
    if (sources_.Post) {
        // Post receives a copy of the callback, so the posted call does not depend on this object
        // still being there.
        sources_.Post(sources_.StartNewSagaCampaign);
    } else {
        sources_.StartNewSagaCampaign();
    }
}

void AMFeatureMessageHandlers::OnGiftsLevelCompleted() const {
    // The state is asked at each message, so a feature enabled after registration is refreshed
    // from then on.
    if (sources_.GiftsInitializedAndEnabled && sources_.GiftsInitializedAndEnabled() && sources_.RefreshGifts) {
        sources_.RefreshGifts();
    }
}

} // namespace Corvella::App
