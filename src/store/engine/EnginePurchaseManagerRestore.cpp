// The purchase manager's deferred and interrupted purchases, the state it restores at the start, and the
// restoring of transactions.

#include "store/engine/EnginePurchaseManager.h"

#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Store {

// --- deferred and interrupted purchases ---

std::optional<std::string> EnginePurchaseManager::Park(const std::string& productId) {
    // An empty result means the record was parked; otherwise the text names why it was not. This
    // check comes first so that a product has at most one parked record, and the record already
    // there stays as it is.
    if (std::any_of(deferredPurchases_.begin(), deferredPurchases_.end(),
                    [&](const auto& entry) { return entry.first == productId; })) {
        logger_->LogWarning("Product {Product} is already in deferred purchase list", productId);
        return std::string("DeferredPurchasePending");
    }
    if (purchaseData_ && purchaseData_->ProductId == productId) {
        // A copy, because purchaseData_ itself stays in place: parking does not end the purchase
        // in flight, which is the work of ResetBusy.
        PurchaseData record = *purchaseData_;
        // The caller's answer goes with the failure that follows, not with the parked record.
        record.Tcs.reset();
        record.Callback = nullptr;
        AddDeferred(productId, std::move(record));
        return std::nullopt;
    }
    logger_->LogWarning("Unexpected product {Product}", productId);
    return std::string("UnexpectedProduct");
}

void EnginePurchaseManager::AddDeferred(const std::string& productId, PurchaseData record) {
    // RemoveDeferred never matches an empty id, so a record stored under one could not be taken
    // out again by it. Duplicates are not checked here; Park does that before it calls.
    if (productId.empty()) {
        return;
    }
    logger_->LogInformation("Adding {Product} to deferred purchases", productId);
    deferredPurchases_.emplace_back(productId, std::move(record));
    // The stored list is rewritten with each change in memory. Flushing the preferences is left to
    // the caller.
    SaveDeferred();
}

bool EnginePurchaseManager::RemoveDeferred(const std::string& productId) {
    // Only the first entry of the product is found. When there is none, the method returns false
    // and the preferences are not touched. The id must not refer to a string inside
    // deferredPurchases_, because it is still read after the erase.
    const auto found = std::find_if(deferredPurchases_.begin(), deferredPurchases_.end(),
                                    [&](const auto& entry) { return entry.first == productId; });
    if (productId.empty() || found == deferredPurchases_.end()) {
        return false;
    }
    deferredPurchases_.erase(found);
    logger_->LogInformation("Removed {Product} from deferred purchases", productId);
    SaveDeferred();
    return true;
}

void EnginePurchaseManager::SaveDeferred() {
    try {
        // An empty list is stored as no key at all, so the next start finds nothing to parse.
        if (deferredPurchases_.empty()) {
            preferences_->DeleteKey(PurchaseRecords::DeferredDataKey);
            return;
        }
        // The whole list is written as one value, in the order the records were parked, which is
        // also the order RestoreState reads them back.
        PurchaseDataArrayDto list;
        for (const auto& entry : deferredPurchases_) {
            list.data.push_back(entry.second.ToDto());
        }
        preferences_->SetString(PurchaseRecords::DeferredDataKey, PurchaseRecords::Write(list));
    } catch (...) {
        // A failure is only logged: the list in memory is then ahead of the stored one until a
        // later call succeeds, which writes every record again.
        logger_->LogError(std::current_exception(), "The deferred purchases could not be written");
    }
}

std::vector<std::string> EnginePurchaseManager::DeferredProductIds() const {
    std::vector<std::string> ids;
    ids.reserve(deferredPurchases_.size());
    for (const auto& entry : deferredPurchases_) {
        ids.push_back(entry.first);
    }
    return ids;
}

void EnginePurchaseManager::ResetBusy() {
    // The stored record goes first, then the two in memory. IsBusy reads purchaseProduct_, so a
    // new purchase can be accepted once this returns. The removal is not flushed here.
    preferences_->DeleteKey(PurchaseRecords::PurchaseDataKey);
    purchaseData_.reset();
    purchaseProduct_.reset();
}

