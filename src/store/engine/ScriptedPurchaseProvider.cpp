/*
 * Plays a billing store from a queue of scripted steps, one for each purchase. Transactions reach
 * the listener through Offer, whose answer sorts them: Complete moves them to finished_, Pending
 * keeps them in open_, from where the next successful Initialize offers them again. Deferred
 * payments wait in deferred_ until ClearDeferredPayments; pendingPayments_ marks those that were
 * delivered before they cleared. The listener is called directly, so it may call back into the
 * provider before the outer call has returned, and several steps depend on state being updated
 * first.
 */
#include "store/engine/ScriptedPurchaseProvider.h"

#include <algorithm>
#include <utility>

namespace Corvella::Store {

namespace {

constexpr std::int64_t DefaultPriceMicros = 1'990'000;

bool Holds(const std::vector<StoreTransaction>& list, const StoreTransaction& transaction) {
    return std::find(list.begin(), list.end(), transaction) != list.end();
}

void Drop(std::vector<StoreTransaction>& list, const StoreTransaction& transaction) {
    list.erase(std::remove(list.begin(), list.end(), transaction), list.end());
}

} // namespace

// Adding a product again keeps its first transaction, so that each restore delivers it under the
// same transaction id.
void ScriptedPurchaseProvider::AddOwned(const std::string& productId) {
    const bool known = std::any_of(owned_.begin(), owned_.end(),
                                   [&](const StoreTransaction& owned) { return owned.ProductId == productId; });
    if (!known) {
        owned_.push_back(NewTransaction(productId));
    }
}

// The counter advances with each call, so two purchases of one product become two distinct entries
// in the lists.
StoreTransaction ScriptedPurchaseProvider::NewTransaction(const std::string& productId) {
    return StoreTransaction{.ProductId = productId, .TransactionId = "scripted-" + std::to_string(nextTransaction_++)};
}

Billing::StoreConfiguration ScriptedPurchaseProvider::CreateConfiguration() const {
    Billing::StoreConfiguration configuration;
    // Only the non-Apple configuration gets a Google Play part; a Defer step later looks there for
    // the deferral callback.
    if (!IsApple()) {
        configuration.GooglePlay = Billing::GooglePlayConfiguration{};
    }
    return configuration;
}

Billing::StoreProduct ScriptedPurchaseProvider::ProductOf(const std::string& productId,
                                                          const StoreTransaction* transaction) const {
    Billing::StoreProduct product;
    product.Id = productId;
    product.StoreSpecificId = productId;
    const auto definition = std::find_if(configuration_.Products.begin(), configuration_.Products.end(),
                                         [&](const Billing::ProductDefinition& d) { return d.Id == productId; });
    // A product outside the configuration keeps the default type and availability, but still gets
    // a price.
    if (definition != configuration_.Products.end()) {
        product.Type = definition->Type;
        product.AvailableToPurchase = !unavailable_.contains(productId);
    }
    const auto price = prices_.find(productId);
    product.LocalizedPriceMicros = price == prices_.end() ? DefaultPriceMicros : price->second;
    // Whole units, tenths and hundredths are cut out by integer division: 1'990'000 gives 1, 19 %
    // 10 = 9 and 199 % 10 = 9, so "$1.99". Anything below a hundredth is dropped, not rounded:
    // 1'999'999 is "$1.99" too.
    product.LocalizedPriceString = "$" + std::to_string(product.LocalizedPriceMicros / 1'000'000) + "." +
                                   std::to_string(product.LocalizedPriceMicros / 100'000 % 10) +
                                   std::to_string(product.LocalizedPriceMicros / 10'000 % 10);
    product.IsoCurrencyCode = "USD";
    // Catalogue queries pass null and so get neither transaction id nor receipt.
    if (transaction != nullptr) {
        product.TransactionId = transaction->TransactionId;
        product.Receipt = "{\"TransactionID\":\"" + transaction->TransactionId + "\"}";
    }
    return product;
}

void ScriptedPurchaseProvider::Offer(const StoreTransaction& transaction) {
    // The lock keeps the listener alive during the call. A listener that is gone counts as
    // Pending, so the transaction is kept for a later start.
    const auto listener = listener_.lock();
    const Billing::ProcessingResult answer =
        listener ? listener->ProcessPurchase(ProductOf(transaction.ProductId, &transaction))
                 : Billing::ProcessingResult::Pending;
    if (answer == Billing::ProcessingResult::Complete) {
        Finish(transaction);
    } else if (!Holds(open_, transaction) && !Holds(finished_, transaction)) {
        // Reached only if the transaction is in neither list. The listener may confirm it while
        // processing and still answer Pending; without the look into finished_ it would be opened
        // again.
        open_.push_back(transaction);
    }
}

void ScriptedPurchaseProvider::Finish(const StoreTransaction& transaction) {
    Drop(open_, transaction);
    // Restoring can offer a finished transaction again; it keeps a single entry.
    if (!Holds(finished_, transaction)) {
        finished_.push_back(transaction);
    }
}

void ScriptedPurchaseProvider::Initialize(Billing::StoreConfiguration configuration,
                                          std::weak_ptr<Billing::IStoreListener> listener) {
    configuration_ = std::move(configuration);
    listener_ = std::move(listener);
    ready_ = false;
    const auto held = listener_.lock();
    if (startFailure_) {
        const Billing::InitializationFailureReason reason = *startFailure_;
        // The failure is used up before the listener hears of it, so a retry, even one made from
        // inside OnInitializeFailed, does not meet it again. A failed start offers no open
        // transactions.
        startFailure_.reset();
        if (held) {
            held->OnInitializeFailed(reason, "scripted");
        }
        return;
    }
    // Set before the offers, so that product lookups made by the listener while it processes them
    // already find the catalogue.
    ready_ = true;
    // What is still open comes first, before the start is answered (each Pending stays open).
    const std::vector<StoreTransaction> open = open_;
    // Runs over a copy, because a Complete answer makes Offer erase from open_.
    for (const StoreTransaction& transaction : open) {
        Offer(transaction);
    }
    if (held) {
        held->OnInitialized();
    }
}

std::vector<Billing::StoreProduct> ScriptedPurchaseProvider::Products() const {
    std::vector<Billing::StoreProduct> products;
    if (ready_) {
        for (const Billing::ProductDefinition& definition : configuration_.Products) {
            products.push_back(ProductOf(definition.Id, nullptr));
        }
    }
    return products;
}

std::optional<Billing::StoreProduct> ScriptedPurchaseProvider::WithId(const std::string& productId) const {
    const bool known = std::any_of(configuration_.Products.begin(), configuration_.Products.end(),
                                   [&](const Billing::ProductDefinition& d) { return d.Id == productId; });
    if (!ready_ || !known) {
        return std::nullopt;
    }
    return ProductOf(productId, nullptr);
}

void ScriptedPurchaseProvider::InitiatePurchase(const std::string& productId) {
    purchases_.push_back(productId);
    Step step;
    // The step leaves the queue before it is played, so a purchase started from within the
    // listener takes the next one. With an empty script the default Step applies.
    if (!script_.empty()) {
        step = script_.front();
        script_.pop_front();
    }
    const auto listener = listener_.lock();
    switch (step.Kind) {
    case Answer::Deliver:
        Offer(NewTransaction(productId));
        return;
    case Answer::DeliverPending: {
        const StoreTransaction transaction = NewTransaction(productId);
        // Both lists are filled before the offer, so IsPurchasedProductDeferred already answers
        // true while the listener processes the purchase.
        pendingPayments_.push_back(transaction);
        deferred_.push_back(transaction);
        Offer(transaction);
        return;
    }
    case Answer::Defer: {
        const StoreTransaction transaction = NewTransaction(productId);
        // Unlike DeliverPending, this neither offers the transaction nor marks it in
        // pendingPayments_. Just the platform's deferral callback is told, if one is set; the
        // listener first sees the transaction when the payment clears.
        deferred_.push_back(transaction);
        const Billing::StoreProduct product = ProductOf(productId, &transaction);
        if (IsApple()) {
            if (appleDeferred_) {
                appleDeferred_(product);
            }
        } else if (configuration_.GooglePlay && configuration_.GooglePlay->DeferredPurchase) {
            configuration_.GooglePlay->DeferredPurchase(product);
        }
        return;
    }
    case Answer::Interrupt:
        // Paid, but the game is gone before it hears of it.
        open_.push_back(NewTransaction(productId));
        return;
    case Answer::Fail:
        // Stored before the callback, so that code reading it there finds this failure's code.
        lastErrorCode_ = step.NativeCode;
        if (listener) {
            listener->OnPurchaseFailed(ProductOf(productId, nullptr),
                                       Billing::PurchaseFailureDescription{.ProductId = productId,
                                                                           .Reason = step.Reason,
                                                                           .Message = Billing::ToString(step.Reason)});
        }
        return;
    }
}

void ScriptedPurchaseProvider::ClearDeferredPayments() {
    // The list is emptied first: a payment deferred by the listener during these offers waits for
    // the next call.
    const std::vector<StoreTransaction> cleared = std::exchange(deferred_, {});
    for (const StoreTransaction& transaction : cleared) {
        // The mark must go before the offer, or the listener would still see the payment as
        // deferred and could not confirm it while processing.
        Drop(pendingPayments_, transaction);
        Drop(open_, transaction);
        Offer(transaction);
    }
}

void ScriptedPurchaseProvider::Deliver(const std::string& productId) {
    Offer(NewTransaction(productId));
}

void ScriptedPurchaseProvider::ConfirmPendingPurchase(const Billing::StoreProduct& product) {
    const auto open = std::find_if(open_.begin(), open_.end(),
                                   [&](const StoreTransaction& t) { return t.TransactionId == product.TransactionId; });
    if (open != open_.end()) {
        Finish(*open);
        return;
    }
    // A transaction being delivered: finished now, before its delivery answers.
    const StoreTransaction transaction{.ProductId = product.Id, .TransactionId = product.TransactionId};
    // Offer later finds the transaction in finished_ and leaves it closed even on Pending. A
    // payment that has not cleared is not finished here, nor is a product without a transaction
    // id.
    if (!product.TransactionId.empty() && !Holds(pendingPayments_, transaction)) {
        Finish(transaction);
    }
}

std::optional<Billing::SubscriptionInfo>
ScriptedPurchaseProvider::GetSubscriptionInfo(const Billing::StoreProduct& product) const {
    // Products from Products or WithId carry no receipt and therefore have no subscription info.
    if (product.Receipt.empty()) {
        return std::nullopt;
    }
    return Billing::SubscriptionInfo{.IsSubscribed = true, .IsAutoRenewing = true, .ExpireUnixSeconds = 0};
}

void ScriptedPurchaseProvider::RestoreTransactions(std::function<void(bool success, const std::string& message)> done) {
    for (const StoreTransaction& owned : owned_) {
        Offer(owned);
    }
    // Success is reported whatever the listener answered, and also when nothing is owned.
    if (done) {
        done(true, "");
    }
}

bool ScriptedPurchaseProvider::IsPurchasedProductDeferred(const Billing::StoreProduct& product) const {
    // Matches by transaction id alone, so a catalogue product, whose id is empty, is never
    // deferred.
    return std::any_of(pendingPayments_.begin(), pendingPayments_.end(),
                       [&](const StoreTransaction& t) { return t.TransactionId == product.TransactionId; });
}

} // namespace Corvella::Store
