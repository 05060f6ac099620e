/*
 * Holds one number per SKU and changes it through awards, consumption and trades, which tell their
 * listeners after the balance is written. The catalog item decides how the number reads: a count
 * for a countable SKU, an expiry in seconds for a timer. A trade consumes first, then awards, and
 * refunds the price when the award delivers nothing. Errors of event handlers are logged and kept
 * away from the operation that raised the event. A completed change ends by marking the player
 * record changed, while loading, emptying the whole store and shifting frozen timers report
 * nothing.
 */
#include "player/state/PlayerInventory.h"

#include "player/state/Player2.h"

#include "player/record/PlayerTime.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCatalogItem.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace Corvella::Tillora {

namespace {

constexpr std::int64_t SecondsPerMinute = 60;
// An expiry whose year lies more than this many years after the current one counts as forever.
constexpr std::int32_t ForeverYears = 999;

// Awards, consumption and trades fill in a missing funnel here; the reset of a single SKU passes
// its funnel on as given.
FunnelPtr OrDefault(FunnelPtr funnel) {
    return funnel ? std::move(funnel) : Funnel::CreateDefault();
}

InventoryEventArgs MakeContext(std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
                               SkuTransactionFlags flags, std::int32_t popupId) {
    // The event arguments take the popup id third, ahead of the funnel and the flags, unlike the
    // parameters here.
    return InventoryEventArgs(std::string(bonusType), std::string(sender), popupId, std::move(funnel), flags);
}

// The same context with another popup id.
InventoryEventArgs WithPopup(const InventoryEventArgs& context, std::int32_t popupId) {
    return InventoryEventArgs(context.BonusType(), context.Sender(), popupId, context.Funnel(), context.Flags());
}

// The expiry of a stored timer amount in seconds since 0001-01-01: a value below 0 reads as the maximum date.
std::int64_t ExpiryOf(std::int64_t stored) noexcept {
    return stored < 0 ? PlayerTime::MaxSeconds : stored;
}

// The tick count of an expiry in seconds, held at the maximum date.
std::int64_t ExpiryTicks(std::int64_t seconds) noexcept {
    // Zero and negative expiries both give tick 0, so a caller for whom a negative value means
    // forever sends it through ExpiryOf first.
    if (seconds <= 0) {
        return 0;
    }
    // The limit is tested before the multiplication, so a huge saved number is capped instead of
    // overflowing.
    return seconds >= PlayerTime::MaxSeconds ? PlayerTime::MaxTicks : seconds * PlayerTime::TicksPerSecond;
}

// expiry + minutes; ArgumentOutOfRangeException when the result lies beyond the maximum date.
std::int64_t AddMinutes(std::int64_t seconds, std::int64_t minutes) {
    std::int64_t added = 0;
    std::int64_t result = 0;
    // Minutes may be negative, as ConsumeInternal passes them: 1,000 seconds and -10 minutes give
    // 400, while 500 seconds and -10 minutes would give -100 and throw. A negative result must not
    // be stored, because ExpiryOf would read it as forever.
    if (__builtin_mul_overflow(minutes, SecondsPerMinute, &added) || __builtin_add_overflow(seconds, added, &result) ||
        result > PlayerTime::MaxSeconds || result < 0) {
        throw ArgumentOutOfRangeException("minutes",
                                          "The added or subtracted value results in an un-representable DateTime.");
    }
    return result;
}

std::string SkuName(SkuId sku) {
    return ToString(sku);
}

} // namespace

// Marks the scratch bundle as in use for the lifetime of the scope.
class PlayerInventory::ScratchScope {
public:
    explicit ScratchScope(PlayerInventory& inventory) : inventory_(inventory) { inventory_.scratchInUse_ = true; }
    // Runs also when the award ends by an exception, so the next single-item operation finds the
    // scratch bundle free again.
    ~ScratchScope() { inventory_.scratchInUse_ = false; }
    ScratchScope(const ScratchScope&) = delete;
    ScratchScope& operator=(const ScratchScope&) = delete;

private:
    PlayerInventory& inventory_;
};

PlayerInventory::PlayerInventory(Player2& owner, std::shared_ptr<IClock> clock,
                                 std::shared_ptr<Logging::ILogger> logger)
    : PlayerSubStore(owner, StoreTag), clock_(std::move(clock)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()), mainThread_(std::this_thread::get_id()) {
    // The member is tested, not the parameter, which has been moved from by now. The thread that
    // runs this constructor is the one AssertMainThread later compares with.
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
}

