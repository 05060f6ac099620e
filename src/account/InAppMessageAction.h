#pragma once

// Runs an in-app message by its id, as the story's in-app command and the skip counter ask for one: made by
// the in-app messages feature and run without being awaited. The stand-in (no in-app messages in the game
// yet) shows nothing. Main thread only.

#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "placements/PlacementStandIn.h"

#include <cstdint>
#include <memory>

namespace Corvella::States {
class IInAppMessageAction;
class IInAppMessagesFeature;
} // namespace Corvella::States

namespace Corvella::Tillora {

// Its start-up registration (RegisterPlacements, given the in-app messages feature) listens on the placements
// whose messages the feature will queue, and queues nothing yet; without the feature it registers nothing.
class InAppMessageAction : public PlacementStandIn<InAppMessageAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"AppLoaded",           "BackToLobby",
                                           "ChoiceSelected",      "ExclusiveItemReceived",
                                           "SeasonalQuestClosed", "GAELobbyProgressClosed",
                                           "WofSpinned",          "LevelCompleted",
                                           "LevelStarted",        "Purchase"};
    virtual ~InAppMessageAction() = default;

    // True when a message was started; `allowClosure` lets the player close it.
    virtual bool CreateAndRun(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure) = 0;
    // The same, shown at once instead of waiting for its placement (the tiles info button asks for it).
    virtual bool CreateAndRunImmediate(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure) {
        return CreateAndRun(inAppId, std::move(funnel), allowClosure);
    }
    // The same as a step of a queue: ends with true once the message has closed, at once with false when none
    // started. Here: started as CreateAndRun starts it, ending at once.
    virtual Task<bool> RunAsync(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure,
                                CancellationToken cancellationToken) {
        (void)cancellationToken;
        return Task<bool>::FromResult(CreateAndRun(inAppId, std::move(funnel), allowClosure));
    }
};

// Over the in-app messages feature: the feature's action for the id, run and dropped (a failure is logged).
class FeatureInAppMessageAction final : public InAppMessageAction {
public:
    FeatureInAppMessageAction(std::shared_ptr<States::IInAppMessagesFeature> feature,
                              std::shared_ptr<Logging::ILogger> logger);

    // False without a feature, or when it has no message or action of that id.
    bool CreateAndRun(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure) override;
    // Ends when the feature's action has ended (its popup closed, or the token cancelled).
    Task<bool> RunAsync(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure,
                        CancellationToken cancellationToken) override;

private:
    std::shared_ptr<States::IInAppMessageAction> CreateAction(std::int32_t inAppId,
                                                              std::shared_ptr<const Funnel> funnel) const;

    std::shared_ptr<States::IInAppMessagesFeature> feature_;
    std::shared_ptr<Logging::ILogger> logger_;
};

// Shows nothing.
class StandInInAppMessageAction final : public InAppMessageAction {
public:
    bool CreateAndRun(std::int32_t, std::shared_ptr<const Funnel>, bool) override { return false; }
};

} // namespace Corvella::Tillora
