/*
 * Tracks pending transactions by tag in a Core that the manager owns and the transactions reach
 * through a weak pointer. Begin stores a transaction in the map and tells the callbacks of the
 * start. Commit, Rollback and Dispose set the transaction's own state first, then call Core::End,
 * which takes it out of the map and reports its item count. Once the manager is gone or Reset has
 * emptied the map, ending an old transaction changes its state but runs no callback.
 */
#include "features/framework/FeatureTransactionManager.h"

#include "framework/core/Exceptions.h"

#include <optional>

namespace Corvella::Features {

struct FeatureTransaction::Core {
    std::shared_ptr<Logging::ILogger> logger;
    IFeatureTransactionCallbacks* callbacks = nullptr;
    // Null while nothing was ever begun.
    std::optional<std::map<std::string, std::shared_ptr<FeatureTransaction>, std::less<>>> pending;

    // Ends `transaction` when it is the one pending under its tag.
    void End(FeatureTransaction& transaction, bool commit) {
        // Nothing was ever begun, so there is nothing to end and no warning is logged.
        if (!pending) {
            return;
        }
        const char* name = commit ? "CommitTransaction" : "RollbackTransaction";
        const auto found = pending->find(transaction.Tag());
        if (found == pending->end() || found->second.get() != &transaction) {
            logger->LogWarning("{MethodName}({TransactionTag}) cancelled because no transaction with the tag exist",
                               name, transaction.Tag());
            return;
        }
        // Keeps the transaction alive through the callback even when the map held the last handle.
        const auto keep = found->second;
        // The entry goes before the callback runs: an owner that adds the items to its balance
        // there no longer sees them in GetTransactionItems, and beginning the same tag there makes
        // a new transaction.
        pending->erase(found);
        logger->LogTrace("{MethodName}({TransactionTag})", name, transaction.Tag());
        if (commit) {
            callbacks->OnTransactionCommit(transaction.Tag(), transaction.ItemCount(), transaction.funnel_);
        } else {
            callbacks->OnTransactionRollback(transaction.Tag(), transaction.ItemCount(), transaction.funnel_);
        }
    }
};

FeatureTransaction::FeatureTransaction(std::string tag, std::weak_ptr<Core> manager,
                                       std::shared_ptr<const Funnel> funnel)
    : tag_(std::move(tag)), manager_(std::move(manager)), funnel_(std::move(funnel)) {}

const char* FeatureTransaction::StateName(StateId state) {
    switch (state) {
    case StateId::Pending:
        return "Pending";
    case StateId::Committed:
        return "Committed";
    case StateId::Cancelled:
        return "Cancelled";
    case StateId::Disposed:
        return "Disposed";
    }
    return "Unknown";
}

std::string FeatureTransaction::ToString() const {
    return std::string("FeatureTransaction(Tag=") + tag_ + ", State=" + StateName(state_) + ")";
}

// Commit and Rollback call this before their other state checks, so after Dispose both throw, even
// though Dispose has already rolled back.
void FeatureTransaction::ThrowIfDisposed() const {
    if (state_ == StateId::Disposed) {
        throw ObjectDisposedException("FeatureTransaction(" + tag_ + ")");
    }
}

void FeatureTransaction::Commit() {
    ThrowIfDisposed();
    if (state_ == StateId::Committed) {
        return;
    }
    if (state_ == StateId::Cancelled) {
        throw InvalidOperationException("Invalid transaction " + tag_ + " state: " + StateName(state_) + ".");
    }
    // Set before End, so a Commit repeated from inside the callback returns at the check above
    // instead of ending the transaction twice.
    state_ = StateId::Committed;
    if (const auto core = manager_.lock()) {
        core->End(*this, true);
    }
}

void FeatureTransaction::Rollback() {
    ThrowIfDisposed();
    if (state_ == StateId::Cancelled) {
        return;
    }
    if (state_ == StateId::Committed) {
        throw InvalidOperationException("Invalid transaction " + tag_ + " state: " + StateName(state_) + ".");
    }
    state_ = StateId::Cancelled;
    if (const auto core = manager_.lock()) {
        core->End(*this, false);
    }
}

// Can be called after Commit or Rollback as plain cleanup: just a pending transaction reaches End,
// and its owner hears an ordinary rollback.
void FeatureTransaction::Dispose() {
    if (state_ != StateId::Pending) {
        return;
    }
    state_ = StateId::Disposed;
    if (const auto core = manager_.lock()) {
        core->End(*this, false);
    }
}

// The count is read when the transaction ends, so the callback gets the sum of the additions made
// until then: 3 and then 2 report 5.
void FeatureTransaction::AddItems(std::int32_t count) {
    itemCount_ += count;
}

FeatureTransactionManager::FeatureTransactionManager(std::shared_ptr<Logging::ILogger> logger,
                                                     IFeatureTransactionCallbacks& callbacks)
    : core_(std::make_shared<FeatureTransaction::Core>()) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    core_->logger = std::move(logger);
    core_->callbacks = &callbacks;
}

