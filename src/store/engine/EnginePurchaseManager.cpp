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

template <typename TArgs>
void EnginePurchaseManager::RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name) {
    try {
        event.Raise(args);
    } catch (...) {
        logger_->LogError(std::current_exception(), "A handler of {Event} failed", std::string(name));
    }
}

void EnginePurchaseManager::Buy(Order order, std::function<void(const PurchaseProviderResult&)> done) {
    if (!initialized_ || busy_) {
        done(PurchaseProviderResult{.Success = false,
                                    .Error = busy_ ? BusyError : NotInitializedError,
                                    .TransactionId = {},
                                    .Reason = std::nullopt,
                                    .Deferred = false});
        return;
    }
    if (!order.PurchaseFunnel) {
        order.PurchaseFunnel = Funnel::CreateDefault();
    }
    RaiseLogged(
        purchaseInitiated_,
        PurchaseInitiatedEventArgs{
            .PpOption = order.Option, .ProductId = order.ProductId, .Funnel = order.PurchaseFunnel, .Payload = order.Payload},
        "PurchaseInitiated");
    busy_ = true;
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    const std::string productId = order.ProductId;
    provider_->Purchase(productId,
                        [weak, order = std::move(order), done = std::move(done)](const PurchaseProviderResult& answer) {
                            if (auto self = weak.lock()) {
                                self->Finish(order, answer, done);
                            } else {
                                done(answer);
                            }
                        });
}

void EnginePurchaseManager::Finish(const Order& order, const PurchaseProviderResult& answer,
                                   const std::function<void(const PurchaseProviderResult&)>& done) {
    busy_ = false;
    PurchaseProviderResult result = answer;
    if (answer.Deferred) {
        logger_->LogInformation("OnDeferredPurchase(product={Product})", order.ProductId);
        RaiseLogged(
            purchaseDeferred_,
            PurchaseDeferredEventArgs{.PpOption = order.Option, .ProductId = order.ProductId, .Funnel = order.PurchaseFunnel},
            "PurchaseDeferred");
        // The caller's purchase ends here; the payment arrives later on its own.
        result = PurchaseProviderResult{.Success = false,
                                        .Error = ToString(PurchaseFailureReason::Unknown),
                                        .TransactionId = {},
                                        .Reason = PurchaseFailureReason::Unknown,
                                        .Deferred = true};
    }
    PurchaseCompletedEventArgs completed{.Succeeded = result.Success,
                                         .Cancelled = false,
                                         .IsRestored = false,
                                         .ProductId = order.ProductId,
                                         .TransactionId = {},
                                         .PpOption = order.Option,
                                         .Funnel = order.PurchaseFunnel,
                                         .FailReason = std::nullopt,
                                         .FailReasonText = {}};
    if (result.Success) {
        completed.TransactionId = result.TransactionId;
        Consume(order, PurchaseResult{.PaymentPageId = order.PaymentPageId,
                                      .ProductId = order.ProductId,
                                      .TransactionId = result.TransactionId});
    } else {
        const PurchaseFailureReason reason = result.Reason.value_or(PurchaseFailureReason::Unknown);
        completed.FailReason = reason;
        completed.Cancelled = reason == PurchaseFailureReason::UserCancelled;
        completed.FailReasonText = result.Error.empty() ? ToString(reason) : result.Error;
        if (result.Error.empty()) {
            result.Error = completed.FailReasonText;
        }
    }
    try {
        done(result);
    } catch (...) {
        logger_->LogError(std::current_exception(), "The purchase's answer failed");
    }
    RaiseLogged(purchaseCompleted_, completed, "PurchaseCompleted");
}

void EnginePurchaseManager::Consume(const Order& order, const PurchaseResult& purchase) {
    const auto found = consumers_.find(order.PaymentPageId);
    if (found == consumers_.end()) {
        return;
    }
    if (auto consumer = found->second.lock()) {
        try {
            consumer->Consume(purchase);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The consumer of {Product} failed", order.ProductId);
        }
    }
}

void EnginePurchaseManager::Purchase(const Tillora::PaymentPageOption& option, std::shared_ptr<const Funnel> funnel,
                                     std::any payload,
                                     std::function<void(const Popups::PurchaseCompletedEventArgs&)> callback) {
    const std::string productId = option.ProductId().value_or("");
    auto report = [callback = std::move(callback), productId](const PurchaseProviderResult& result) {
        if (callback) {
            callback(Popups::PurchaseCompletedEventArgs{
                .success = result.Success, .productId = productId, .error = result.Success ? "" : result.Error});
        }
    };
    if (productId.empty()) {
        report(PurchaseProviderResult{
            .Success = false, .Error = NoProductError, .TransactionId = {}, .Reason = std::nullopt, .Deferred = false});
        return;
    }
    Buy(Order{.Option = std::make_shared<const Tillora::PaymentPageOption>(option),
              .PaymentPageId = option.PpId(),
              .ProductId = productId,
              .PurchaseFunnel = std::move(funnel),
              .Payload = std::move(payload)},
        std::move(report));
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
    Buy(Order{.Option = nullptr,
              .PaymentPageId = paymentPageId,
              .ProductId = productId,
              .PurchaseFunnel = nullptr,
              .Payload = {}},
        [completion, paymentPageId, productId](const PurchaseProviderResult& result) {
            if (result.Success) {
                completion.TrySetResult(PurchaseResult{
                    .PaymentPageId = paymentPageId, .ProductId = productId, .TransactionId = result.TransactionId});
            } else if (result.Reason == PurchaseFailureReason::UserCancelled) {
                completion.TrySetCanceled();
            } else {
                completion.TrySetException(std::make_exception_ptr(InvalidOperationException(result.Error)));
            }
        });
    return completion.Task();
}

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return std::to_string(static_cast<std::int32_t>(reason));
}

} // namespace Corvella::Store
