#include "store/engine/EnginePurchaseManager.h"

#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Store {

EnginePurchaseManager::EnginePurchaseManager(std::shared_ptr<IPurchaseProvider> provider,
                                             std::vector<std::string> consumables,
                                             std::vector<std::string> subscriptions,
                                             std::shared_ptr<Logging::ILogger> logger)
    : provider_(std::move(provider)), consumables_(std::move(consumables)), subscriptions_(std::move(subscriptions)),
      logger_(std::move(logger)) {
    if (!provider_) {
        throw ArgumentNullException("provider");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

Task<> EnginePurchaseManager::InitializeAsync() {
    if (initialization_) {
        return initialization_->Task();
    }
    initialization_.emplace();
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    TaskCompletionSource<> done = *initialization_;
    provider_->Initialize(consumables_, subscriptions_, [weak, done](const PurchaseProviderResult& result) {
        if (auto self = weak.lock()) {
            self->initialized_ = result.Success;
            if (result.Success) {
                self->logger_->LogInformation("Purchasing initialized");
            } else {
                self->logger_->LogWarning("Purchasing not initialized: {Error}", result.Error);
            }
            self->initializeCompleted_.Raise(
                Popups::PurchasingInitializeResult{.success = result.Success, .error = result.Error});
        }
        done.TrySetResult();
    });
    return initialization_->Task();
}

const ProductMetadata* EnginePurchaseManager::GetProductInfo(const std::string& productId) const {
    return provider_->GetProductInfo(productId);
}

void EnginePurchaseManager::Buy(const std::string& productId, std::function<void(const PurchaseProviderResult&)> done) {
    if (!initialized_ || busy_) {
        done(PurchaseProviderResult{
            .Success = false, .Error = busy_ ? BusyError : NotInitializedError, .TransactionId = {}});
        return;
    }
    busy_ = true;
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    provider_->Purchase(productId, [weak, done = std::move(done)](const PurchaseProviderResult& result) {
        if (auto self = weak.lock()) {
            self->busy_ = false;
        }
        done(result);
    });
}

void EnginePurchaseManager::Purchase(const Tillora::PaymentPageOption& option, std::shared_ptr<const Funnel>, std::any,
                                     std::function<void(const Popups::PurchaseCompletedEventArgs&)> callback) {
    const std::string productId = option.ProductId().value_or("");
    auto report = [callback = std::move(callback), productId](const PurchaseProviderResult& result) {
        if (callback) {
            callback(Popups::PurchaseCompletedEventArgs{
                .success = result.Success, .productId = productId, .error = result.Success ? "" : result.Error});
        }
    };
    if (productId.empty()) {
        report(PurchaseProviderResult{.Success = false, .Error = NoProductError, .TransactionId = {}});
        return;
    }
    Buy(productId, std::move(report));
}

void EnginePurchaseManager::SetConsumer(std::int32_t paymentPageId, std::weak_ptr<IPurchaseConsumer> consumer) {
    if (consumer.expired()) {
        consumers_.erase(paymentPageId);
        return;
    }
    consumers_[paymentPageId] = std::move(consumer);
}

Task<PurchaseResult> EnginePurchaseManager::PurchaseAsync(std::int32_t paymentPageId, std::string productId,
                                                          CancellationToken) {
    TaskCompletionSource<PurchaseResult> completion;
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    Buy(productId, [weak, completion, paymentPageId, productId](const PurchaseProviderResult& result) {
        if (result.Success) {
            const PurchaseResult purchase{
                .PaymentPageId = paymentPageId, .ProductId = productId, .TransactionId = result.TransactionId};
            if (auto self = weak.lock()) {
                const auto found = self->consumers_.find(paymentPageId);
                if (found != self->consumers_.end()) {
                    if (auto consumer = found->second.lock()) {
                        consumer->Consume(purchase);
                    }
                }
            }
            completion.TrySetResult(purchase);
        } else {
            completion.TrySetException(std::make_exception_ptr(InvalidOperationException(result.Error)));
        }
    });
    return completion.Task();
}

} // namespace Corvella::Store
