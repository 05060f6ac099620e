#include "store/IPurchaseManager.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Store {

std::shared_ptr<NullPurchaseManager> NullPurchaseManager::Shared() {
    static const auto instance = std::make_shared<NullPurchaseManager>();
    return instance;
}

void NullPurchaseManager::SetConsumer(std::int32_t, std::weak_ptr<IPurchaseConsumer>) {}

Task<PurchaseResult> NullPurchaseManager::PurchaseAsync(std::int32_t, std::string, CancellationToken) {
    return Task<PurchaseResult>::FromException(
        std::make_exception_ptr(NotImplementedException("The purchase manager is not available.")));
}

} // namespace Corvella::Store
