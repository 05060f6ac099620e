#pragma once

// The flow after a restored location or sub-location. At "LocationCompleted" a location with a configured
// reward queues a LocationRestoredAction (and remembers whether it was the last location of its farm, so that
// the action prepares the next farm 300 ms after it starts); a location without reward prepares the next farm at
// once. At "SubLocationCompleted" the lobby's task tab icons come back and a rewarded sub-location queues the
// action too. The action shows `location_restored_popup`; once it closed with its out-data the reward goes into
// the player's inventory and, when that worked, a LocationRewardAction (`location_reward_popup`) follows.
// Main thread only.

#include "farm/popups/LocationRestoredPopup.h"

#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuBundle.h"
#include "rewards/LocationRewardFeature.h"
#include "ui/popups/actions/PopupAction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct LocationRestoredServices {
    // Null: no location has a reward.
    std::shared_ptr<const LocationRewardFeature> Feature;
    std::function<bool(const std::string& locationId)> IsLocationLastInFarm;
    // The farm after the active one; none or empty when there is none.
    std::function<std::optional<std::string>()> NextFarmName;
    std::function<void(const std::string& farm)> PreInstantiateFarm;
    std::function<void(bool shown)> SetTaskTabLobbyIconsState;
    // Adds the reward to the player's inventory (bonus "LocationReward"); false when it was refused.
    std::function<bool(const SkuBundle& reward)> AddReward;
    // The localized text of a key (the key itself when there is none).
    std::function<std::string(const std::string& key)> Localize;
    // Runs the callback after game seconds.
    std::function<void(float seconds, std::function<void()> callback)> CallAfter;
};

class LocationRestoredAction : public Popups::PopupAction {
public:
    static constexpr const char* LocationCompleted = "LocationCompleted";
    static constexpr const char* SubLocationCompleted = "SubLocationCompleted";
    static constexpr float PreInstantiateDelay = 0.3f;

    LocationRestoredAction(std::shared_ptr<const SkuBundle> reward, std::string locationId,
                           std::shared_ptr<Placement> placement, FunnelPtr funnel,
                           std::shared_ptr<const LocationRestoredServices> services);

    // Adds the two placement listeners.
    static void RegisterPlacements(PlacementCollection& placements,
                                   std::shared_ptr<const LocationRestoredServices> services);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // The completed location was the last of its farm and no restored-popup action has prepared the next farm.
    static bool IsLastFarmLocation() noexcept { return isLastFarmLocation_; }
    static void SetLastFarmLocation(bool value) noexcept { isLastFarmLocation_ = value; }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    static void OnLocationCompleted(const std::shared_ptr<const LocationRestoredServices>& services,
                                    IUiActionQueue& queue, PlacementArgs& args);
    static void OnSubLocationCompleted(const std::shared_ptr<const LocationRestoredServices>& services,
                                       IUiActionQueue& queue, PlacementArgs& args);
    // Queues the action when the feature runs and has a reward for the location; answers whether it did.
    static bool TryQueue(const std::shared_ptr<const LocationRestoredServices>& services, IUiActionQueue& queue,
                         PlacementArgs& args, const std::string& locationId);
    void PreInstantiateFarmAsync(const std::string& farmName);

    static inline bool isLastFarmLocation_ = false;

    std::string locationId_;
    std::shared_ptr<const LocationRestoredServices> services_;
};

// The location reward popup after a restored location: the reward already granted and the location's name.
class LocationRewardAction : public Popups::PopupAction {
public:
    LocationRewardAction(std::shared_ptr<const SkuBundle> reward, std::string localizedLocationName,
                         std::shared_ptr<Placement> placement, FunnelPtr funnel);
};

} // namespace Corvella::Tillora
