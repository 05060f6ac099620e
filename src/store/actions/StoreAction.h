#pragma once

// The UI action that opens the store: it records where the player comes from ("OutOfCoins" when the player was
// sent for lack of coins, else "Placement") and opens the store screen, then completes. Without a store screen it
// completes at once. Main thread only.

#include "framework/core/Task.h"
#include "placements/PlacementAction.h"
#include "placements/PlacementStandIn.h"
#include "store/IStoreScreen.h"
#include "ui/popups/IPopupData.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

// Where the store opens scrolled to.
enum class ScrollToEnum : std::int32_t { None = 0, NoAdsBundle = 1 };

// The store popup's in-data: the funnel it is opened with and where it scrolls to; the action passes it on
// unchanged.
class StorePopupInData : public Popups::PopupData {
public:
    StorePopupInData(FunnelPtr funnel, ScrollToEnum scrollTo) : PopupData(std::move(funnel)), ScrollTo(scrollTo) {}

    ScrollToEnum ScrollTo = ScrollToEnum::None;
};

// The placements of the store's start-up registration (StoreAction::RegisterPlacements).
struct StoreActionRows {
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"Store", "PersonalOfferClosed"};
};

class StoreAction : public PlacementAction {
public:
    static constexpr const char* OutOfCoinsSource = "OutOfCoins";
    static constexpr const char* PlacementSource = "Placement";

    // The start-up's registration, given the store feature: listeners on "Store" and "PersonalOfferClosed" that
    // queue nothing until the store feature's own rules come; without a store feature it registers nothing.
    template <typename... Args> static void RegisterPlacements(PlacementCollection& placements, const Args&... args) {
        PlacementStandIn<StoreActionRows>::RegisterPlacements(placements, args...);
    }

    StoreAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                bool outOfCoins);

    // Opens the store with `inData` (its funnel is the action's), from no placement.
    StoreAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<const StorePopupInData> inData);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    bool OutOfCoins() const noexcept { return outOfCoins_; }
    // The store popup's in-data; none when the action was made without.
    const std::shared_ptr<const StorePopupInData>& InData() const noexcept { return inData_; }

private:
    std::shared_ptr<Store::IStoreScreen> store_;
    bool outOfCoins_;
    std::shared_ptr<const StorePopupInData> inData_;
};

} // namespace Corvella::Tillora
