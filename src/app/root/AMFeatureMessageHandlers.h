#pragma once

// The root's four messenger handlers that live under a feature (each registered with that feature object as
// its recipient, and only when the feature exists):
// - the piggy bank at LevelCompletedMessage: a full bank whose coins were all seen sets the lobby action's
//   pending flag; any other bank gains its coins per level with the message's funnel; no bank, nothing;
// - the level rush at LevelCompletedMessage: the level-rush action's level-end rule with the funnel;
// - the saga at the VIP subscription's start: a new saga campaign, posted to run after the message dispatch;
// - the gifts at LevelCompletedMessage: the gifts refreshed while the feature is initialized and enabled.
// The features are held weakly; Dispose removes the registrations. A second registration under the same
// recipient and message fails as the messenger says (the start-up's guard logs it). Main thread.

#include "framework/app/IMessenger.h"
#include "framework/common/Disposable.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Corvella::App {

// The piggy bank as the level's end reads it.
struct AMPiggyBank {
    bool IsFull = false;
    std::int64_t LastSeenCoins = 0;
    std::int64_t Capacity = 0;
};

// Each feature is the recipient of its handler: pass it as its own (most derived) type converted to void, so
// that it has the address the messenger knows it by.
struct AMFeatureMessageSources {
    std::shared_ptr<IMessenger> Messenger;

    std::shared_ptr<void> PiggyBankFeature;
    // The feature's current bank; none without one.
    std::function<std::optional<AMPiggyBank>()> TryGetPiggy;
    // The lobby action's pending flag (PiggyBank2Action).
    std::function<void()> SetPiggyPending;
    std::function<void(std::shared_ptr<const Funnel>)> AddPiggyCoinsPerLevel;
    // The level that ended is a daily chase level: its reward popup credits the piggy (none: no level is).
    std::function<bool()> IsDailyChaseLevel;

    std::shared_ptr<void> LevelRushFeature;
    // LevelRushAction.HandleLevelCompleted over the feature.
    std::function<void(std::shared_ptr<const Funnel>)> LevelRushLevelCompleted;

    std::shared_ptr<void> SagaFeature;
    std::function<void()> StartNewSagaCampaign;
    // Registers the handler of the VIP subscription's start under the recipient; none: the message is not
    // in the game.
    std::function<void(IMessenger&, void* recipient, std::function<void()>)> RegisterVipSubscriptionStarted;
    std::function<void(IMessenger&, void* recipient)> UnregisterVipSubscriptionStarted;
    // Runs a call after the current dispatch (the current synchronization context); none: at once.
    std::function<void(std::function<void()>)> Post;

    std::shared_ptr<void> GiftsFeature;
    std::function<bool()> GiftsInitializedAndEnabled;
    std::function<void()> RefreshGifts;
};

class AMFeatureMessageHandlers final : public IDisposable {
public:
    explicit AMFeatureMessageHandlers(AMFeatureMessageSources sources);
    ~AMFeatureMessageHandlers() override;
    AMFeatureMessageHandlers(const AMFeatureMessageHandlers&) = delete;
    AMFeatureMessageHandlers& operator=(const AMFeatureMessageHandlers&) = delete;

    // Registers the handlers of the features that exist, in the order above; nothing without a messenger.
    void Register();
    void Dispose() override;

    // A won level's piggy credit: skipped for a daily chase level, whose reward popup makes it.
    void OnPiggyBankLevelCompleted(const std::shared_ptr<const Funnel>& funnel) const;
    // The piggy's coins of a won level: a full bank the player has seen full gets none and its popup waits for
    // the lobby instead; any other bank gets its coins per level.
    static void CreditPiggyForLevel(const AMFeatureMessageSources& sources,
                                    const std::shared_ptr<const Funnel>& funnel);
    void OnLevelRushLevelCompleted(const std::shared_ptr<const Funnel>& funnel) const;
    void OnVipSubscriptionStarted() const;
    void OnGiftsLevelCompleted() const;

private:
    struct Registered {
        std::type_index Message;
        // The recipient's identity; its object may be gone by the time it is unregistered.
        void* Key = nullptr;
    };
    void RegisterLevelCompleted(const std::shared_ptr<void>& feature,
                                std::function<void(const std::shared_ptr<const Funnel>&)> handler);

    AMFeatureMessageSources sources_;
    std::vector<Registered> registered_;
};

} // namespace Corvella::App
