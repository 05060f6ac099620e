#pragma once

// The saga's popup actions. The level popup (saga_main_popup) continues, as it closes, into the VIP offer (its
// out-data asks for it; the offer in the trial-ended state the out-data names) or else into the lock screen (the
// trial ended); the lock screen (saga_lock_screen_popup) continues into the VIP offer or else back into the level
// popup (the trial opened while it was shown; a new action on the default queue). Other out-data, or none: nothing
// follows. Neither needs a connection. An action made without VIP offers (the level flow queues the level popup
// without them) uses the ones the application installed (SagaVipOfferEnvironment), none while none is installed.
// Main thread only.

#include "events/IVipOfferActions.h"
#include "events/saga/actions/SagaPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "framework/common/InstalledServices.h"

#include <memory>

namespace Corvella::Tillora {

struct SagaVipOfferServices {
    std::shared_ptr<const IVipOfferActions> offers;
};
using SagaVipOfferEnvironment = InstalledServices<SagaVipOfferServices>;

class SagaMainPopupAction final : public Popups::PopupAction {
public:
    // Without VIP offers nothing follows where the offer would.
    SagaMainPopupAction(std::shared_ptr<SagaMainPopupInData> inData, std::shared_ptr<Placement> placement,
                        FunnelPtr funnel, std::shared_ptr<const IVipOfferActions> vipOffers = nullptr);

    const std::shared_ptr<const IVipOfferActions>& VipOffers() const noexcept { return vipOffers_; }
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<const IVipOfferActions> vipOffers_;
};

class SagaLockScreenPopupAction final : public Popups::PopupAction {
public:
    SagaLockScreenPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                              std::shared_ptr<const IVipOfferActions> vipOffers = nullptr);

    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<const IVipOfferActions> vipOffers_;
};

} // namespace Corvella::Tillora