bool EnginePurchaseManager::FlushPreferences(const char* what) {
    if (preferences_->Flush()) {
        return true;
    }
    logger_->LogWarning("{What} could not be written to the preferences", std::string(what));
    return false;
}

bool EnginePurchaseManager::IsConsumable(const Billing::StoreProduct& product) const {
    return product.Type == Billing::ProductType::Consumable;
}

// --- restoring state at start ---

std::optional<PurchaseData> EnginePurchaseManager::Convert(const PurchaseDataDto& dto, bool checkAge,
                                                           UtcTime now) const {
    // The product id is the one field a record cannot do without, since transactions are matched
    // to records by it. An unknown option below only costs the record its option.
    if (dto.p.empty()) {
        logger_->LogWarning("Invalid purchase data (product={Product}, pp={Pp}, ppo={Ppo})", dto.p, dto.pp, dto.ppo);
        return std::nullopt;
    }
    PurchaseData record;
    record.ProductId = dto.p;
    // Looked up in the store by id, since the saved record holds only the id; the store's products
    // must therefore be available before records are converted.
    record.Product = store_->WithId(dto.p);
    record.PaymentPageId = dto.pp;
    // An option id of 0 means that the record names no option, so there is no lookup and no
    // warning.
    if (dto.ppo != 0) {
        Tillora::PaymentPageCollection::OptionPtr option;
        if (payments_->TryGetPaymentOption(dto.pp, dto.ppo, option)) {
            record.Option = option;
        } else {
            // Its page still receives it: dropping the record would lose a purchase the player paid for.
            logger_->LogWarning("Invalid purchase data (product={Product}, pp={Pp}, ppo={Ppo})", dto.p, dto.pp,
                                dto.ppo);
        }
    }
    record.Timestamp = PurchaseRecords::TimeOf(dto.ts);
    // With the lifetime of 48 hours, a record 47 hours old is kept, one exactly 48 hours old is
    // kept too, and one 49 hours old is dropped. The pending purchase is converted without this
    // check and is kept at any age.
    if (checkAge && record.Timestamp < now - DeferredLifetime) {
        logger_->LogWarning("Removing {Product} from deferred list as outdated", dto.p);
        return std::nullopt;
    }
    // Tcs and Callback stay unset: the caller that waited for the answer belonged to an earlier
    // run, so a restored record has nobody to answer.
    record.PurchaseFunnel = Funnel::FromDto(dto.f);
    record.Payload = dto.d;
    logger_->LogInformation("Purchase data restored for product: {Product}", dto.p);
    return record;
}

void EnginePurchaseManager::RestoreState() {
    // Read once, so that all records are aged against the same moment.
    const UtcTime now = clock_->UtcNow();
    if (const auto text = preferences_->GetString(PurchaseRecords::DeferredDataKey)) {
        try {
            const PurchaseRecords::ReadList list = PurchaseRecords::ReadArray(*text);
            if (list.Skipped > 0) {
                logger_->LogWarning("{Count} deferred purchases could not be read",
                                    static_cast<std::int64_t>(list.Skipped));
            }
            // Records skipped by the reader count as dropped, so the stored list is rewritten
            // without them and they are not met again at the next start.
            bool dropped = list.Skipped > 0;
            for (const PurchaseDataDto& dto : list.Records) {
                std::optional<PurchaseData> record;
                // Caught for each record, so that one that cannot be converted does not take the
                // rest of the list with it.
                try {
                    record = Convert(dto, true, now);
                } catch (...) {
                    logger_->LogError(std::current_exception(), "A deferred purchase could not be read");
                }
                // The first record of a product wins: a stored list of A, B, A restores A and B,
                // and marks the list for rewriting.
                if (!record || std::any_of(deferredPurchases_.begin(), deferredPurchases_.end(),
                                           [&](const auto& entry) { return entry.first == dto.p; })) {
                    dropped = true;
                    continue;
                }
                // Added directly and not through AddDeferred, which would rewrite the preferences
                // for each record while the list is still half restored.
                deferredPurchases_.emplace_back(dto.p, std::move(*record));
            }
            if (dropped) {
                SaveDeferred();
            }
        } catch (...) {
            // When the text as a whole cannot be read, it stays in the preferences until the next
            // SaveDeferred replaces or deletes it.
            logger_->LogError(std::current_exception(), "The deferred purchases could not be read");
        }
    }
    if (const auto text = preferences_->GetString(PurchaseRecords::PurchaseDataKey)) {
        try {
            // Only purchaseData_ is set, not purchaseProduct_, so IsBusy stays false and a record
            // left by an earlier run does not block a new purchase.
            purchaseData_ = Convert(PurchaseRecords::ReadData(*text), false, now);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The pending purchase could not be read");
        }
    }
}

