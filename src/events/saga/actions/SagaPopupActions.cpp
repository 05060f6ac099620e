/*
 * Chains the saga's popups: each action reads the out-data its popup closed with and picks at most
 * one follow-up. The level popup leads to the VIP offer or the lock screen, and the lock screen to
 * the VIP offer or back to the level popup. The offer factory is handed along, so the whole chain
 * uses the same one.
 */
#include "events/saga/actions/SagaPopupActions.h"

#include "placements/PlacementCollection.h"

namespace Corvella::Tillora {

namespace {

// An offer factory passed in wins over the installed one. The installed one is read when the
// action is built, so a later change of the environment does not reach an existing action.
std::shared_ptr<const IVipOfferActions> OrInstalled(std::shared_ptr<const IVipOfferActions> offers) {
    return offers ? std::move(offers) : SagaVipOfferEnvironment::Current().offers;
}

} // namespace

SagaMainPopupAction::SagaMainPopupAction(std::shared_ptr<SagaMainPopupInData> inData,
                                         std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                         std::shared_ptr<const IVipOfferActions> vipOffers)
    : PopupAction(Popups::PopupID::saga_main_popup, std::move(inData), std::move(placement), std::move(funnel), false),
      vipOffers_(OrInstalled(std::move(vipOffers))) {}

void SagaMainPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // Closing without out-data, or with data of another type, gives null here and nothing follows.
    const auto* out = dynamic_cast<const SagaMainPopupOutData*>(outData.get());
    if (out == nullptr) {
        return;
    }
    if (out->ShowVipSubscriptionOffer) {
        // Only the offer follows, in the trial-ended state when the trial ended too.
        if (vipOffers_) {
            ScheduleNextAction(vipOffers_->MakeVipOfferAction(GetPlacement(), out->IsSagaTrialEnded, Funnel()));
        }
        // Returns even when there is no offer factory, so a requested offer is not replaced by the
        // lock screen.
        return;
    }
    if (out->IsSagaTrialEnded) {
        ScheduleNextAction(std::make_shared<SagaLockScreenPopupAction>(GetPlacement(), Funnel(), vipOffers_));
    }
}

SagaLockScreenPopupAction::SagaLockScreenPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                     std::shared_ptr<const IVipOfferActions> vipOffers)
    : PopupAction(Popups::PopupID::saga_lock_screen_popup, std::make_shared<Popups::DummyPopupData>(),
                  std::move(placement), std::move(funnel), false),
      vipOffers_(OrInstalled(std::move(vipOffers))) {}

void SagaLockScreenPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    const auto* out = dynamic_cast<const SagaLockScreenPopupOutData*>(outData.get());
    if (out == nullptr) {
        return;
    }
    if (out->OpenVipOfferPopup) {
        if (vipOffers_) {
            // The trial-ended flag is false here; only the level popup's path can set it.
            ScheduleNextAction(vipOffers_->MakeVipOfferAction(GetPlacement(), false, Funnel()));
        }
        return;
    }
    if (out->OpenSagaMainPopup) {
        // The level popup goes through the placement collection with a null placement and priority
        // 0 instead of being scheduled as the next action. Without a collection nothing opens.
        if (PlacementCollection* placements = Placements()) {
            placements->Invoke(std::make_shared<SagaMainPopupAction>(std::make_shared<SagaMainPopupInData>(Funnel()),
                                                                     nullptr, Funnel(), vipOffers_),
                               0);
        }
    }
}

} // namespace Corvella::Tillora
