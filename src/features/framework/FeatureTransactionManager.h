#pragma once

// The pending transactions of one owner, by tag (ordinal, case-sensitive). Beginning a tag that is pending
// answers the pending transaction. A transaction ends once: committed, rolled back, or disposed (which rolls
// back); the owner's callbacks hear of the start and the end. Balances shown to the player add ItemCount or
// GetTransactionItems to what the owner has committed. Main thread only.
//
// A transaction ends only itself: committing or rolling back an old transaction whose tag a newer one has
// taken (after Reset) leaves the newer one pending and only logs that no transaction with the tag exists.

#include "features/framework/IFeatureTransaction.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvella::Features {

class FeatureTransactionManager;

class FeatureTransaction final : public IFeatureTransaction {
public:
    enum class StateId : std::int32_t { Pending = 0, Committed = 1, Cancelled = 2, Disposed = 3 };

    // "FeatureTransaction(Tag=<tag>, State=<state>)".
    std::string ToString() const;
    // Disposed: ObjectDisposedException "FeatureTransaction(<tag>)"; Cancelled: InvalidOperationException
    // "Invalid transaction <tag> state: Cancelled.".
    void Commit() override;
    // The mirror of Commit.
    void Rollback() override;
    // A pending transaction becomes Disposed and is rolled back; any other state ignores it.
    void Dispose();
    const std::string& Tag() const { return tag_; }
    std::int32_t ItemCount() const { return itemCount_; }
    StateId State() const { return state_; }
    void AddItems(std::int32_t count);

    static const char* StateName(StateId state);

    struct Core;
    FeatureTransaction(std::string tag, std::weak_ptr<Core> manager, std::shared_ptr<const Funnel> funnel);

private:
    void ThrowIfDisposed() const;

    std::string tag_;
    std::weak_ptr<Core> manager_;
    std::shared_ptr<const Funnel> funnel_;
    std::int32_t itemCount_ = 0;
    StateId state_ = StateId::Pending;
};

class FeatureTransactionManager final : public IFeatureTransactionManager {
public:
    // ArgumentNullException "logger". The callbacks must outlive the manager.
    FeatureTransactionManager(std::shared_ptr<Logging::ILogger> logger, IFeatureTransactionCallbacks& callbacks);
    ~FeatureTransactionManager() override;

    std::shared_ptr<IFeatureTransaction> BeginTransaction(const std::string& tag,
                                                          std::shared_ptr<const Funnel> funnel) override;
    // The typed form of BeginTransaction.
    std::shared_ptr<FeatureTransaction> Begin(const std::string& tag, std::shared_ptr<const Funnel> funnel);
    bool TryAddItems(const std::string& tag, std::int32_t count);
    std::int32_t GetTransactionItems(const std::string& tag) const override;
    // The sum over all pending transactions.
    std::int32_t ItemCount() const;
    // Forgets every pending transaction without any callback.
    void Reset();

private:
    std::shared_ptr<FeatureTransaction::Core> core_;
};

} // namespace Corvella::Features
