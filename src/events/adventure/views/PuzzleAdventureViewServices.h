#pragma once

// What the adventure's screens reach of the game, set by the application when it composes the adventure and
// cleared when it releases it. Every member may be missing: a screen then skips what the member does.

#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"
#include "events/adventure/PuzzleAdventurePlacements.h"

#include "ui/popups/PopupEventData.h"

#include "framework/common/Funnel.h"
#include "framework/core/Random.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class FakeBalanceOverride;
class IPlayerInventory;
class PlacementArgs;
class SkuAssetData_SO;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Presentation {

struct PuzzleAdventureViewServices {
    std::shared_ptr<PuzzleAdventureFeature> Feature;
    std::shared_ptr<PuzzleAdventureCollectionFeature> Collection;

    // The out-of-shovels popup ("out_of_shovels") named with the place that asked for it.
    std::function<void(const std::string& triggerPlace)> ShowOutOfShovels;
    // Presents a reward already granted (the store's reward presentation on a new immediate queue), with the
    // task's interstitial (RunTaskInterstitial) after it on that queue when asked.
    std::function<void(const SkuBundle& reward, std::shared_ptr<const Funnel> funnel, bool thenInterstitial)>
        PresentReward;
    // The ads count a completed task and the "TaskCompleted" interstitial runs on its own queue (cooldown
    // respected).
    std::function<void(std::shared_ptr<const Funnel> funnel)> RunTaskInterstitial;
    // One rewarded video for "Task" by the sender; `watched` runs when it paid.
    std::function<void(const std::string& sender, std::shared_ptr<const Funnel> funnel, std::function<void()> watched)>
        PlayTaskVideo;
    // A video can be shown for "Task", and how many are left before its cap.
    std::function<bool()> CanShowTaskVideo;
    std::function<std::int32_t()> VideosLeftUntilCap;
    // The popup manager's message that no video is available.
    std::function<void()> ShowVideoNotReady;
    // "farm_navigation" over the popup with the popup's event data (PuzzleAdventurePopup::FarmNavigationEventData),
    // and "icon_clicked" (type "map", source "PuzzleAdventure").
    std::function<void(Popups::PopupEventDataPtr eventData)> ShowFarmNavigation;
    // Invokes a placement at once ("PuzzleAdventure", "PuzzleAdventureCollection", "PuzzleAdventureTutorial").
    std::function<void(const std::string& placement, std::shared_ptr<PlacementArgs> args)> InvokePlacement;
    // Every popup closed (before the task entry opens the main popup).
    std::function<void()> CloseAllPopups;
    // The player's tutorials by key.
    std::function<bool(const std::string& key)> IsTutorialWatched;
    std::function<void(const std::string& key)> RecordTutorial;
    // The text of a localization key, else the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // A reward's short text for the prize tooltip ("200 Coins").
    std::function<std::string(const SkuBundle&)> RewardText;

    // The SKU pictures, the player's balances, the reward overlay above the popups and the "reward" sound of the
    // collection congratulation's grid.
    std::shared_ptr<const SkuAssetData_SO> SkuAssets;
    std::shared_ptr<const IPlayerInventory> Inventory;
    std::function<FakeBalanceOverride*()> Overlay;
    std::function<void()> PlayRewardSound;

    // The game's random source (the frames' waits before they shift in on a page turn; none: no wait) and the
    // adventure's log.
    std::shared_ptr<IRandom> Random;
    std::shared_ptr<Logging::ILogger> Logger;

    // A campaign of the adventure is current and unfinished while the feature is on.
    bool IsAdventureRunning() const;
    // Every popup closed, then "PuzzleAdventure" invoked at once with the in-data (the main popup opening a piece),
    // as the task entry leaves the level-completed popup.
    void OpenMainPopupOn(const PuzzleAdventureInData& open) const;

    static PuzzleAdventureViewServices& Current();
};

} // namespace Corvella::Tillora::Presentation