// Runs one notification and logs whatever it throws. By then the balance has been written, so a
// failing handler must neither stop the steps that follow nor make the operation look failed to
// its caller.
template <typename Raise> void PlayerInventory::Guarded(const char* what, Raise&& raise) {
    try {
        raise();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), what);
    }
}

void PlayerInventory::AssertMainThread() const {
    assert(std::this_thread::get_id() == mainThread_ && "the inventory is used on the main thread only");
}

// Null both for an unknown SKU and while the balances have no catalog; the callers treat the two
// cases alike.
const SkuCatalogItem* PlayerInventory::FindItem(std::uint16_t sku) const {
    const auto& catalog = balances_.Catalog();
    return catalog ? catalog->FindItem(sku) : nullptr;
}

std::int64_t PlayerInventory::NowTicks() const {
    return PlayerTime::ToTicks(clock_->UtcNow());
}

std::int64_t PlayerInventory::NowSeconds() const {
    // Fractions of a second are dropped, so a timer started from this value can end up to one
    // second early.
    return NowTicks() / PlayerTime::TicksPerSecond;
}

bool PlayerInventory::IsFarFuture(std::int64_t expirySeconds) const {
    // Calendar years are compared, not exact spans: in 2024 an expiry in 3023 is 999 years ahead
    // and still ordinary, one in 3024 is 1,000 ahead and counts as forever.
    return PlayerTime::YearOfTicks(ExpiryTicks(expirySeconds)) - PlayerTime::YearOfTicks(NowTicks()) > ForeverYears;
}

// --- awards ---

std::int64_t PlayerInventory::AwardSkuItem(SkuItem item, std::int64_t coinCost, const std::string& bundleGuid,
                                           const InventoryEventArgs& context) {
    // The mark for an infinite amount is let through by name, since the test for amounts below 1
    // would otherwise be free to reject it. The 0 returned here tells AwardInternal that this item
    // gave nothing.
    if (item.Amount < 1 && item.Amount != SkuItem::InfiniteAmount) {
        return 0;
    }
    const auto sku = static_cast<SkuId>(item.Sku);
    const SkuCatalogItem* info = FindItem(item.Sku);
    // An item that the catalog does not know or does not mark as serializable skips the balance,
    // yet it still counts as awarded and raises the events below.
    if (info != nullptr && info->IsSerializable()) {
        try {
            if (!info->IsTimer()) {
                balances_.Add(SkuItem(item.Sku, item.Amount));
            } else if (item.Amount == SkuItem::InfiniteAmount) {
                // An infinite timer is stored as the maximum date, not as the infinite mark that
                // countable balances use.
                balances_.SetSkuAmount(item.Sku, PlayerTime::MaxSeconds);
            } else {
                const std::int64_t stored = balances_.GetSkuAmount(item.Sku);
                const std::int64_t expiry = ExpiryOf(stored);
                // A timer that already lasts forever keeps its expiry, but the award still
                // succeeds and raises its events.
                if (expiry < PlayerTime::MaxSeconds && !IsFarFuture(expiry)) {
                    const bool running = ExpiryTicks(expiry) > NowTicks();
                    // A running timer grows from its expiry, an expired one starts from now. With
                    // now at second 1,000, five minutes turn an expiry of 1,120 into 1,420 and an
                    // expiry of 900 into 1,300.
                    balances_.SetSkuAmount(item.Sku, AddMinutes(running ? expiry : NowSeconds(), item.Amount));
                }
            }
        } catch (...) {
            // A balance that cannot be written, for example a timer pushed beyond the maximum
            // date, ends this item before any event is raised; the other items of the bundle are
            // still tried.
            LoggerExtensions::LogException(*logger_, std::current_exception(), "AwardSkuItem");
            logger_->LogError("[{0}] Sku award failed: {1}={2}", Tag(), SkuName(sku), item.Amount);
            return 0;
        }
    }
    logger_->LogInformation("[{0}] Sku awarded: {1}={2}", Tag(), SkuName(sku), item.Amount);
    Guarded("ItemAwarded", [&] {
        itemAwarded_.Raise(*this, SkuItemAwardedEventArgs(sku, item.Amount, coinCost, bundleGuid, context));
    });
    // The balance is read again after the ItemAwarded handlers have run, so it includes what they
    // changed. For a timer the two numbers differ in unit: the amount is the expiry in seconds,
    // the delta is in minutes.
    RaiseItemChanged(sku, balances_.GetSkuAmount(item.Sku), item.Amount, context);
    return item.Amount;
}

