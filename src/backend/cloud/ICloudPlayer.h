#pragma once

// The player record as the cloud client reads and changes it. The record itself lives above this layer; the
// application hands the client an adapter over it. Main thread only.

#include "framework/core/Clock.h"

#include <cstdint>
#include <string>

namespace Corvella::Cloud {

class ICloudPlayer {
public:
    virtual ~ICloudPlayer() = default;

    virtual std::string UserId() const = 0;
    // The first user id the player had.
    virtual std::string OriginalUserId() const = 0;
    virtual std::int32_t Level() const = 0;
    // The smallest date-time when unknown.
    virtual UtcTime InstallTime() const = 0;
    virtual std::string DiffGroup() const = 0;
    virtual std::string Language() const = 0;
    virtual bool IsPayer() const = 0;
    // The stored sign-in mode is AppleId, respectively Google.
    virtual bool IsConnectedWithAppleId() const = 0;
    virtual bool IsConnectedWithGoogle() const = 0;
    // The stored amount of the SKU; for timer SKUs the expiry in whole seconds since 0001-01-01.
    virtual std::int64_t GetItemAmount(std::int32_t skuId) const = 0;

    // Anonymous sign-in: the mode becomes Anonimous and the connected-account variables go.
    virtual void SetConnectedAnonimously() = 0;
    // An empty or unchanged user id changes nothing; an empty original id keeps the current one.
    virtual void SetUserId(const std::string& userId, const std::string& originalUserId) = 0;
    // 0: the data is not in a users shard yet, 1: it is.
    virtual void SetDatabaseVersion(std::int32_t version) = 0;
};

} // namespace Corvella::Cloud
