/*
 * Answers a store start and a buy alike with a "purchasing unavailable" failure, reported to the
 * listener inside the call, so no request is left pending; with the listener gone, a buy ends
 * silently.
 */
#include "app/GamePurchaseProvider.h"

namespace Corvella::App {

void GamePurchaseProvider::Initialize(Billing::StoreConfiguration, std::weak_ptr<Billing::IStoreListener> listener) {
    listener_ = std::move(listener);
    // Stored before the listener is called, so a handler that reads InitializeResult already finds
    // the error, and it is kept even when the listener has gone.
    initialized_ = UnavailableError;
    if (const auto held = listener_.lock()) {
        held->OnInitializeFailed(Billing::InitializationFailureReason::PurchasingUnavailable, UnavailableError);
    }
}

void GamePurchaseProvider::InitiatePurchase(const std::string& productId) {
    if (const auto held = listener_.lock()) {
        Billing::StoreProduct product;
        product.Id = productId;
        held->OnPurchaseFailed(product, Billing::PurchaseFailureReason::PurchasingUnavailable);
    }
}

} // namespace Corvella::App
