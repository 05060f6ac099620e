#pragma once

// The player's SKU balances ("Inventory"), the only place where SKU amounts are granted, spent or traded.
// Every change carries a transaction context (bonus type, sender, funnel, flags, popup id) into typed events
// and a log line, and marks the player record changed.
//
// What a stored amount means follows the SKU's catalog flags:
// - Countable: the balance, 1 or more; -1 is an infinite balance (from awarding an infinite amount in a
//   bundle). An infinite balance is held: it answers Contains, pays for any consumption (and stays infinite)
//   and survives loading.
// - Timer: the expiry in whole seconds since 0001-01-01 UTC (not Unix seconds); forever is
//   PlayerTime::MaxSeconds, and a stored value below 0 reads as the maximum date. An expiry more than 999
//   calendar years after the current year counts as forever. Award amounts of timers are minutes, -1 forever.
// - Other serializable SKUs (Unique alone): as the bundle stores them; they answer Contains.
// - BundleOnly SKUs are never stored: awarding one only announces it (log line and events), and the
//   services that own those quantities act on the announcement. So are ids the catalog does not know.
//
// Timed items can be frozen while a full-screen advertisement runs: unfreezing pushes every running expiry
// back by the frozen real time.
//
// Main thread only. Handlers run inside the operation that raised them; a failing handler is logged and the
// operation goes on. Single-item awards and item-for-item trades share one scratch bundle, so their event
// handlers must not start another single-item award or item trade (asserted in debug builds; release builds
// then use a bundle of their own for the inner call).

#include "player/state/PlayerSubStore.h"

#include "player/record/IPlayerInventory.h"
#include "player/record/InventoryEventArgs.h"
#include "player/record/PlayerInventoryDto.h"
#include "player/record/SkuTransactionContext.h"

#include "player/skus/ISkuCostProvider.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class SkuCatalogItem;

class PlayerInventory final : public PlayerSubStore, public IPlayerInventory {
public:
    static constexpr std::string_view StoreTag = "Inventory";

    using ItemChangedHandler = std::function<void(PlayerInventory&, const SkuItemChangedEventArgs&)>;
    using ItemChangedHandlerPtr = std::shared_ptr<ItemChangedHandler>;

    // The clock gives now (UTC) and the real time the timers are frozen by.
    PlayerInventory(Player2& owner, std::shared_ptr<IClock> clock, std::shared_ptr<Logging::ILogger> logger);

    // --- awards, consumption and trades: true when the change happened ---

    // Awards every item of the bundle with coin cost 0.
    bool Add(const SkuBundle& bundle, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
             SkuTransactionFlags flags, std::int32_t popupId);
    // False at once for SKU 0 or an amount below 1 (an infinite -1 item is refused here); otherwise awarded
    // like a bundle of that item alone.
    bool Add(SkuItem item, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
             SkuTransactionFlags flags, std::int32_t popupId);
    bool Consume(SkuItem item, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
                 SkuTransactionFlags flags);
    // Consumes, then awards with coin cost = the consumed amount when coins were spent. When the award fails,
    // the consumed amount is given back (announced as an item change).
    bool Trade(SkuItem itemToConsume, SkuItem itemToAward, std::string_view bonusType, std::string_view sender,
               FunnelPtr funnel, SkuTransactionFlags flags, std::int32_t popupId);
    bool Trade(SkuItem itemToConsume, const SkuBundle& bundleToAward, std::string_view bonusType,
               std::string_view sender, FunnelPtr funnel, SkuTransactionFlags flags, std::int32_t popupId);
    // Removes whatever is stored for the SKU; nothing happens when nothing is stored.
    void Reset(SkuId sku, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
               SkuTransactionFlags flags);

    // IPlayerInventory: the context unpacked, popup id 0.
    bool Add(const SkuBundle& bundle, const SkuTransactionContext& context) override;
    bool Add(SkuItem item, const SkuTransactionContext& context) override;
    bool Consume(SkuItem item, const SkuTransactionContext& context) override;
    bool Trade(SkuItem itemToConsume, const SkuBundle& bundleToAward, const SkuTransactionContext& context) override;

    // --- queries ---

    // The stored amount of any kind (timers: stored seconds); 0 when absent.
    std::int64_t Item(SkuId sku) const noexcept;
    std::int64_t operator[](SkuId sku) const noexcept { return Item(sku); }
    // The stored amount of a countable SKU; 0 for every other kind.
    std::int64_t GetSkuAmount(SkuId sku) const;
    SkuDuration GetSkuTimer(SkuId sku) const;
    // The expiry: the maximum date for a stored -1; for a running timer its end; the minimum date otherwise.
    UtcTime GetSkuTimestamp(SkuId sku) const;
    bool Contains(SkuId sku) const override;
    std::int64_t GetAmount(SkuId sku) const override { return GetSkuAmount(sku); }
    SkuDuration GetTimer(SkuId sku) const override { return GetSkuTimer(sku); }
    std::int32_t Count() const override { return balances_.Count(); }
    std::vector<SkuItem> SkuItems() const override { return balances_.ToArray(); }
    void CopySkuItemsTo(std::vector<SkuItem>& items) const override {
        items.clear();
        for (const SkuItem item : balances_) {
            items.push_back(item);
        }
    }

