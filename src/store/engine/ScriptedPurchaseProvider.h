#pragma once

// A billing service whose store is simulated in memory, for tests and for trying the purchase flows on the
// desktop: it starts available, and each purchase is answered as scripted (AnswerNext; by default the
// purchase goes through). What a real store does on its own is there too:
// - a deferred payment (Answer::Defer) is answered as deferred and kept; ClearDeferredPayments delivers it
//   later through the transaction listener;
// - a purchase paid while the game stops (Answer::Interrupt) gets no answer; the store keeps it open;
// - every transaction still open (interrupted, or answered Pending by the listener) is delivered again at the
//   next start (Initialize), before the start is answered, until it is confirmed;
// - RestoreTransactions delivers the owned products (AddOwned) through the listener, then answers.
// One instance stands for the store across restarts of the game: give the same instance to the next manager.
// Main thread only; every answer is given at once, inside the call.

#include "store/engine/IPurchaseProvider.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Corvella::Store {

class ScriptedPurchaseProvider final : public IPurchaseProvider {
public:
    enum class Answer { Deliver, Defer, Interrupt, Fail };
    struct Step {
        Answer Kind = Answer::Deliver;
        // The failure's reason (Answer::Fail).
        PurchaseFailureReason Reason = PurchaseFailureReason::UserCancelled;
    };

    void AnswerNext(Step step) { script_.push_back(step); }
    void SetProductInfo(const std::string& productId, ProductMetadata metadata) {
        metadata_[productId] = std::move(metadata);
    }
    void SetCanRestore(bool canRestore) noexcept { canRestore_ = canRestore; }
    // A product the player owns from before (a subscription bought on another device), delivered on each
    // restore with the transaction it was bought with.
    void AddOwned(const std::string& productId);

    // Delivers every deferred payment through the listener (none before a start); each answered Pending
    // stays open.
    void ClearDeferredPayments();

    // The transactions the store has finished, and those it still holds open (delivered at each start).
    const std::vector<StoreTransaction>& Finished() const noexcept { return finished_; }
    const std::vector<StoreTransaction>& Open() const noexcept { return open_; }
    const std::vector<StoreTransaction>& Deferred() const noexcept { return deferred_; }

    void Initialize(const std::vector<std::string>& consumables, const std::vector<std::string>& subscriptions,
                    Callback done) override;
    const ProductMetadata* GetProductInfo(const std::string& productId) const override;
    void Purchase(const std::string& productId, Callback done) override;
    void SetTransactionListener(TransactionListener listener) override { listener_ = std::move(listener); }
    void ConfirmPendingTransaction(const StoreTransaction& transaction) override;
    bool CanRestoreTransactions() const override { return canRestore_; }
    void RestoreTransactions(RestoreCallback done) override;

private:
    StoreTransaction NewTransaction(const std::string& productId);
    // Hands the transaction to the listener: finished when it answers Complete, kept open otherwise.
    void Offer(const StoreTransaction& transaction);

    std::deque<Step> script_;
    std::map<std::string, ProductMetadata> metadata_;
    std::vector<StoreTransaction> owned_;
    std::vector<StoreTransaction> finished_;
    std::vector<StoreTransaction> open_;
    std::vector<StoreTransaction> deferred_;
    TransactionListener listener_;
    std::int64_t nextTransaction_ = 1;
    bool canRestore_ = true;
};

} // namespace Corvella::Store