// Gives every item of the bundle the same new guid, which lets listeners tie the item events to
// the bundle event. One delivered item is enough for success, and the bundle event then carries
// the whole bundle, including items that gave nothing.
bool PlayerInventory::AwardInternal(const SkuBundle& bundle, std::int64_t coinCost, const InventoryEventArgs& context) {
    try {
        const std::string bundleGuid = HashUtility::GenerateHash32();
        bool awarded = false;
        for (const SkuItem item : bundle) {
            // The compound assignment evaluates the call for each item; a short-circuiting
            // "awarded || ..." would stop awarding after the first success. The result is compared
            // with 0 because an infinite award returns its mark, which need not be positive.
            awarded |= AwardSkuItem(item, coinCost, bundleGuid, context) != 0;
        }
        if (!awarded) {
            return false;
        }
        logger_->LogInformation("[{0}] Bundle awarded: {1}", Tag(), bundle.ToString());
        Guarded("BundleAwarded",
                [&] { bundleAwarded_.Raise(*this, SkuBundleAwardedEventArgs(bundle, bundleGuid, coinCost, context)); });
        RaiseInventoryChanged();
        return true;
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "AwardInternal");
        return false;
    }
}

// Wraps a single item in the shared bundle so that it can run through the same code as a real
// bundle. The callback gets a reference to that bundle, whose content lasts only until the
// callback returns.
bool PlayerInventory::AwardThroughScratch(SkuItem item, const std::function<bool(const SkuBundle&)>& award) {
    AssertMainThread();
    assert(!scratchInUse_ && "an inventory event handler started a single-item award or an item trade");
    if (scratchInUse_) {
        // With assertions compiled out, a nested call gets a bundle of its own: clearing the
        // shared one would change the bundle the outer award is still walking through.
        SkuBundle own;
        own.Add(item);
        return award(own);
    }
    ScratchScope scope(*this);
    // Cleared before use as well as after it, because an exception from the callback skips the
    // later clearing.
    tmpBundle_.Clear();
    tmpBundle_.Add(item);
    const bool awarded = award(tmpBundle_);
    tmpBundle_.Clear();
    return awarded;
}

bool PlayerInventory::Add(const SkuBundle& bundle, std::string_view bonusType, std::string_view sender,
                          FunnelPtr funnel, SkuTransactionFlags flags, std::int32_t popupId) {
    // The coin cost is 0 for a plain award; a trade paid in coins passes its price instead.
    return AwardInternal(bundle, 0, MakeContext(bonusType, sender, OrDefault(std::move(funnel)), flags, popupId));
}

bool PlayerInventory::Add(SkuItem item, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
                          SkuTransactionFlags flags, std::int32_t popupId) {
    // Every amount below 1 is refused here, without the exception that AwardSkuItem makes for the
    // infinite mark.
    if (item.Sku == 0 || item.Amount < 1) {
        return false;
    }
    const InventoryEventArgs context = MakeContext(bonusType, sender, OrDefault(std::move(funnel)), flags, popupId);
    return AwardThroughScratch(item, [&](const SkuBundle& bundle) { return AwardInternal(bundle, 0, context); });
}

// --- consumption ---