    // --- listeners and events (the sender is this inventory) ---

    // Appends a listener of one SKU's changes; a null handler is ignored. It is called before ItemChanged.
    void AddChangeListener(SkuId sku, ItemChangedHandlerPtr handler);
    // Removes one occurrence of the handler.
    void RemoveChangeListener(SkuId sku, const ItemChangedHandlerPtr& handler);

    Event<PlayerInventory&, const SkuItemAwardedEventArgs&>& ItemAwarded() noexcept { return itemAwarded_; }
    Event<PlayerInventory&, const SkuItemChangedEventArgs&>& ItemChanged() noexcept { return itemChanged_; }
    Event<PlayerInventory&, const SkuItemConsumedEventArgs&>& ItemConsumed() noexcept { return itemConsumed_; }
    Event<PlayerInventory&, const SkuBundleAwardedEventArgs&>& BundleAwarded() noexcept { return bundleAwarded_; }
    Event<PlayerInventory&, const OutOfCoinsEventArgs&>& OutOfCoins() noexcept { return outOfCoins_; }
    Event<>& Changed() override { return ChangedEvent(); }

    // --- timers and set-up ---

    // Records the current real time; a second call before unfreezing replaces it.
    void FreezeTimers();
    // Moves every running expiry later by the real time since FreezeTimers (whole seconds), keeping timers
    // that have run out as they are; no event and no change mark.
    void UnfreezeTimers();
    bool IsFrozen() const noexcept { return freezedAt_.has_value(); }
    void SetSkuCostProvider(std::shared_ptr<ISkuCostProvider> provider) { costProvider_ = std::move(provider); }
    const std::shared_ptr<ISkuCostProvider>& CostProvider() const noexcept { return costProvider_; }

    // --- used by the player record ---

    // Empties the balances, then stores every pair whose SKU is serializable and whose amount is above 0 (or
    // an infinite countable balance) and, for a timer, runs out after now. No event.
    void FromDto(const std::optional<PlayerInventoryDto>& dto);
    // Empties the balances and the scratch bundle, without events.
    void Reset();

private:
    class ScratchScope;

    const SkuCatalogItem* FindItem(std::uint16_t sku) const;
    std::int64_t NowSeconds() const;
    std::int64_t NowTicks() const;
    bool IsFarFuture(std::int64_t expirySeconds) const;

    std::int64_t AwardSkuItem(SkuItem item, std::int64_t coinCost, const std::string& bundleGuid,
                              const InventoryEventArgs& context);
    bool AwardInternal(const SkuBundle& bundle, std::int64_t coinCost, const InventoryEventArgs& context);
    bool ConsumeInternal(SkuItem item, const InventoryEventArgs& context);
    bool TradeInternal(SkuItem itemToConsume, const SkuBundle& bundleToAward, const InventoryEventArgs& context);
    // Gives back what a trade consumed when its award failed.
    void Refund(SkuItem item, const InventoryEventArgs& context);
    // Runs the award on the scratch bundle holding the item alone (or on a bundle of its own when the scratch
    // bundle is in use further up the call stack).
    bool AwardThroughScratch(SkuItem item, const std::function<bool(const SkuBundle&)>& award);
    void RaiseItemChanged(SkuId sku, std::int64_t amount, std::int64_t delta, const InventoryEventArgs& context);
    void RaiseInventoryChanged();
    void AssertMainThread() const;

    template <typename Raise> void Guarded(const char* what, Raise&& raise);

    std::shared_ptr<IClock> clock_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::thread::id mainThread_;
    SkuBundle balances_;
    SkuBundle tmpBundle_;
    bool scratchInUse_ = false;
    std::unordered_map<SkuId, std::vector<ItemChangedHandlerPtr>> itemChangedMap_;
    std::shared_ptr<ISkuCostProvider> costProvider_;
    std::optional<MonotonicTime> freezedAt_;

    Event<PlayerInventory&, const SkuItemAwardedEventArgs&> itemAwarded_;
    Event<PlayerInventory&, const SkuItemChangedEventArgs&> itemChanged_;
    Event<PlayerInventory&, const SkuItemConsumedEventArgs&> itemConsumed_;
    Event<PlayerInventory&, const SkuBundleAwardedEventArgs&> bundleAwarded_;
    Event<PlayerInventory&, const OutOfCoinsEventArgs&> outOfCoins_;
};

} // namespace Corvella::Tillora