void EnginePurchaseManager::ProcessRestoredProducts() {
    if (!restoredProducts_) {
        return;
    }
    logger_->LogInformation("Processing restored purchases");
    // The list is moved out and the member reset before the first transaction is handled: the loop
    // runs over its own list whatever Handle does to the member, and a second call returns at the
    // check above.
    const std::vector<Billing::StoreProduct> products = std::move(*restoredProducts_);
    restoredProducts_.reset();
    for (const Billing::StoreProduct& product : products) {
        // Caught for each transaction, so that a failing one does not keep the others from being
        // handled.
        try {
            // Each one answered Complete is confirmed to the store as it is handled.
            static_cast<void>(Handle(product));
        } catch (...) {
            logger_->LogError(std::current_exception(), "The transaction of {Product} failed", product.Id);
        }
    }
    // A pending record that none of them matched stays: its transaction may still come.
}

// --- restoring transactions ---

Task<> EnginePurchaseManager::RestoreTransactionsAsync() {
    // Both refusals are thrown from the call itself, before there is a task, so a caller that only
    // watches the task does not see them.
    if (!IsInitialized()) {
        throw InvalidOperationException(StoreNotInitializedMessage);
    }
    if (IsBusy()) {
        throw InvalidOperationException(StoreBusyMessage);
    }
    const Engine::RuntimePlatform platform = store_->Platform();
    Billing::IAppleExtensions* apple = store_->Apple();
    // On other platforms, or without the Apple extension, the task is already completed
    // successfully: nothing is asked of the store and no event is sent.
    if ((platform != Engine::RuntimePlatform::IPhonePlayer && platform != Engine::RuntimePlatform::OSXPlayer) ||
        apple == nullptr) {
        return Task<>::CompletedTask();
    }
    logger_->LogInformation("RestoreTransactions");
    TaskCompletionSource<> completion;
    // The store may call back after the manager is gone, so the callback holds it weakly. The
    // completion is captured by itself and is settled outside the check for the manager, so the
    // waiting caller gets an answer in either case.
    const std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    apple->RestoreTransactions([weak, completion](bool success, const std::string& message) {
        if (const auto self = weak.lock()) {
            self->logger_->LogInformation("RestoreTransactions completed: {Success} (message='{Message}')",
                                          std::string(success ? "True" : "False"), message);
            // An analytics failure must not leave the callback here, or the completion below would
            // not be set and the caller would wait forever.
            try {
                auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*self->eventManager_,
                                                                               "purchase_restore_transactions");
                Tillora::AnalyticsExtensions::AddGameFunnel(builder, self->appInfo_.get());
                builder.AddParameter("result", success).AddParameter("message", message).Send();
            } catch (...) {
                self->logger_->LogError(std::current_exception(), "purchase_restore_transactions could not be sent");
            }
            self->isWithTeamGift_ = false;
        }
        if (success) {
            completion.TrySetResult();
        } else {
            // The store's message travels in the exception, so the caller sees the reason for the
            // failure; the callback itself grants nothing, it only reports how the restore ended.
            completion.TrySetException(
                std::make_exception_ptr(InvalidOperationException("Failed to restore transactions: " + message)));
        }
    });
    return completion.Task();
}

} // namespace Corvella::Store