bool PlayerInventory::ConsumeInternal(SkuItem item, const InventoryEventArgs& context) {
    // An amount below 1 ends here without a log line and without OutOfCoins, unlike the failures
    // further down.
    if (item.Amount < 1) {
        return false;
    }
    const auto sku = static_cast<SkuId>(item.Sku);
    // Consumption events carry popup id 0, while the award half of the same trade keeps the id it
    // was given.
    const InventoryEventArgs consumeContext = WithPopup(context, 0);
    bool consumed = false;
    try {
        const SkuCatalogItem* info = FindItem(item.Sku);
        if (info == nullptr || !info->IsSerializable()) {
            consumed = false;
        } else if (info->IsCountable()) {
            const std::int64_t stored = balances_.GetSkuAmount(item.Sku);
            if (stored == SkuItem::InfiniteAmount) {
                // An infinite balance pays for anything and stays infinite.
                consumed = true;
            } else if (stored >= item.Amount) {
                balances_.Remove(SkuItem(item.Sku, item.Amount));
                consumed = true;
            } else {
                logger_->LogWarning("[{0}] Not enough balance: {1}", Tag(), item.ToString());
            }
        } else if (info->IsTimer()) {
            const std::int64_t expiry = ExpiryOf(balances_.GetSkuAmount(item.Sku));
            // The remaining time is a fraction of minutes: with 90 seconds left it is 1.5, so
            // consuming 1 minute succeeds and leaves 30 seconds, and consuming 2 fails. An expired
            // timer gives zero or less and cannot pay for anything.
            const double remainingMinutes = static_cast<double>(ExpiryTicks(expiry) - NowTicks()) /
                                            static_cast<double>(PlayerTime::TicksPerSecond * SecondsPerMinute);
            if (remainingMinutes >= static_cast<double>(item.Amount)) {
                balances_.SetSkuAmount(item.Sku, AddMinutes(expiry, -item.Amount));
                consumed = true;
            }
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "ConsumeInternal");
        consumed = false;
    }
    if (!consumed) {
        logger_->LogWarning("[{0}] Sku consume failed: {1}={2}", Tag(), SkuName(sku), item.Amount);
        // A coin payment that fails for any reason above raises OutOfCoins, also when it is the
        // first half of a trade.
        if (sku == SkuId::Coins) {
            Guarded("OutOfCoins", [&] { outOfCoins_.Raise(*this, OutOfCoinsEventArgs(context.Funnel())); });
        }
        return false;
    }
    logger_->LogInformation("[{0}] Sku consumed: {1}={2}", Tag(), SkuName(sku), item.Amount);
    // An infinite balance comes through here too, so listeners hear of its consumption although
    // the stored number stayed the same.
    Guarded("ItemConsumed",
            [&] { itemConsumed_.Raise(*this, SkuItemConsumedEventArgs(sku, item.Amount, 0, consumeContext)); });
    RaiseItemChanged(sku, balances_.GetSkuAmount(item.Sku), item.Amount, consumeContext);
    RaiseInventoryChanged();
    return true;
}

bool PlayerInventory::Consume(SkuItem item, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
                              SkuTransactionFlags flags) {
    return ConsumeInternal(item, MakeContext(bonusType, sender, OrDefault(std::move(funnel)), flags, 0));
}

// --- trades ---

bool PlayerInventory::TradeInternal(SkuItem itemToConsume, const SkuBundle& bundleToAward,
                                    const InventoryEventArgs& context) {
    // The price is taken before anything is awarded, so a trade that cannot be paid for changes no
    // balance and raises no award event.
    if (!ConsumeInternal(itemToConsume, context)) {
        return false;
    }
    // Paying 50 coins records a cost of 50 with the awarded items; paying with another SKU records
    // 0.
    const std::int64_t coinCost = static_cast<SkuId>(itemToConsume.Sku) == SkuId::Coins ? itemToConsume.Amount : 0;
    // The award fails as a whole when no item could be delivered. A partly delivered bundle counts
    // as a completed trade and the price is kept.
    if (AwardInternal(bundleToAward, coinCost, context)) {
        return true;
    }
    Refund(itemToConsume, context);
    return false;
}

