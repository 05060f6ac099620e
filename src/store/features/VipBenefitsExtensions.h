#pragma once

// What the store popup asks the VIP feature for its VIP card: express pay buttons are never shown in this game, and
// which of the campaign's plans the card sells.

#include "features/segments/ISegmentQuery.h"
#include "store/pages/PaymentPageQuery.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageOption;
class VipBenefitsFeature;

struct VipBenefitsExtensions {
    static bool IsApplePayButtonsEnabled(const VipBenefitsFeature*, const Segments::ISegmentQuery*) { return false; }

    // The store shows a VIP card: no subscription is active, a campaign is, and its data "show_store_offer" is
    // exactly "1".
    static bool ShowsStoreOffer(const VipBenefitsFeature& feature);
    // The plan the store's VIP card sells: walking the plans in order, a found plan replaces the choice when there is
    // none yet, or it is on sale and the choice is not, or it has a badge text and the choice has none, or it is best
    // value and the choice is not, or both are popular; the walk stops once the choice is on sale. False (null) when
    // no plan's option is in the query.
    static bool TryPickStoreOption(const std::vector<std::int32_t>& plans, const PaymentPageQuery& query,
                                   std::shared_ptr<PaymentPageOption>& option);
};

} // namespace Corvella::Tillora
