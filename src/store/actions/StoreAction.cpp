/*
 * Opens the store popup from a placement and acts on how it closed. The placement listener queues
 * either a StoreAction or a message that purchasing is unavailable; InvokeAsync tests connection
 * and store when the action runs, as either may have changed while it was queued. Once the popup
 * has closed, OnPopupClosed works out an outcome, schedules the reward and the confirmation after
 * a purchase, and raises the store-closed placement with that outcome.
 */
#include "store/actions/StoreAction.h"

#include "store/actions/ProductPurchasedAction.h"
#include "store/actions/PurchaseMessages.h"
#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/PurchasingExtensions.h"
#include "store/views/StoreLocalization.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// Checks the store inside the initializer lists, so a null one throws before an action exists and
// store_ can be used later without a check.
std::shared_ptr<StoreFeature> Required(std::shared_ptr<StoreFeature> store) {
    if (!store) {
        throw ArgumentNullException("store");
    }
    return store;
}

std::shared_ptr<StorePopupInData> LobbyInData(FunnelPtr funnel, bool outOfCoins) {
    auto inData = std::make_shared<StorePopupInData>(std::move(funnel), false, outOfCoins, ScrollToEnum::None);
    inData->ScreenSource = ScreenSource::Lobby;
    return inData;
}

} // namespace

// The base class is initialized before the members, so it takes a copy of the funnel and null
// in-data; the in-data, built afterwards, takes the original funnel and is handed to the base in
// the body.
StoreAction::StoreAction(std::shared_ptr<StoreFeature> store, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                         bool outOfCoins)
    : PopupAction(Popups::PopupID::store, nullptr, std::move(placement), funnel, false),
      store_(Required(std::move(store))), inData_(LobbyInData(std::move(funnel), outOfCoins)) {
    SetPopupInData(inData_);
}

// The funnel is read from inData for the base class before inData is moved into the member. A null
// inData gives a null funnel.
StoreAction::StoreAction(std::shared_ptr<StoreFeature> store, std::shared_ptr<StorePopupInData> inData)
    : PopupAction(Popups::PopupID::store, inData, nullptr, inData ? inData->Funnel : nullptr, false),
      store_(Required(std::move(store))), inData_(std::move(inData)) {}

std::shared_ptr<StoreAction> StoreAction::Create(std::shared_ptr<StoreFeature> feature,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return nullptr;
    }
    return std::make_shared<StoreAction>(std::move(feature), std::move(placement), std::move(funnel), false);
}

void StoreAction::RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                     std::shared_ptr<StoreFeature> feature,
                                     std::shared_ptr<IPurchasingApi> purchasingApi) {
    (void)player;
    // Weak pointers, so the registered listeners do not keep the feature or the purchasing service
    // alive.
    std::weak_ptr<StoreFeature> weakFeature = feature;
    std::weak_ptr<IPurchasingApi> weakPurchasing = purchasingApi;
    placements[StorePlacement]->AddListener([weakFeature, weakPurchasing](IUiActionQueue& queue, PlacementArgs& args) {
        const std::shared_ptr<IPurchasingApi> purchasing = weakPurchasing.lock();
        if (!PurchasingExtensions::IsInitializedAndAvailable(purchasing.get(),
                                                             Popups::PopupEnvironment::Current().network.get())) {
            queue.Add(std::make_shared<PurchasingUnavailableAction>(args.GetPlacement(), args.Funnel()), 0);
            return;
        }
        // A store feature that is gone or not enabled adds nothing, not even a message; the
        // message belongs to the purchasing check above.
        if (std::shared_ptr<StoreFeature> store = weakFeature.lock(); store && store->IsInitializedAndEnabled()) {
            queue.Add(std::make_shared<StoreAction>(std::move(store), args.GetPlacement(), args.Funnel(), false),
                      Priority);
        }
    });
    // The store after a personal offer closed unbought would need the placement the offer came from
    // ("OutOfCoins"); the collection sets the arguments' placement to the one raised ("PersonalOfferClosed") and
    // the offer passes no other, so the condition never holds: the listener stays, adds nothing, and says so once.
    auto told = std::make_shared<bool>(false);
    placements[PersonalOfferClosedPlacement]->AddListener([told](IUiActionQueue&, PlacementArgs&) {
        if (!*told) {
            *told = true;
            Engine::Debug::Log("[StoreAction] PersonalOfferClosed opens no store: its arguments name that placement, "
                               "never the OutOfCoins the offer came from");
        }
    });
}

Task<> StoreAction::InvokeAsync(CancellationToken cancellationToken) {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    // Read once, so that the check and the choice of message agree: offline gives the no-internet
    // text whatever the store says, online with the store unavailable gives the not-initialized
    // one.
    const bool online = popups.IsInternetReachable();
    if (online && store_->IsStoreAvailable()) {
        return PopupAction::InvokeAsync(std::move(cancellationToken));
    }
    ScheduleNextAction(PurchaseMessages::MessageAction(
        online ? PurchaseMessages::StoreNotInitialized() : PurchaseMessages::NoInternet(), GetPlacement(), Funnel()));
    return Task<>::CompletedTask();
}

void StoreAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    (void)cancelled;
    Outcome outcome = Closed;
    // Null out-data or data of another type fails the cast and stays Closed.
    // PurchaseResultOutData(nullptr) has Purchased true but no result, so it ends as NotPurchased;
    // one with a result ends as Purchased.
    if (const auto* result = dynamic_cast<const PurchaseResultOutData*>(outData.get()); result && result->Purchased) {
        if (result->PurchaseResult) {
            outcome = Purchased;
            const std::shared_ptr<SkuBundle>& reward = result->PurchaseResult->Reward();
            // A null reward becomes a default-made bundle, so the reward action and the
            // confirmation are scheduled all the same. The reward collects automatically with no
            // delay.
            ScheduleNextActions(std::make_shared<Presentation::SkuBundleRewardAction>(
                                    reward ? *reward : SkuBundle(), GetPlacement(), Funnel(),
                                    StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f),
                                std::make_shared<ProductPurchasedAction>(GetPlacement(), Funnel()));
        } else {
            outcome = NotPurchased;
        }
    }
    // Raised for each of the three outcomes, after any follow-ups are scheduled. A missing funnel
    // is replaced by a default one, whereas SkuBundleRewardAction throws in that case.
    InvokePlacement(StoreClosedPlacement,
                    std::make_shared<PlacementArgs>(static_cast<std::int32_t>(outcome),
                                                    Funnel() ? Funnel() : Corvella::Funnel::CreateDefault()));
}

} // namespace Corvella::Tillora
