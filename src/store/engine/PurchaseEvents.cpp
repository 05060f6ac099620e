/*
 * Fills the arguments of a finished purchase along two paths: success copies everything from the
 * result, failure takes the parts one by one and leaves the result empty. Succeeded looks at the
 * result alone, so the two paths stay distinguishable.
 */
#include "store/engine/PurchaseEvents.h"

#include "player/skus/SkuBundle.h"

namespace Corvella::Tillora {

PurchaseCompletedEventArgs::PurchaseCompletedEventArgs(std::shared_ptr<const PurchaseResult> result, bool restored)
    : result_(std::move(result)), restored_(restored) {
    // A null result leaves product, option, reward and funnel empty; the event then counts as not
    // succeeded, yet carries no failure reason.
    if (result_) {
        product_ = result_->Product();
        option_ = result_->PpOption();
        rewardBundle_ = result_->Reward();
        funnel_ = result_->Funnel();
    }
}

PurchaseCompletedEventArgs::PurchaseCompletedEventArgs(std::shared_ptr<const Store::Product> product,
                                                       std::shared_ptr<const PaymentPageOption> option,
                                                       std::shared_ptr<const Corvella::Funnel> funnel, bool restored,
                                                       Billing::PurchaseFailureReason reason,
                                                       std::string failReasonText)
    : product_(std::move(product)), option_(std::move(option)), funnel_(std::move(funnel)), restored_(restored),
      failReason_(reason),
      failReasonText_(failReasonText.empty() ? Billing::ToString(reason) : std::move(failReasonText)) {
    // Set in the body, since a constructor's initializer list cannot name a member of the base
    // class.
    Cancelled = reason == Billing::PurchaseFailureReason::UserCancelled;
}

std::optional<std::string> PurchaseCompletedEventArgs::ProductId() const {
    if (!product_) {
        return std::nullopt;
    }
    return std::string(product_->Id());
}

} // namespace Corvella::Tillora
