#pragma once

// The placement action of the store offer popup ("store_offer_popup", 184) and the store offers' listeners.
//
// RegisterPlacements puts a listener on each trigger point; each asks the store offer feature for an offer by
// trigger name and queues a StoreOfferAction (offer, placement, funnel, start it) at priority 0 unless said:
//   "AppLoaded"              "LOGIN"; the offer is also kept as the login offer;
//   "StoreClosed"            "CLOSE_PP", unless the store closed with a purchase (integer 1);
//   "BackToLobby"            "BACK_TO_LOBBY", else the offer kept from the level; the kept one is dropped;
//   "LevelStarted"           the kept offer is dropped; a session started straight into a level gets the login offer;
//   "LevelCompleted"         the kept offer, else "AFTER_LEVEL_X", else "EVERY_X_LEVELS", at priority 2147483647;
//   "InterstitialAdsClosed"  "AFTER_X_INTERSTITIAL_ADS_CLOSED";
//   "Purchase"               the kept offer is dropped; "AFTER_PURCHASE", not shown while in a level.
// An item consumed from the inventory asks "LESS_X_SKU_Y": on the farm the offer goes to the placements at once
// (priority 0); in a level the first one found is kept for the level's end or the return to the lobby.
// The listeners share one state for as long as they live: the kept offers (held weakly: the feature owns them)
// and the inventory subscription. Without a feature they queue nothing. Main thread only.

#include "placements/PlacementCollection.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class PlayerInventory;
class StoreOffer;
class StoreOfferFeature;

class StoreOfferPopupInData final : public Popups::PopupData {
public:
    StoreOfferPopupInData() = default;
    StoreOfferPopupInData(std::shared_ptr<StoreOffer> offer, bool shouldActivate)
        : Offer(std::move(offer)), ShouldActivate(shouldActivate) {}

    std::shared_ptr<StoreOffer> Offer;
    // Start the offer before it is shown.
    bool ShouldActivate = false;
};

class StoreOfferAction final : public Popups::PopupAction {
public:
    static constexpr std::int32_t EndOfLevelPriority = 2147483647;
    static constexpr std::array Placements{"AppLoaded",      "StoreClosed",           "BackToLobby", "LevelStarted",
                                           "LevelCompleted", "InterstitialAdsClosed", "Purchase"};

    // Set by the start-from-level action when the game starts straight into a level; cleared by "LevelStarted".
    static bool SessionStartedFromLevel;

    StoreOfferAction(std::shared_ptr<StoreOfferFeature> feature, std::shared_ptr<StoreOffer> offer,
                     std::shared_ptr<Placement> placement, FunnelPtr funnel, bool shouldActivate);

    static void RegisterPlacements(PlacementCollection& placements,
                                   std::shared_ptr<StoreOfferFeature> feature = nullptr,
                                   std::shared_ptr<PlayerInventory> inventory = nullptr);

    // Starts the offer first when asked to; an offer that cannot start shows nothing.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<StoreOfferPopupInData>& InData() const noexcept { return inData_; }

private:
    std::weak_ptr<StoreOfferFeature> feature_;
    std::shared_ptr<StoreOfferPopupInData> inData_;
};

} // namespace Corvella::Tillora
