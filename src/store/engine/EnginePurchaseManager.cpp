#include "store/engine/EnginePurchaseManager.h"

#include "store/pages/PaymentPageOption.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "platform/engine/EngineRuntime.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Store {

EnginePurchaseManager::EnginePurchaseManager(std::shared_ptr<IPurchaseProvider> provider,
                                             std::vector<std::string> consumables,
                                             std::vector<std::string> subscriptions,
                                             std::shared_ptr<Logging::ILogger> logger, PurchaseManagerStorage storage)
    : provider_(std::move(provider)), consumables_(std::move(consumables)), subscriptions_(std::move(subscriptions)),
      logger_(std::move(logger)), preferences_(std::move(storage.Preferences)), clock_(std::move(storage.Clock)),
      findOption_(std::move(storage.FindOption)), eventManager_(std::move(storage.EventManager)),
      appInfo_(std::move(storage.AppInfo)) {
    if (!provider_) {
        throw ArgumentNullException("provider");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!preferences_) {
        preferences_ = std::make_shared<EnginePurchasePreferences>();
    }
    if (!clock_) {
        Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
        clock_ = runtime && runtime->Options().clock ? runtime->Options().clock
                                                     : std::static_pointer_cast<IClock>(SystemClock::Shared());
    }
}

Task<> EnginePurchaseManager::InitializeAsync() {
    if (initialization_) {
        return initialization_->Task();
    }
    initialization_.emplace();
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    provider_->SetTransactionListener([weak](const StoreTransaction& transaction) {
        const auto self = weak.lock();
        return self ? self->OnTransaction(transaction) : TransactionAnswer::Pending;
    });
    TaskCompletionSource<> done = *initialization_;
    provider_->Initialize(consumables_, subscriptions_, [weak, done](const PurchaseProviderResult& result) {
        if (auto self = weak.lock()) {
            if (result.Success) {
                // What a restart interrupted comes back before anyone may buy.
                self->RestoreState();
                self->ProcessQueuedTransactions();
                self->logger_->LogInformation("Purchasing initialized");
            } else {
                self->logger_->LogWarning("Purchasing not initialized: {Error}", result.Error);
            }
            self->initialized_ = result.Success;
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

std::vector<std::string> EnginePurchaseManager::DeferredProductIds() const {
    std::vector<std::string> ids;
    ids.reserve(deferred_.size());
    for (const auto& entry : deferred_) {
        ids.push_back(entry.first);
    }
    return ids;
}

template <typename TArgs>
void EnginePurchaseManager::RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name) {
    try {
        event.Raise(args);
    } catch (...) {
        logger_->LogError(std::current_exception(), "A handler of {Event} failed", std::string(name));
    }
}

void EnginePurchaseManager::Buy(PurchaseData order, Done done) {
    if (!initialized_ || busy_) {
        done(PurchaseProviderResult{.Success = false,
                                    .Error = busy_ ? BusyError : NotInitializedError,
                                    .TransactionId = {},
                                    .Reason = std::nullopt,
                                    .Deferred = false});
        return;
    }
    if (pending_) {
        logger_->LogWarning("Inconsistent purchasing state: overriding pending purchase for {Product}",
                            pending_->Data.ProductId);
        // It may still have been paid: it waits with the parked ones instead of being forgotten.
        if (Park(pending_->Data.ProductId)) {
            logger_->LogWarning("The pending purchase of {Product} is dropped", pending_->Data.ProductId);
        }
        pending_.reset();
    }
    if (!order.PurchaseFunnel) {
        order.PurchaseFunnel = Funnel::CreateDefault();
    }
    RaiseLogged(purchaseInitiated_,
                PurchaseInitiatedEventArgs{.PpOption = order.Option,
                                           .ProductId = order.ProductId,
                                           .Funnel = order.PurchaseFunnel,
                                           .Payload = order.Payload},
                "PurchaseInitiated");
    order.Timestamp = clock_->UtcNow();
    const std::string productId = order.ProductId;
    logger_->LogInformation("Purchase {Purchase}", order.ToString(order.Timestamp));
    busy_ = true;
    // On the disk before the store is asked: a restart while the store decides finds it again.
    preferences_->SetString(PurchaseRecords::PurchaseDataKey, PurchaseRecords::Write(order.ToDto()));
    if (!preferences_->Flush()) {
        logger_->LogWarning("The pending purchase of {Product} could not be written", productId);
    }
    pending_ = Pending{.Data = std::move(order), .Answer = std::move(done)};
    logger_->LogInformation("InitiatePurchase(productId={Product})", productId);
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    provider_->Purchase(productId, [weak, productId](const PurchaseProviderResult& answer) {
        if (auto self = weak.lock()) {
            self->Finish(productId, answer);
        }
    });
}

void EnginePurchaseManager::Finish(const std::string& productId, const PurchaseProviderResult& answer) {
    if (!busy_ || !pending_ || pending_->Data.ProductId != productId) {
        // The purchase this answer belongs to was ended already (its record was replaced).
        logger_->LogWarning("Unexpected answer for {Product}", productId);
        if (answer.Success) {
            Handle(StoreTransaction{.ProductId = productId, .TransactionId = answer.TransactionId});
        }
        return;
    }
    if (answer.Success) {
        const PurchaseData record = pending_->Data;
        Deliver(record, StoreTransaction{.ProductId = productId, .TransactionId = answer.TransactionId}, false, true);
        return;
    }
    if (answer.Deferred) {
        logger_->LogInformation("OnDeferredPurchase(product={Product})", productId);
        RaiseLogged(purchaseDeferred_,
                    PurchaseDeferredEventArgs{.PpOption = pending_->Data.Option,
                                              .ProductId = productId,
                                              .Funnel = pending_->Data.PurchaseFunnel},
                    "PurchaseDeferred");
        // The caller's purchase ends here; the payment arrives later on its own.
        Fail(PurchaseFailureReason::Unknown, Park(productId).value_or(std::string()), true);
        return;
    }
    const PurchaseFailureReason reason = answer.Reason.value_or(PurchaseFailureReason::Unknown);
    logger_->LogError("OnPurchaseFailed(product={Product}, reason={Reason}, message={Message})", productId,
                      ToString(reason), answer.Error);
    logger_->LogInformation("Purchase failed: {Purchase}", pending_->Data.ToString(clock_->UtcNow()));
    std::string text = answer.Error;
    bool parked = false;
    if (reason == PurchaseFailureReason::Unknown && answer.Error.empty()) {
        // The store could not tell what happened: the payment may still go through, so the record waits.
        const std::optional<std::string> refusal = Park(productId);
        parked = !refusal;
        if (refusal) {
            text = *refusal;
        }
    }
    Fail(reason, std::move(text), parked);
}

void EnginePurchaseManager::Fail(PurchaseFailureReason reason, std::string text, bool deferred) {
    if (!pending_) {
        return;
    }
    const PurchaseData record = pending_->Data;
    Done answer = std::move(pending_->Answer);
    pending_->Answer = nullptr;
    // With these two the store still holds the purchase and may deliver it later.
    if (reason != PurchaseFailureReason::ExistingPurchasePending &&
        reason != PurchaseFailureReason::DuplicateTransaction) {
        ResetBusy();
    }
    if (text.empty()) {
        text = ToString(reason);
    }
    if (answer) {
        try {
            answer(PurchaseProviderResult{
                .Success = false, .Error = text, .TransactionId = {}, .Reason = reason, .Deferred = deferred});
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's answer failed");
        }
    }
    RaiseLogged(purchaseCompleted_,
                PurchaseCompletedEventArgs{.Succeeded = false,
                                           .Cancelled = reason == PurchaseFailureReason::UserCancelled,
                                           .IsRestored = false,
                                           .ProductId = record.ProductId,
                                           .TransactionId = {},
                                           .PpOption = record.Option,
                                           .Funnel = record.PurchaseFunnel,
                                           .FailReason = reason,
                                           .FailReasonText = text,
                                           .IsDeferred = false},
                "PurchaseCompleted");
}

void EnginePurchaseManager::Deliver(const PurchaseData& record, const StoreTransaction& transaction, bool deferred,
                                    bool fromPending) {
    // Only the purchase in flight has a caller waiting; anything else the store delivers on its own.
    const bool restored = !(fromPending && busy_);
    Done answer;
    if (fromPending && pending_) {
        answer = std::move(pending_->Answer);
        pending_->Answer = nullptr;
    }
    const PurchaseResult result{.PaymentPageId = record.Option ? record.Option->PpId() : record.PaymentPageId,
                                .ProductId = transaction.ProductId,
                                .TransactionId = transaction.TransactionId,
                                .IsDeferred = deferred};
    Consume(record, result);
    RememberDelivered(transaction.TransactionId);
    if (fromPending) {
        RemoveDeferred(transaction.ProductId);
        ResetBusy();
    }
    // The granted transaction and the end of its records are on the disk before the store finishes it.
    if (!preferences_->Flush()) {
        logger_->LogWarning("The delivery of {Product} could not be written", transaction.ProductId);
    }
    if (answer) {
        try {
            answer(PurchaseProviderResult{.Success = true,
                                          .Error = {},
                                          .TransactionId = transaction.TransactionId,
                                          .Reason = std::nullopt,
                                          .Deferred = deferred});
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's answer failed");
        }
    }
    RaiseLogged(purchaseCompleted_,
                PurchaseCompletedEventArgs{.Succeeded = true,
                                           .Cancelled = false,
                                           .IsRestored = restored,
                                           .ProductId = transaction.ProductId,
                                           .TransactionId = transaction.TransactionId,
                                           .PpOption = record.Option,
                                           .Funnel = record.PurchaseFunnel,
                                           .FailReason = std::nullopt,
                                           .FailReasonText = {},
                                           .IsDeferred = deferred},
                "PurchaseCompleted");
}

void EnginePurchaseManager::Consume(const PurchaseData& record, const PurchaseResult& purchase) {
    const auto found = consumers_.find(purchase.PaymentPageId);
    if (found == consumers_.end()) {
        return;
    }
    if (auto consumer = found->second.lock()) {
        try {
            consumer->Consume(purchase);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The consumer of {Product} failed", record.ProductId);
        }
    }
}

TransactionAnswer EnginePurchaseManager::OnTransaction(const StoreTransaction& transaction) {
    logger_->LogInformation("ProcessPurchase(product={Product})",
                            transaction.ProductId.empty() ? std::string("<null>") : transaction.ProductId);
    if (!initialized_) {
        // Handled once the start has read back what was pending.
        if (!queued_) {
            queued_.emplace();
        }
        queued_->push_back(transaction);
        return TransactionAnswer::Pending;
    }
    return Handle(transaction);
}

TransactionAnswer EnginePurchaseManager::Handle(const StoreTransaction& transaction) {
    const std::string& productId = transaction.ProductId;
    if (WasDelivered(transaction.TransactionId)) {
        // Granted before its confirmation reached the store (a restart came between): finish it, grant nothing.
        logger_->LogWarning("Transaction {Transaction} of {Product} was delivered already", transaction.TransactionId,
                            productId);
        if (pending_ && !busy_ && pending_->Data.ProductId == productId) {
            ResetBusy();
        }
        return TransactionAnswer::Complete;
    }
    const UtcTime now = clock_->UtcNow();
    if (pending_ && pending_->Data.ProductId == productId) {
        logger_->LogInformation("Purchase completed: {Purchase}", pending_->Data.ToString(now));
        if (!busy_) {
            SendRestored(pending_->Data, false);
        }
        const PurchaseData record = pending_->Data;
        Deliver(record, transaction, false, true);
        return TransactionAnswer::Complete;
    }
    const auto parked =
        std::find_if(deferred_.begin(), deferred_.end(), [&](const auto& entry) { return entry.first == productId; });
    if (parked != deferred_.end()) {
        logger_->LogInformation("Deferred purchase has been restored: {Purchase}", parked->second.ToString(now));
        const PurchaseData record = parked->second;
        RemoveDeferred(productId);
        SendRestored(record, true);
        // A purchase in flight stays as it is: it still waits for its own answer.
        Deliver(record, transaction, true, false);
        return TransactionAnswer::Complete;
    }
    logger_->LogError("Unexpected product {Product}", productId.empty() ? std::string("<null>") : productId);
    if (IsConsumable(productId)) {
        // Nothing tells what it is for: the store keeps it open (and delivers it again).
        return TransactionAnswer::Pending;
    }
    PurchaseData record;
    record.ProductId = productId;
    record.Timestamp = now;
    Deliver(record, transaction, false, false);
    return TransactionAnswer::Complete;
}

std::optional<PurchaseData> EnginePurchaseManager::Convert(const PurchaseDataDto& dto, bool checkAge,
                                                           UtcTime now) const {
    if (dto.p.empty()) {
        logger_->LogWarning("Invalid purchase data (product={Product}, pp={Pp}, ppo={Ppo})", dto.p, dto.pp, dto.ppo);
        return std::nullopt;
    }
    PurchaseData record;
    record.ProductId = dto.p;
    record.PaymentPageId = dto.pp;
    if (dto.ppo != 0 && findOption_) {
        try {
            record.Option = findOption_(dto.pp, dto.ppo);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The option of {Product} could not be looked up", dto.p);
        }
        if (!record.Option) {
            // Its page still receives it: dropping the record would lose a purchase the player paid for.
            logger_->LogWarning("Invalid purchase data (product={Product}, pp={Pp}, ppo={Ppo})", dto.p, dto.pp,
                                dto.ppo);
        }
    }
    record.Timestamp = PurchaseRecords::TimeOf(dto.ts);
    if (checkAge && record.Timestamp < now - DeferredLifetime) {
        logger_->LogWarning("Removing {Product} from deferred list as outdated", dto.p);
        return std::nullopt;
    }
    record.PurchaseFunnel = Funnel::FromDto(dto.f);
    record.Payload = dto.d;
    logger_->LogInformation("Purchase data restored for product: {Product}", dto.p);
    return record;
}

void EnginePurchaseManager::RestoreState() {
    const UtcTime now = clock_->UtcNow();
    if (const auto text = preferences_->GetString(PurchaseRecords::DeliveredTransactionsKey)) {
        try {
            delivered_ = PurchaseRecords::ReadTransactionIds(*text);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The delivered transactions could not be read");
        }
    }
    if (const auto text = preferences_->GetString(PurchaseRecords::DeferredDataKey)) {
        try {
            const PurchaseRecords::ReadList list = PurchaseRecords::ReadArray(*text);
            if (list.Skipped > 0) {
                logger_->LogWarning("{Count} deferred purchases could not be read", list.Skipped);
            }
            bool dropped = list.Skipped > 0;
            for (const PurchaseDataDto& dto : list.Records) {
                std::optional<PurchaseData> record = Convert(dto, true, now);
                if (!record || std::any_of(deferred_.begin(), deferred_.end(),
                                           [&](const auto& entry) { return entry.first == dto.p; })) {
                    dropped = true;
                    continue;
                }
                deferred_.emplace_back(dto.p, std::move(*record));
            }
            if (dropped) {
                SaveDeferred();
            }
        } catch (...) {
            logger_->LogError(std::current_exception(), "The deferred purchases could not be read");
        }
    }
    if (const auto text = preferences_->GetString(PurchaseRecords::PurchaseDataKey)) {
        try {
            if (std::optional<PurchaseData> record = Convert(PurchaseRecords::ReadData(*text), false, now)) {
                pending_ = Pending{.Data = std::move(*record), .Answer = nullptr};
            }
        } catch (...) {
            logger_->LogError(std::current_exception(), "The pending purchase could not be read");
        }
    }
}

void EnginePurchaseManager::ProcessQueuedTransactions() {
    if (!queued_) {
        return;
    }
    logger_->LogInformation("Processing restored purchases");
    std::vector<StoreTransaction> transactions = std::move(*queued_);
    queued_.reset();
    for (const StoreTransaction& transaction : transactions) {
        TransactionAnswer answer = TransactionAnswer::Pending;
        try {
            answer = Handle(transaction);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The transaction of {Product} failed", transaction.ProductId);
        }
        if (answer == TransactionAnswer::Complete) {
            provider_->ConfirmPendingTransaction(transaction);
        }
    }
    // A pending record that none of them matched stays: its transaction may still come.
}

std::optional<std::string> EnginePurchaseManager::Park(const std::string& productId) {
    if (std::any_of(deferred_.begin(), deferred_.end(), [&](const auto& entry) { return entry.first == productId; })) {
        logger_->LogWarning("Product {Product} is already in deferred purchase list", productId);
        return std::string("DeferredPurchasePending");
    }
    if (pending_ && pending_->Data.ProductId == productId) {
        AddDeferred(productId, pending_->Data);
        return std::nullopt;
    }
    logger_->LogWarning("Unexpected product {Product}", productId);
    return std::string("UnexpectedProduct");
}

void EnginePurchaseManager::AddDeferred(const std::string& productId, PurchaseData record) {
    if (productId.empty()) {
        return;
    }
    logger_->LogInformation("Adding {Product} to deferred purchases", productId);
    deferred_.emplace_back(productId, std::move(record));
    SaveDeferred();
}

bool EnginePurchaseManager::RemoveDeferred(const std::string& productId) {
    const auto found =
        std::find_if(deferred_.begin(), deferred_.end(), [&](const auto& entry) { return entry.first == productId; });
    if (productId.empty() || found == deferred_.end()) {
        return false;
    }
    deferred_.erase(found);
    logger_->LogInformation("Removed {Product} from deferred purchases", productId);
    SaveDeferred();
    return true;
}

void EnginePurchaseManager::SaveDeferred() {
    try {
        if (deferred_.empty()) {
            preferences_->DeleteKey(PurchaseRecords::DeferredDataKey);
            return;
        }
        PurchaseDataArrayDto list;
        for (const auto& entry : deferred_) {
            list.data.push_back(entry.second.ToDto());
        }
        preferences_->SetString(PurchaseRecords::DeferredDataKey, PurchaseRecords::Write(list));
    } catch (...) {
        logger_->LogError(std::current_exception(), "The deferred purchases could not be written");
    }
}

void EnginePurchaseManager::SendRestored(const PurchaseData& record, bool interrupted) {
    if (!eventManager_) {
        return;
    }
    try {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*eventManager_, "purchase_restored");
        Tillora::AnalyticsExtensions::AddGameFunnel(builder, appInfo_.get());
        Tillora::AnalyticsExtensions::AddPaymentInfo(builder, record.Option.get(), nullptr, logger_.get());
        builder.AddParameter("interrupted_purchase", interrupted)
            .AddParameter("purchase_funnel_id",
                          record.PurchaseFunnel ? record.PurchaseFunnel->Id() : std::optional<std::string>())
            .Send();
    } catch (...) {
        logger_->LogError(std::current_exception(), "purchase_restored could not be sent");
    }
}

void EnginePurchaseManager::ResetBusy() {
    preferences_->DeleteKey(PurchaseRecords::PurchaseDataKey);
    pending_.reset();
    busy_ = false;
}

bool EnginePurchaseManager::WasDelivered(const std::string& transactionId) const {
    return !transactionId.empty() && std::find(delivered_.begin(), delivered_.end(), transactionId) != delivered_.end();
}

void EnginePurchaseManager::RememberDelivered(const std::string& transactionId) {
    if (transactionId.empty() || WasDelivered(transactionId)) {
        return;
    }
    delivered_.push_back(transactionId);
    if (delivered_.size() > PurchaseRecords::DeliveredCapacity) {
        delivered_.erase(delivered_.begin(),
                         delivered_.begin() +
                             static_cast<std::ptrdiff_t>(delivered_.size() - PurchaseRecords::DeliveredCapacity));
    }
    preferences_->SetString(PurchaseRecords::DeliveredTransactionsKey,
                            PurchaseRecords::WriteTransactionIds(delivered_));
}

bool EnginePurchaseManager::IsConsumable(const std::string& productId) const {
    return std::find(consumables_.begin(), consumables_.end(), productId) != consumables_.end();
}

Task<> EnginePurchaseManager::RestoreTransactionsAsync() {
    TaskCompletionSource<> completion;
    if (!initialized_ || busy_) {
        completion.TrySetException(
            std::make_exception_ptr(InvalidOperationException(busy_ ? StoreBusyMessage : StoreNotInitializedMessage)));
        return completion.Task();
    }
    if (!provider_->CanRestoreTransactions()) {
        completion.TrySetResult();
        return completion.Task();
    }
    logger_->LogInformation("RestoreTransactions");
    std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    provider_->RestoreTransactions([weak, completion](bool success, const std::string& message) {
        if (const auto self = weak.lock()) {
            self->logger_->LogInformation("RestoreTransactions completed: {Success} (message='{Message}')",
                                          std::string(success ? "True" : "False"), message);
            if (self->eventManager_) {
                try {
                    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*self->eventManager_,
                                                                                   "purchase_restore_transactions");
                    Tillora::AnalyticsExtensions::AddGameFunnel(builder, self->appInfo_.get());
                    builder.AddParameter("result", success).AddParameter("message", message).Send();
                } catch (...) {
                    self->logger_->LogError(std::current_exception(),
                                            "purchase_restore_transactions could not be sent");
                }
            }
        }
        if (success) {
            completion.TrySetResult();
        } else {
            completion.TrySetException(
                std::make_exception_ptr(InvalidOperationException("Failed to restore transactions: " + message)));
        }
    });
    return completion.Task();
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
    PurchaseData order;
    order.ProductId = productId;
    order.PaymentPageId = option.PpId();
    order.Option = std::make_shared<const Tillora::PaymentPageOption>(option);
    order.PurchaseFunnel = std::move(funnel);
    order.Payload = std::move(payload);
    Buy(std::move(order), std::move(report));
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
    PurchaseData order;
    order.ProductId = productId;
    order.PaymentPageId = paymentPageId;
    Buy(std::move(order), [completion, paymentPageId, productId](const PurchaseProviderResult& result) {
        if (result.Success) {
            completion.TrySetResult(PurchaseResult{.PaymentPageId = paymentPageId,
                                                   .ProductId = productId,
                                                   .TransactionId = result.TransactionId,
                                                   .IsDeferred = result.Deferred});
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