// Transactions still pending get no rollback callback here; handles that outlive the manager find
// their weak pointer expired.
FeatureTransactionManager::~FeatureTransactionManager() = default;

std::shared_ptr<IFeatureTransaction> FeatureTransactionManager::BeginTransaction(const std::string& tag,
                                                                                 std::shared_ptr<const Funnel> funnel) {
    return Begin(tag, std::move(funnel));
}

std::shared_ptr<FeatureTransaction> FeatureTransactionManager::Begin(const std::string& tag,
                                                                     std::shared_ptr<const Funnel> funnel) {
    if (tag.empty()) {
        throw ArgumentException("The transaction tag is empty.", "tag");
    }
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (!core_->pending) {
        core_->pending.emplace();
    }
    // A tag already pending keeps its first funnel; the one passed now is dropped and
    // OnTransactionStart is not repeated.
    if (const auto found = core_->pending->find(tag); found != core_->pending->end()) {
        return found->second;
    }
    // The transaction keeps just a weak pointer to the Core, since the Core's map holds the
    // transaction and a shared one would form a cycle. The funnel is copied, not moved, because
    // the start callback below still needs it.
    auto transaction = std::make_shared<FeatureTransaction>(tag, core_, funnel);
    // Stored before the start callback, so code called from there already finds the tag pending.
    core_->pending->emplace(tag, transaction);
    core_->logger->LogTrace("{MethodName}({TransactionTag})", "BeginTransaction", tag);
    core_->callbacks->OnTransactionStart(tag, funnel);
    return transaction;
}

// Adds to a pending transaction but never begins one; false means the items were not counted.
bool FeatureTransactionManager::TryAddItems(const std::string& tag, std::int32_t count) {
    if (tag.empty() || !core_->pending) {
        return false;
    }
    const auto found = core_->pending->find(tag);
    if (found == core_->pending->end()) {
        return false;
    }
    found->second->AddItems(count);
    return true;
}

std::int32_t FeatureTransactionManager::GetTransactionItems(const std::string& tag) const {
    if (tag.empty() || !core_->pending) {
        return 0;
    }
    const auto found = core_->pending->find(tag);
    return found == core_->pending->end() ? 0 : found->second->ItemCount();
}

std::int32_t FeatureTransactionManager::ItemCount() const {
    std::int32_t sum = 0;
    if (core_->pending) {
        for (const auto& [tag, transaction] : *core_->pending) {
            sum += transaction->ItemCount();
        }
    }
    return sum;
}

// Handles kept elsewhere stay in state Pending; a later Commit on one finds no entry, logs the
// warning and reports no items.
void FeatureTransactionManager::Reset() {
    if (core_->pending) {
        core_->pending->clear();
    }
}

} // namespace Corvella::Features