// Gives back what ConsumeInternal took when the award of a trade failed. ItemConsumed has been
// raised by then; the refund raises the item and inventory changes but no ItemAwarded, so it does
// not appear as a reward.
void PlayerInventory::Refund(SkuItem item, const InventoryEventArgs& context) {
    const auto sku = static_cast<SkuId>(item.Sku);
    const InventoryEventArgs refundContext = WithPopup(context, 0);
    try {
        const SkuCatalogItem* info = FindItem(item.Sku);
        const std::int64_t stored = balances_.GetSkuAmount(item.Sku);
        if (info != nullptr && info->IsTimer()) {
            if (stored >= 0) {
                // Minutes return to the expiry they were taken from, not to the current time. For
                // a timer taken from the maximum date the sum is exactly that date again, which
                // AddMinutes still accepts.
                balances_.SetSkuAmount(item.Sku, AddMinutes(stored, item.Amount));
            }
        } else if (stored != SkuItem::InfiniteAmount) {
            balances_.Add(SkuItem(item.Sku, item.Amount));
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Refund");
        logger_->LogError("[{0}] Sku refund failed: {1}={2}", Tag(), SkuName(sku), item.Amount);
        return;
    }
    logger_->LogWarning("[{0}] Sku trade award failed, refunded: {1}={2}", Tag(), SkuName(sku), item.Amount);
    RaiseItemChanged(sku, balances_.GetSkuAmount(item.Sku), item.Amount, refundContext);
    RaiseInventoryChanged();
}

bool PlayerInventory::Trade(SkuItem itemToConsume, SkuItem itemToAward, std::string_view bonusType,
                            std::string_view sender, FunnelPtr funnel, SkuTransactionFlags flags,
                            std::int32_t popupId) {
    const InventoryEventArgs context = MakeContext(bonusType, sender, OrDefault(std::move(funnel)), flags, popupId);
    // The scratch bundle is in use during the consumption as well, so an ItemConsumed handler that
    // starts a single-item award already counts as a nested call.
    return AwardThroughScratch(itemToAward,
                               [&](const SkuBundle& bundle) { return TradeInternal(itemToConsume, bundle, context); });
}

bool PlayerInventory::Trade(SkuItem itemToConsume, const SkuBundle& bundleToAward, std::string_view bonusType,
                            std::string_view sender, FunnelPtr funnel, SkuTransactionFlags flags,
                            std::int32_t popupId) {
    return TradeInternal(itemToConsume, bundleToAward,
                         MakeContext(bonusType, sender, OrDefault(std::move(funnel)), flags, popupId));
}

void PlayerInventory::Reset(SkuId sku, std::string_view bonusType, std::string_view sender, FunnelPtr funnel,
                            SkuTransactionFlags flags) {
    const auto id = static_cast<std::uint16_t>(sku);
    const std::int64_t stored = balances_.GetSkuAmount(id);
    // A SKU without a balance raises no events and leaves the record unmarked.
    if (stored == 0) {
        return;
    }
    balances_.Remove(id);
    const InventoryEventArgs context = MakeContext(bonusType, sender, std::move(funnel), flags, 0);
    // The amount was read before the removal because the events report the balance that was taken
    // away.
    Guarded("ItemConsumed", [&] { itemConsumed_.Raise(*this, SkuItemConsumedEventArgs(sku, stored, 0, context)); });
    RaiseItemChanged(sku, 0, -stored, context);
    RaiseInventoryChanged();
}

// --- the framework's interface ---

bool PlayerInventory::Add(const SkuBundle& bundle, const SkuTransactionContext& context) {
    // The framework's calls run through the same overloads as the game's, with popup id 0, so they
    // raise the same events and get the same default funnel.
    return Add(bundle, context.BonusType(), context.Sender(), context.Funnel(), context.Flags(), 0);
}

bool PlayerInventory::Add(SkuItem item, const SkuTransactionContext& context) {
    return Add(item, context.BonusType(), context.Sender(), context.Funnel(), context.Flags(), 0);
}

bool PlayerInventory::Consume(SkuItem item, const SkuTransactionContext& context) {
    return Consume(item, context.BonusType(), context.Sender(), context.Funnel(), context.Flags());
}

bool PlayerInventory::Trade(SkuItem itemToConsume, const SkuBundle& bundleToAward,
                            const SkuTransactionContext& context) {
    return Trade(itemToConsume, bundleToAward, context.BonusType(), context.Sender(), context.Funnel(), context.Flags(),
                 0);
}

// --- queries ---

std::int64_t PlayerInventory::Item(SkuId sku) const noexcept {
    // The raw stored number: a count, an expiry in seconds or the infinite mark. Callers must know
    // the kind of SKU to read it.
    return balances_.GetSkuAmount(static_cast<std::uint16_t>(sku));
}

std::int64_t PlayerInventory::GetSkuAmount(SkuId sku) const {
    const SkuCatalogItem* info = FindItem(static_cast<std::uint16_t>(sku));
    // A SKU that is not countable gives 0, so an expiry is not taken for a count. An infinite
    // balance comes back as its mark, which callers must test for before calculating with it.
    return info != nullptr && info->IsCountable() ? Item(sku) : 0;
}

SkuDuration PlayerInventory::GetSkuTimer(SkuId sku) const {
    const std::int64_t stored = Item(sku);
    // The infinite mark is answered before the catalog is asked, whatever kind of SKU it belongs
    // to.
    if (stored == SkuItem::InfiniteAmount) {
        return SkuDuration::max();
    }
    const SkuCatalogItem* info = FindItem(static_cast<std::uint16_t>(sku));
    if (info == nullptr || !info->IsTimer() || stored <= 0) {
        return SkuDuration::zero();
    }
    const std::int64_t remainingTicks = ExpiryTicks(stored) - NowTicks();
    if (remainingTicks <= 0) {
        return SkuDuration::zero();
    }
    // The limit is compared in ticks before the multiplication by 100, because the remaining ticks
    // of a timer at the maximum date could overflow once multiplied.
    constexpr std::int64_t maxTicks = SkuDuration::max().count() / 100;
    return remainingTicks >= maxTicks ? SkuDuration::max() : SkuDuration(remainingTicks * 100);
}

UtcTime PlayerInventory::GetSkuTimestamp(SkuId sku) const {
    const std::int64_t stored = Item(sku);
    if (stored == SkuItem::InfiniteAmount) {
        return PlayerTime::MaxDate();
    }
    const SkuCatalogItem* info = FindItem(static_cast<std::uint16_t>(sku));
    // An expired timer, an unknown SKU and a SKU that is no timer all read as the minimum date,
    // which stands for "none".
    if (info == nullptr || !info->IsTimer() || stored <= 0 || ExpiryTicks(stored) <= NowTicks()) {
        return PlayerTime::MinDate();
    }
    return PlayerTime::FromSeconds(stored);
}

bool PlayerInventory::Contains(SkuId sku) const {
    const std::int64_t stored = Item(sku);
    const SkuCatalogItem* info = FindItem(static_cast<std::uint16_t>(sku));
    // Must come before the test for amounts below 1, which could reject the infinite mark.
    if (stored == SkuItem::InfiniteAmount && info != nullptr && info->IsCountable() && !info->IsTimer()) {
        return true;
    }
    if (stored < 1) {
        return false;
    }
    // A positive balance of a SKU the catalog does not know counts as owned.
    if (info == nullptr || !info->IsTimer()) {
        return true;
    }
    // A timer that ran out may keep its old expiry in the balances, so a positive number alone
    // does not mean that it is running.
    return ExpiryTicks(stored) > NowTicks();
}

// --- listeners ---

void PlayerInventory::AddChangeListener(SkuId sku, ItemChangedHandlerPtr handler) {
    // A null handler is ignored. Adding the same handler twice makes it run twice for each change,
    // and it then takes two removals to silence it.
    if (handler) {
        itemChangedMap_[sku].push_back(std::move(handler));
    }
}

void PlayerInventory::RemoveChangeListener(SkuId sku, const ItemChangedHandlerPtr& handler) {
    const auto found = itemChangedMap_.find(sku);
    if (!handler || found == itemChangedMap_.end()) {
        return;
    }
    auto& handlers = found->second;
    // Handlers are matched by pointer, so the caller must keep the one it registered; an equal
    // function behind another pointer is not found.
    const auto position = std::find(handlers.begin(), handlers.end(), handler);
    if (position != handlers.end()) {
        handlers.erase(position);
    }
}

void PlayerInventory::RaiseItemChanged(SkuId sku, std::int64_t amount, std::int64_t delta,
                                       const InventoryEventArgs& context) {
    const SkuItemChangedEventArgs args(sku, amount, delta, std::string(), context);
    if (const auto found = itemChangedMap_.find(sku); found != itemChangedMap_.end() && !found->second.empty()) {
        // A copy: a listener may add or remove listeners of its own SKU while it is called.
        const std::vector<ItemChangedHandlerPtr> handlers = found->second;
        // A listener removed during this round is still called from the copy, and one added now is
        // first called at the next change. Each call is guarded on its own, so one that throws
        // does not keep the others from running.
        for (const auto& handler : handlers) {
            Guarded("ItemChangedListener", [&] { (*handler)(*this, args); });
        }
    }
    // The general event follows the listeners of the single SKU and is raised even when that SKU
    // has none.
    Guarded("ItemChanged", [&] { itemChanged_.Raise(*this, args); });
}

void PlayerInventory::RaiseInventoryChanged() {
    RaiseChanged();
    // Marks the whole record as changed, which is what gets the new balances saved. Code that
    // writes balances without coming through here leaves that flag as it was.
    Owner().SetChanged(Tag());
}

// --- timers ---

void PlayerInventory::FreezeTimers() {
    // Monotonic time is used because a change of the device's clock during the pause must not
    // lengthen or shorten it. A second call before the release starts the measurement anew.
    freezedAt_ = clock_->Monotonic();
}

void PlayerInventory::UnfreezeTimers() {
    if (!freezedAt_) {
        return;
    }
    // Whole seconds are counted, so a pause of 1.9 seconds moves the timers by 1 and a shorter one
    // than a second moves nothing.
    const auto frozen = std::chrono::duration_cast<std::chrono::seconds>(clock_->Monotonic() - *freezedAt_).count();
    // Cleared before the early return below, so that a second call cannot apply the same pause
    // again.
    freezedAt_.reset();
    if (frozen <= 0) {
        return;
    }
    const std::int64_t now = NowTicks();
    std::vector<SkuItem> moved;
    for (const SkuItem item : balances_) {
        const SkuCatalogItem* info = FindItem(item.Sku);
        if (info == nullptr || !info->IsTimer() || item.Amount == SkuItem::InfiniteAmount) {
            continue;
        }
        const std::int64_t expiry = ExpiryOf(item.Amount);
        // Timers that last forever need no shift and stay exactly as stored.
        if (expiry >= PlayerTime::MaxSeconds || IsFarFuture(expiry)) {
            continue;
        }
        const std::int64_t later = std::min(expiry + frozen, PlayerTime::MaxSeconds);
        // Leaves timers alone that had run out before the pause. For a pause from second 1,000 to
        // 1,060, an expiry of 1,030 moves to 1,090 and runs on, while 990 would reach just 1,050
        // and is not touched.
        if (ExpiryTicks(later) > now) {
            moved.emplace_back(item.Sku, later);
        }
    }
    // The new expiries are written after the loop, so the balances are not changed while they are
    // being iterated.
    for (const SkuItem item : moved) {
        balances_.SetSkuAmount(item.Sku, item.Amount);
    }
}

// --- loading ---

void PlayerInventory::FromDto(const std::optional<PlayerInventoryDto>& dto) {
    // The old balances go first, so a profile without an inventory loads as an empty one.
    Reset();
    if (!dto || !dto->skus) {
        return;
    }
    const std::vector<std::int64_t>& pairs = *dto->skus;
    const std::int64_t now = NowTicks();
    // The list is flat, SKU id then amount, and a last id without an amount is ignored: five
    // numbers give two pairs.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // Just the low 16 bits form the id: 65,537 becomes 1, and 65,536 becomes 0, which is
        // skipped below.
        const auto id = static_cast<std::uint16_t>(pairs[i] & 0xFFFF);
        const std::int64_t amount = pairs[i + 1];
        const SkuCatalogItem* info = FindItem(id);
        // Without a catalog each lookup gives null and every saved balance is skipped, so the
        // catalog must be in place before loading.
        if (id == 0 || info == nullptr || !info->IsSerializable()) {
            continue;
        }
        // The infinite mark is accepted for countable balances only; a timer that lasts forever is
        // saved as a date instead.
        const bool infiniteBalance = amount == SkuItem::InfiniteAmount && info->IsCountable() && !info->IsTimer();
        if (amount <= 0 && !infiniteBalance) {
            continue;
        }
        try {
            if (info->IsTimer()) {
                // An expiry beyond the maximum date is held at forever.
                if (ExpiryTicks(amount) > now) {
                    balances_.SetSkuAmount(id, std::min(amount, PlayerTime::MaxSeconds));
                }
            } else {
                // Repeated ids add up for a countable SKU, whereas for a timer the last pair that
                // is still running replaces the earlier one.
                balances_.Add(SkuItem(id, amount));
            }
        } catch (...) {
            // A balance that cannot be stored is dropped by itself, and the rest of the list still
            // loads.
            logger_->LogWarning("[{0}] Saved balance dropped: {1}={2}", Tag(), SkuName(static_cast<SkuId>(id)), amount);
        }
    }
}

// Empties the balances without events or a change mark, unlike the reset of a single SKU.
void PlayerInventory::Reset() {
    balances_.Clear();
    tmpBundle_.Clear();
}

} // namespace Corvella::Tillora
