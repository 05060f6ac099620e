/*
 * Turns completed locations and sub-locations into popup actions and prepares the next farm along
 * the way. Placement listeners look up a reward and, if there is one, queue a
 * LocationRestoredAction; closing its popup grants the reward and schedules a
 * LocationRewardAction. The static flag isLastFarmLocation_ carries one fact from the placement
 * listener to the action that starts later. The services object itself must not be null, while its
 * individual members are checked before use.
 */
#include "farm/popups/LocationRestoredAction.h"

#include "tasks/choices/LocationRewardPopupInData.h"

#include <utility>

namespace Corvella::Tillora {

// The base is built before the members, so its data takes a copy of `locationId`, and only the
// later member initializer moves the string. Moving it in the base call would leave `locationId_`
// empty.
LocationRestoredAction::LocationRestoredAction(std::shared_ptr<const SkuBundle> reward, std::string locationId,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                               std::shared_ptr<const LocationRestoredServices> services)
    : PopupAction(Popups::PopupID::location_restored_popup,
                  std::make_shared<LocationRestoredPopupInOutData>(std::move(reward), locationId), std::move(placement),
                  std::move(funnel), false),
      locationId_(std::move(locationId)), services_(std::move(services)) {}

// Each listener shares ownership of the services, which keeps them alive as long as it is
// registered. Call this once per collection, as every call adds another pair of listeners.
void LocationRestoredAction::RegisterPlacements(PlacementCollection& placements,
                                                std::shared_ptr<const LocationRestoredServices> services) {
    placements[LocationCompleted]->AddListener(
        [services](IUiActionQueue& queue, PlacementArgs& args) { OnLocationCompleted(services, queue, args); });
    placements[SubLocationCompleted]->AddListener(
        [services](IUiActionQueue& queue, PlacementArgs& args) { OnSubLocationCompleted(services, queue, args); });
}

namespace {

// A placement without a text parameter yields an empty id, which then goes through the same reward
// lookup as any other.
std::string LocationOf(const PlacementArgs& args) {
    const std::string* text = args.TextParam();
    return text != nullptr ? *text : std::string();
}

} // namespace

bool LocationRestoredAction::TryQueue(const std::shared_ptr<const LocationRestoredServices>& services,
                                      IUiActionQueue& queue, PlacementArgs& args, const std::string& locationId) {
    std::shared_ptr<const SkuBundle> reward;
    // A missing feature, a disabled one and a location without a bundle all give the same answer,
    // false, with nothing queued.
    if (!services->Feature || !services->Feature->IsInitializedAndEnabled() ||
        !services->Feature->TryGetRewardBundle(locationId, reward)) {
        return false;
    }
    queue.Add(std::make_shared<LocationRestoredAction>(std::move(reward), locationId, args.GetPlacement(),
                                                       args.Funnel(), services),
              0);
    return true;
}

void LocationRestoredAction::OnLocationCompleted(const std::shared_ptr<const LocationRestoredServices>& services,
                                                 IUiActionQueue& queue, PlacementArgs& args) {
    const std::string locationId = LocationOf(args);
    // Written before TryQueue so that the action finds the flag set whenever the queue starts it.
    // Without the service the location counts as not the last.
    isLastFarmLocation_ = services->IsLocationLastInFarm && services->IsLocationLastInFarm(locationId);
    if (TryQueue(services, queue, args, locationId)) {
        return;
    }
    // The next farm is prepared here and now: no restored-popup action is left to do it later.
    isLastFarmLocation_ = false;
    // Runs for any location without a reward, not just the last of a farm. Both no value and an
    // empty name mean that there is no next farm.
    const auto next = services->NextFarmName ? services->NextFarmName() : std::nullopt;
    if (next && !next->empty() && services->PreInstantiateFarm) {
        services->PreInstantiateFarm(*next);
    }
}

// Leaves isLastFarmLocation_ as it is and ignores the result of TryQueue: a sub-location without a
// reward needs no further step.
void LocationRestoredAction::OnSubLocationCompleted(const std::shared_ptr<const LocationRestoredServices>& services,
                                                    IUiActionQueue& queue, PlacementArgs& args) {
    if (services->SetTaskTabLobbyIconsState) {
        services->SetTaskTabLobbyIconsState(true);
    }
    TryQueue(services, queue, args, LocationOf(args));
}

Task<> LocationRestoredAction::InvokeAsync(CancellationToken cancellationToken) {
    // The queue lets go of a running action: kept here until the popup has closed and granted the reward.
    const auto self = std::static_pointer_cast<LocationRestoredAction>(shared_from_this());
    // The flag is shared by all actions, so the first one to start uses it up. It is cleared
    // before the co_await, even if no next farm exists; otherwise another action could prepare the
    // same farm again.
    if (isLastFarmLocation_) {
        const auto next = services_->NextFarmName ? services_->NextFarmName() : std::nullopt;
        if (next && !next->empty()) {
            PreInstantiateFarmAsync(*next);
        }
        isLastFarmLocation_ = false;
    }
    // The qualified name calls the base version directly. A plain call would be virtual and enter
    // this override again.
    co_await self->PopupAction::InvokeAsync(std::move(cancellationToken));
}

void LocationRestoredAction::PreInstantiateFarmAsync(const std::string& farmName) {
    if (!services_->PreInstantiateFarm) {
        return;
    }
    // Holds the services and the name but not `this`, because the delayed call can come after the
    // action is gone.
    auto preInstantiate = [services = services_, farmName] { services->PreInstantiateFarm(farmName); };
    // With a timer the work waits 0.3 game seconds; without one it runs right away instead of
    // being dropped.
    if (services_->CallAfter) {
        services_->CallAfter(PreInstantiateDelay, std::move(preInstantiate));
    } else {
        preInstantiate();
    }
}

void LocationRestoredAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    // The out-data decides, not `cancelled`: a close with null or another data type grants
    // nothing. Reward() can be dereferenced because the data class replaces a null reward with the
    // empty bundle.
    if (const auto data = std::dynamic_pointer_cast<LocationRestoredPopupInOutData>(outData)) {
        const auto& reward = data->Reward();
        // The reward is granted before the next popup is scheduled, so LocationRewardAction only
        // shows what the player already has. A refused reward schedules no popup.
        if (services_->AddReward && services_->AddReward(*reward)) {
            const std::string name = services_->Localize ? services_->Localize(locationId_) : locationId_;
            ScheduleNextAction(std::make_shared<LocationRewardAction>(reward, name, GetPlacement(), Funnel()));
        }
    }
    // `outData` can be moved here because `data` holds its own reference and is no longer needed.
    PopupAction::OnPopupClosed(cancelled, std::move(outData));
}

// `funnel` goes to both the popup data and the base, so it is copied. The order in which arguments
// are evaluated is not fixed, and moving it in one place could hand an empty value to the other.
LocationRewardAction::LocationRewardAction(std::shared_ptr<const SkuBundle> reward, std::string localizedLocationName,
                                           std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(
          Popups::PopupID::location_reward_popup,
          std::make_shared<LocationRewardPopupInData>(funnel, std::move(reward), std::move(localizedLocationName)),
          std::move(placement), funnel, false) {}

} // namespace Corvella::Tillora
