#pragma once

// The rolling in-app challenge's placement listeners: each counting placement feeds the challenge one step of
// progress and queues the in-app messages it answers with; "AppLoaded" (after the first run, the challenge
// initialized and enabled) and "BackToLobby" (after the challenge selected new campaigns) queue the campaign
// messages. Each message is an action of the placement's queue, so none opens over another popup of the queue: the
// campaign messages at priority 0 show once the lobby's popups queued before them have closed, and what is queued
// after them, and what waits for the placement's end (the lobby's level start after "AppLoaded"), waits for them to
// close; the progress messages go ahead of the placement's popups (ProgressPriority), so that a won level's message
// shows before its level-completed popup, whose way on ends the rest of that queue. The listeners keep no state: the
// progress and the two flags per campaign are the challenge's saved state, set (and saved) as each message is queued,
// so a campaign's start and closing messages run at most once. The action shows and grants nothing itself; a message's
// call to action does that. Every message runs through InAppMessageAction::RunAsync with the placement's funnel and
// closing not allowed; one that cannot run is logged and skipped, and its campaign's flag is still set. A message
// whose turn comes while a story runs (the first level's intro, a farm script) waits until it has ended, as the
// lobby's other popups do, and holds its queue meanwhile. Without a challenge every listener does nothing. Main
// thread only.

#include "placements/PlacementCollection.h"

#include "features/config/schema/PromotionsSchema.h"
#include "framework/logging/ILogger.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace Corvella::Tillora {

class InAppMessageAction;
class IRollingInappsChallengeFeature;

class RollingInappsChallengeAction final {
public:
    static constexpr std::array Placements{"AppLoaded",
                                           "LevelCompleted",
                                           "BoosterUsed",
                                           "ChoiceSelected",
                                           "QuestLevelCollected",
                                           "GaeBarCollected",
                                           "StampCardReceived",
                                           "DesignPointsMilestoneReached",
                                           "RewardedAdsCompleted",
                                           "BackToLobby"};

    static constexpr std::int32_t CampaignPriority = 0;
    static constexpr std::int32_t ProgressPriority = std::numeric_limits<std::int32_t>::max();
    // How often a message held back by a running story looks again.
    static constexpr std::chrono::milliseconds StoryWait{500};

    // Whether a story or a farm script runs, which a message waits out (none: never).
    using StoryRunning = std::function<bool()>;

    // What the listeners run the messages with and where they tell of one that cannot run.
    struct Messages {
        std::shared_ptr<InAppMessageAction> inApps;
        std::shared_ptr<Logging::ILogger> logger;
        StoryRunning storyRunning;
        // Queues the message on the placement's queue (see above); one that cannot run is logged when its turn comes.
        void Queue(std::int32_t inAppId, IUiActionQueue& queue, PlacementArgs& args, std::int32_t priority) const;
    };

    // The player's first run of the game on the device.
    using FirstRun = std::function<bool()>;

    // Adds the listeners, in the order of Placements. They hold the challenge weakly.
    static void RegisterPlacements(FirstRun firstRun, PlacementCollection& placements,
                                   const std::shared_ptr<IRollingInappsChallengeFeature>& feature,
                                   const std::shared_ptr<InAppMessageAction>& inApps,
                                   std::shared_ptr<Logging::ILogger> logger = nullptr, StoryRunning storyRunning = {});

    // Per running campaign, in order: its start message when not started (then marked started); then, once its
    // dates have passed and no closing message was shown, the reward message when completed, else the time-up
    // message (then marked shown). Nothing without a challenge or arguments.
    static void ShowCampaignInapps(IRollingInappsChallengeFeature* feature, IUiActionQueue& queue, PlacementArgs* args,
                                   const Messages& messages);

    // One event of `type`: the messages the challenge answers with, in its order.
    static void CountProgress(IRollingInappsChallengeFeature& feature, RollingInappItemType type, IUiActionQueue& queue,
                              PlacementArgs& args, const Messages& messages);
};

} // namespace Corvella::Tillora
