/*
 * Decides whether the store popup shows a VIP card and which plan it offers, working only from the
 * feature's state and the option query passed in.
 */
#include "store/features/VipBenefitsExtensions.h"

#include "store/features/VipBenefitsFeature.h"
#include "store/pages/PaymentPageOption.h"

namespace Corvella::Tillora {

namespace {

bool HasBadgeText(const PaymentPageOption& option) {
    const std::optional<std::string> text = option.BadgeText();
    return text && !text->empty();
}

} // namespace

bool VipBenefitsExtensions::ShowsStoreOffer(const VipBenefitsFeature& feature) {
    if (feature.HasActiveVipSubscription() || !feature.IsInitializedAndEnabled() || !feature.ActiveCampaign()) {
        return false;
    }
    std::string value;
    return feature.ActiveCampaign()->Data().TryGetValue("show_store_offer", value) && value == "1";
}

bool VipBenefitsExtensions::TryPickStoreOption(const std::vector<std::int32_t>& plans, const PaymentPageQuery& query,
                                               std::shared_ptr<PaymentPageOption>& option) {
    option.reset();
    for (const std::int32_t plan : plans) {
        std::shared_ptr<PaymentPageOption> candidate;
        if (!query.TryGetOptionByGroup(plan, candidate) || !candidate) {
            continue;
        }
        // One advantage is enough, even if the choice has another: a badged plan replaces an
        // unbadged best-value one, and a later best-value plan without a badge can replace that in
        // turn.
        if (!option || (!option->IsSale() && candidate->IsSale()) ||
            (!HasBadgeText(*option) && HasBadgeText(*candidate)) ||
            (!option->IsBestValue() && candidate->IsBestValue()) || (option->IsPopular() && candidate->IsPopular())) {
            option = candidate;
        }
        // The first plan found is taken above, so the choice is not null here.
        if (option->IsSale()) {
            break;
        }
    }
    return option != nullptr;
}

} // namespace Corvella::Tillora
