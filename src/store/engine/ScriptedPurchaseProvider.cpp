#include "store/engine/ScriptedPurchaseProvider.h"

#include <algorithm>
#include <utility>

namespace Corvella::Store {

void ScriptedPurchaseProvider::AddOwned(const std::string& productId) {
    const bool known = std::any_of(owned_.begin(), owned_.end(),
                                   [&](const StoreTransaction& owned) { return owned.ProductId == productId; });
    if (!known) {
        owned_.push_back(NewTransaction(productId));
    }
}

StoreTransaction ScriptedPurchaseProvider::NewTransaction(const std::string& productId) {
    return StoreTransaction{.ProductId = productId, .TransactionId = "scripted-" + std::to_string(nextTransaction_++)};
}

void ScriptedPurchaseProvider::Offer(const StoreTransaction& transaction) {
    const TransactionAnswer answer = listener_ ? listener_(transaction) : TransactionAnswer::Pending;
    const auto open = std::find(open_.begin(), open_.end(), transaction);
    if (answer == TransactionAnswer::Complete) {
        if (open != open_.end()) {
            open_.erase(open);
        }
        finished_.push_back(transaction);
    } else if (open == open_.end()) {
        open_.push_back(transaction);
    }
}

void ScriptedPurchaseProvider::Initialize(const std::vector<std::string>&, const std::vector<std::string>&,
                                          Callback done) {
    // What is still open comes first, before the start is answered (each Pending stays open).
    const std::vector<StoreTransaction> open = open_;
    for (const StoreTransaction& transaction : open) {
        Offer(transaction);
    }
    if (done) {
        done(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = {}});
    }
}

const ProductMetadata* ScriptedPurchaseProvider::GetProductInfo(const std::string& productId) const {
    const auto found = metadata_.find(productId);
    return found == metadata_.end() ? nullptr : &found->second;
}

void ScriptedPurchaseProvider::Purchase(const std::string& productId, Callback done) {
    Step step;
    if (!script_.empty()) {
        step = script_.front();
        script_.pop_front();
    }
    switch (step.Kind) {
    case Answer::Deliver: {
        const StoreTransaction transaction = NewTransaction(productId);
        finished_.push_back(transaction);
        if (done) {
            done(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = transaction.TransactionId});
        }
        return;
    }
    case Answer::Defer:
        deferred_.push_back(NewTransaction(productId));
        if (done) {
            done(PurchaseProviderResult{
                .Success = false, .Error = {}, .TransactionId = {}, .Reason = std::nullopt, .Deferred = true});
        }
        return;
    case Answer::Interrupt:
        // Paid, but the game is gone before it hears of it.
        open_.push_back(NewTransaction(productId));
        return;
    case Answer::Fail:
        if (done) {
            done(PurchaseProviderResult{
                .Success = false, .Error = {}, .TransactionId = {}, .Reason = step.Reason, .Deferred = false});
        }
        return;
    }
}

void ScriptedPurchaseProvider::ClearDeferredPayments() {
    const std::vector<StoreTransaction> cleared = std::exchange(deferred_, {});
    for (const StoreTransaction& transaction : cleared) {
        Offer(transaction);
    }
}

void ScriptedPurchaseProvider::ConfirmPendingTransaction(const StoreTransaction& transaction) {
    const auto open = std::find(open_.begin(), open_.end(), transaction);
    if (open != open_.end()) {
        open_.erase(open);
        finished_.push_back(transaction);
    }
}

void ScriptedPurchaseProvider::RestoreTransactions(RestoreCallback done) {
    for (const StoreTransaction& owned : owned_) {
        Offer(owned);
    }
    if (done) {
        done(true, "");
    }
}

} // namespace Corvella::Store
