/*
 * Stands in for a purchase manager when there is none: registrations are dropped and a purchase
 * fails at once.
 */
#include "store/IPurchaseManager.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Store {

const std::shared_ptr<NullPurchaseManager>& NullPurchaseManager::Instance() {
    static const auto instance = std::make_shared<NullPurchaseManager>();
    return instance;
}

void NullPurchaseManager::SetConsumer(std::int32_t, std::weak_ptr<IPurchaseConsumer>) {}

Task<PurchaseResult> NullPurchaseManager::PurchaseAsync(std::int32_t, std::shared_ptr<const Corvella::Funnel>,
                                                        std::optional<std::string>, CancellationToken) {
    // This is no coroutine, so the exception leaves the call itself and the caller never gets a
    // task to await.
    throw NotImplementedException("The purchase manager is not available.");
}

} // namespace Corvella::Store
