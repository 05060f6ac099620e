#pragma once

// Items gathered during a level that reach their feature only when the level ends well: feature code begins a
// transaction under a tag when the level starts, adds items while it runs, and commits or rolls it back at
// the end. The level plugins see only these two interfaces.

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Features {

class IFeatureTransaction {
public:
    virtual ~IFeatureTransaction() = default;
    // A second Commit does nothing; Commit after Rollback fails with an InvalidOperationException.
    virtual void Commit() = 0;
    // A second Rollback does nothing; Rollback after Commit fails with an InvalidOperationException.
    virtual void Rollback() = 0;
};

class IFeatureTransactionManager {
public:
    virtual ~IFeatureTransactionManager() = default;
    // The pending transaction of the tag, or a new one. An empty tag or a missing funnel fails with an argument
    // error.
    virtual std::shared_ptr<IFeatureTransaction> BeginTransaction(const std::string& tag,
                                                                  std::shared_ptr<const Funnel> funnel) = 0;
    // The item count of the pending transaction of the tag; 0 when none is pending.
    virtual std::int32_t GetTransactionItems(const std::string& tag) const = 0;
};

// Told by the manager when a transaction of its owner starts and ends.
class IFeatureTransactionCallbacks {
public:
    virtual ~IFeatureTransactionCallbacks() = default;
    virtual void OnTransactionStart(const std::string& tag, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void OnTransactionCommit(const std::string& tag, std::int32_t itemCount,
                                     const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void OnTransactionRollback(const std::string& tag, std::int32_t itemCount,
                                       const std::shared_ptr<const Funnel>& funnel) = 0;
};

} // namespace Corvella::Features
