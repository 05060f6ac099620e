#pragma once

// The placement action of the personal offer popup ("personal_offer", 24) and the personal offers' listeners.
//
// RegisterPlacements puts a listener on 17 placements; each asks the feature for the offer of its trigger with the
// placement's funnel and queues a PersonalOfferAction at priority 0 unless said ("purchasing available": the
// purchase service initialized and the internet reachable):
//   "PersonalOffer"            nothing during the daily chase; without purchasing the purchasing-unavailable
//                              message; else the active offer of the group in the integer, at priority 1000;
//   "OutOfCoins"               without purchasing the message; else `OutOfCoins`, or without an offer the store
//                              (both only when the row keeps them: another listener may open the store there);
//   "TrailOutOfSpins"          without purchasing nothing; else `TrailOutOfSpins`, or the loading circle and the
//                              store;
//   "TrailProgress"            `TrailProgressPercent` with the integer as its argument;
//   "TrailChestReached", "TrailFinalChestReached", "OutOfBoostersExceptHose", "SeasonalQuestClosed",
//   "GAELobbyProgressClosed", "WofSpinned"   their trigger, purchasing or not;
//   "AppLoaded", "TaskCompleted", "Purchase"  their trigger with purchasing;
//   "BackToLobby"              `LevelCompleted` with purchasing, at priority -1;
//   "StoreClosed"              `StoreClose` with purchasing, unless the store closed after a purchase (integer 1);
//   "InterstitialAdsClosed"    nothing during the daily chase; else its trigger;
//   "LevelCompleted"           `PiggyFilled` while the piggy bank holds a full piggy.
//
// The action waits for the offer's background (started when it is made, 5 s at most) under the loading circle,
// then shows the popup. When the popup closes the outcome is 1 after a purchase (the reward popup, then the
// product-purchased popup, come next), 2 after an attempt that bought nothing, 0 otherwise, and the action
// raises "PersonalOfferClosed" with it. The purchase itself is granted once by the feature (the PO page's
// consumer) before the popup hears of it: this only presents it. Main thread only.

#include "store/features/PersonalOfferFeature.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IPurchasingApi;
class StoreFeature;

class PersonalOfferPopupInData final : public Popups::PopupData {
public:
    PersonalOfferPopupInData() = default;
    PersonalOfferPopupInData(FunnelPtr funnel, std::shared_ptr<PersonalOffer> offer, std::string placement)
        : PopupData(std::move(funnel)), Po(std::move(offer)), Placement(std::move(placement)) {}

    std::shared_ptr<PersonalOffer> Po;
    // The placement that opened it ("" without one): the analytics' source and the purchase's payload.
    std::string Placement;
};

// The game's side of the listeners and the action (each none: the answer in brackets).
struct PersonalOfferActionServices {
    // The purchase service is initialized and the internet reachable (no).
    std::function<bool()> IsPurchasingAvailable;
    // The daily chase runs (no).
    std::function<bool()> IsDailyChaseActive;
    // The piggy bank holds a current piggy that is full (no).
    std::function<bool()> IsPiggyFull;
    // The loading circle (nothing).
    std::function<void()> StartLoadingCircle;
    std::function<void()> StopLoadingCircle;
    // The store a trigger without an offer opens ("OutOfCoins", "TrailOutOfSpins"); none: nothing is queued.
    std::function<UiActionPtr(std::shared_ptr<Placement>, FunnelPtr)> StoreFallback;
    // Whether "OutOfCoins" queues the store fallback and the purchasing-unavailable message itself (false: another
    // listener there opens the store or shows the message, and the row queues only an offer).
    bool StoreOnOutOfCoins = true;
};

class PersonalOfferAction final : public Popups::PopupAction {
public:
    static constexpr const char* PersonalOfferPlacement = "PersonalOffer";
    static constexpr const char* ClosedPlacement = "PersonalOfferClosed";
    static constexpr std::int32_t ExplicitPriority = 1000;
    static constexpr std::int32_t BackToLobbyPriority = -1;
    static constexpr std::int32_t ImageTimeoutSeconds = 5;
    static constexpr std::array Placements{"PersonalOffer",
                                           "OutOfCoins",
                                           "TrailOutOfSpins",
                                           "TrailProgress",
                                           "TrailChestReached",
                                           "TrailFinalChestReached",
                                           "OutOfBoostersExceptHose",
                                           "AppLoaded",
                                           "BackToLobby",
                                           "TaskCompleted",
                                           "StoreClosed",
                                           "Purchase",
                                           "InterstitialAdsClosed",
                                           "SeasonalQuestClosed",
                                           "GAELobbyProgressClosed",
                                           "WofSpinned",
                                           "LevelCompleted"};

    // Starts the offer's background download; ArgumentNullException "offer" without one.
    PersonalOfferAction(std::shared_ptr<PersonalOffer> offer, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                        std::shared_ptr<const PersonalOfferActionServices> services = nullptr);

    // The action of the configured offer `offerId` while it can activate (the in-app messages' call to action);
    // none without a feature or such an offer.
    static std::shared_ptr<PersonalOfferAction> Create(const std::shared_ptr<PersonalOfferFeature>& feature,
                                                       std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                       std::int32_t offerId);
    // Nothing without a feature.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<PersonalOfferFeature> feature,
                                   PersonalOfferActionServices services);
    // The start-up's registration before the feature exists: each placement gets a listener that queues nothing.
    static void RegisterPlacements(PlacementCollection& placements);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<PersonalOfferPopupInData>& InData() const noexcept { return inData_; }
    // The outcome of the last closing (0 closed, 1 purchased, 2 an attempt that bought nothing).
    std::int32_t Outcome() const noexcept { return outcome_; }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    static Task<> ShowAfterImageAsync(std::shared_ptr<PersonalOfferAction> self, CancellationToken token);

    std::shared_ptr<PersonalOfferPopupInData> inData_;
    std::shared_ptr<const PersonalOfferActionServices> services_;
    Task<> loadTask_;
    bool hasLoadTask_ = false;
    std::int32_t outcome_ = 0;
};

} // namespace Corvella::Tillora
