/*
 * Answers price queries from a product list handed over once, and answers a purchase with a failed
 * result through its callback.
 */
#include "app/StandInPurchasing.h"

#include "store/pages/PaymentPageOption.h"

#include <utility>

namespace Corvella::App {

void StandInPurchasing::Initialize(Store::ProductCollection products) {
    if (initialized_) {
        return;
    }
    // Products and flag are set before the event is raised, so a handler can already ask for
    // prices.
    products_ = std::move(products);
    initialized_ = true;
    initializeCompleted_.Raise(Popups::PurchasingInitializeResult{});
}

const Store::ProductMetadata* StandInPurchasing::GetProductInfo(const std::string& productId) const {
    // An unknown product and one without metadata both give null.
    const auto product = products_.WithID(productId);
    return product && product->Metadata() ? &*product->Metadata() : nullptr;
}

void StandInPurchasing::Purchase(const Tillora::PaymentPageOption& option, std::shared_ptr<const Funnel> funnel,
                                 std::any payload,
                                 std::function<void(const Popups::PurchaseCompletedEventArgs&)> callback) {
    (void)funnel;
    (void)payload;
    if (!callback) {
        return;
    }
    Popups::PurchaseCompletedEventArgs result;
    result.success = false;
    // An option without a product id is reported with an empty one.
    result.productId = option.ProductId().value_or(std::string());
    result.error = RefusedError;
    callback(result);
}

} // namespace Corvella::App
