#pragma once

// What the level plugins use of the live-ops feature framework: per-level feature transactions and campaign
// data.

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// Items gathered during a level that reach the feature only when committed.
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
    // The open transaction of the tag, or a new one. An empty tag or a missing funnel fails with an argument
    // error.
    virtual std::shared_ptr<IFeatureTransaction> BeginTransaction(const std::string& tag,
                                                                  std::shared_ptr<const Funnel> funnel) = 0;
    // The item count of the open transaction of the tag; 0 when none is open.
    virtual std::int32_t GetTransactionItems(const std::string& tag) const = 0;
};

// A running campaign of a feature; only its data store is read here.
class IFeatureCampaign {
public:
    virtual ~IFeatureCampaign() = default;
    // The integer under the key, or the default when it is missing or not an integer.
    virtual std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const = 0;
};

// Whether the device can reach the internet.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

} // namespace Corvella::Tillora
