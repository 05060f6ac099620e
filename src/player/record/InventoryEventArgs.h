#pragma once

// The data of the inventory's events. Each is built with all its values and read-only afterwards. The
// bundle of a bundle award is the caller's: it is valid while the event is raised (copy it to keep it).

#include "player/record/SkuTransactionFlags.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

using FunnelPtr = std::shared_ptr<const Funnel>;

class InventoryEventArgs {
public:
    InventoryEventArgs(std::string bonusType, std::string sender, std::int32_t popupId, FunnelPtr funnel,
                       SkuTransactionFlags flags)
        : bonusType_(std::move(bonusType)), sender_(std::move(sender)), popupId_(popupId), funnel_(std::move(funnel)),
          flags_(flags) {}
    virtual ~InventoryEventArgs() = default;

    const std::string& BonusType() const noexcept { return bonusType_; }
    const std::string& Sender() const noexcept { return sender_; }
    // The popup that made an award; 0 for none (consumption and resets always carry 0).
    std::int32_t PopupId() const noexcept { return popupId_; }
    const FunnelPtr& Funnel() const noexcept { return funnel_; }
    SkuTransactionFlags Flags() const noexcept { return flags_; }
    bool IsPurchase() const noexcept { return HasFlag(flags_, SkuTransactionFlags::Purchase); }
    bool IsCheat() const noexcept { return HasFlag(flags_, SkuTransactionFlags::Cheat); }

private:
    std::string bonusType_;
    std::string sender_;
    std::int32_t popupId_;
    FunnelPtr funnel_;
    SkuTransactionFlags flags_;
};

class SkuBundleAwardedEventArgs final : public InventoryEventArgs {
public:
    SkuBundleAwardedEventArgs(const SkuBundle& bundle, std::string bundleGuid, std::int64_t coinCost,
                              InventoryEventArgs context)
        : InventoryEventArgs(std::move(context)), bundle_(&bundle), bundleGuid_(std::move(bundleGuid)),
          coinCost_(coinCost) {}

    const SkuBundle& Bundle() const noexcept { return *bundle_; }
    const std::string& BundleGuid() const noexcept { return bundleGuid_; }
    std::int64_t CoinCost() const noexcept { return coinCost_; }

private:
    const SkuBundle* bundle_;
    std::string bundleGuid_;
    std::int64_t coinCost_;
};

class SkuItemAwardedEventArgs final : public InventoryEventArgs {
public:
    SkuItemAwardedEventArgs(SkuId sku, std::int64_t skuAmount, std::int64_t coinCost, std::string bundleGuid,
                            InventoryEventArgs context)
        : InventoryEventArgs(std::move(context)), sku_(sku), skuAmount_(skuAmount), coinCost_(coinCost),
          bundleGuid_(std::move(bundleGuid)) {}

    SkuId Sku() const noexcept { return sku_; }
    // The awarded item's amount (-1 for infinite or forever).
    std::int64_t SkuAmount() const noexcept { return skuAmount_; }
    std::int64_t CoinCost() const noexcept { return coinCost_; }
    const std::string& BundleGuid() const noexcept { return bundleGuid_; }

private:
    SkuId sku_;
    std::int64_t skuAmount_;
    std::int64_t coinCost_;
    std::string bundleGuid_;
};

// SkuAmountDelta is the item's amount for an award and for a consumption alike (positive); only the reset of
// one SKU reports the negative of the removed amount.
class SkuItemChangedEventArgs final : public InventoryEventArgs {
public:
    SkuItemChangedEventArgs(SkuId sku, std::int64_t skuAmount, std::int64_t skuAmountDelta, std::string bundleGuid,
                            InventoryEventArgs context)
        : InventoryEventArgs(std::move(context)), sku_(sku), skuAmount_(skuAmount), skuAmountDelta_(skuAmountDelta),
          bundleGuid_(std::move(bundleGuid)) {}

    SkuId Sku() const noexcept { return sku_; }
    // The stored amount after the change.
    std::int64_t SkuAmount() const noexcept { return skuAmount_; }
    std::int64_t SkuAmountDelta() const noexcept { return skuAmountDelta_; }
    const std::string& BundleGuid() const noexcept { return bundleGuid_; }

private:
    SkuId sku_;
    std::int64_t skuAmount_;
    std::int64_t skuAmountDelta_;
    std::string bundleGuid_;
};

class SkuItemConsumedEventArgs final : public InventoryEventArgs {
public:
    SkuItemConsumedEventArgs(SkuId sku, std::int64_t skuAmount, std::int64_t coinCost, InventoryEventArgs context)
        : InventoryEventArgs(std::move(context)), sku_(sku), skuAmount_(skuAmount), coinCost_(coinCost) {}

    SkuId Sku() const noexcept { return sku_; }
    // The consumed amount (for the reset of a timer SKU, its stored seconds).
    std::int64_t SkuAmount() const noexcept { return skuAmount_; }
    std::int64_t CoinCost() const noexcept { return coinCost_; }

private:
    SkuId sku_;
    std::int64_t skuAmount_;
    std::int64_t coinCost_;
};

// Coins were short for a consumption.
class OutOfCoinsEventArgs final {
public:
    explicit OutOfCoinsEventArgs(FunnelPtr funnel) : funnel_(std::move(funnel)) {}
    const FunnelPtr& Funnel() const noexcept { return funnel_; }

private:
    FunnelPtr funnel_;
};

} // namespace Corvella::Tillora
