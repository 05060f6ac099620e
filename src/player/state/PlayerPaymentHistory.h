#pragma once

// The player's purchases ("Payments") in the order they were recorded, one per transaction id (compared
// exactly), with the payer statistics recomputed after every change: lifetime value (the sum of the prices),
// median price and last purchase time. Every change also brings the variable "did_buy" up to date.
//
// Test overrides: the application may set a median, a deposit count and a last purchase time from its test
// preferences; once set, the statistic reads the override instead of the computed value (-1, or the minimum
// date for the time, means no override).

#include "player/state/PlayerSubStore.h"

#include "player/record/IPlayerPaymentHistory.h"
#include "player/record/PlayerPayment.h"
#include "player/record/PlayerPaymentDto.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Corvella::Tillora {

class PlayerPaymentHistory final : public PlayerSubStore, public IPlayerPaymentHistory {
public:
    static constexpr std::string_view StoreTag = "Payments";

    explicit PlayerPaymentHistory(Player2& owner);

    // Adds the payment unless its transaction id is empty or already recorded.
    void Add(PlayerPayment payment);
    // Removes the payment of that transaction id; false when it is not recorded.
    bool Remove(const PlayerPayment& payment);
    // When there are payments: removes them all and zeroes the statistics.
    void Clear();
    bool Contains(const PlayerPayment& payment) const;
    std::int32_t Count() const override { return static_cast<std::int32_t>(payments_.size()); }
    bool IsReadOnly() const noexcept { return false; }
    const PlayerPayment& Item(std::int32_t index) const override;
    const std::vector<PlayerPayment>& Items() const noexcept { return payments_; }
    // Writes the payments from the index on; ArgumentException when they do not fit.
    void CopyTo(std::span<PlayerPayment> array, std::int32_t index) const;

    std::int32_t DepositsCount() const override;
    Decimal Ltv() const override { return ltv_; }
    Decimal MedianPurchase() const override;
    UtcTime LastPurchaseTs() const override;

    // The test overrides; each reports a change.
    void SetLastPurchaseTsOverride(UtcTime value);
    void SetMedianPurchaseOverride(Decimal value);
    void SetDepositsCountOverride(std::int32_t value);

    Event<>& Changed() { return ChangedEvent(); }

    // Replaces the payments with the transfer records in order, skipping those whose transaction id is empty
    // or already loaded, or whose price no decimal holds; then recomputes the statistics. Reports nothing.
    void FromDto(const std::optional<std::vector<std::optional<PlayerPaymentDto>>>& payments);
    // Empties the history and zeroes the statistics, without an event.
    void Reset();

private:
    void UpdatePaymentProperties();
    void ReportPaymentsChanged();

    std::vector<PlayerPayment> payments_;
    std::unordered_set<std::string> transactionIds_;
    UtcTime lastPurchaseTs_;
    Decimal medianPurchase_;
    Decimal ltv_;
    UtcTime lastPurchaseTsOverride_;
    Decimal medianPurchaseOverride_ = Decimal::FromUnits(-Decimal::UnitsPerOne);
    std::int32_t depositsCountOverride_ = -1;
};

struct PlayerPaymentHistoryExtensions {
    // The payment with the latest time whose page id equals the page type's number (on equal times the first
    // one recorded); null when none matches.
    static const PlayerPayment* GetLastPurchase(const IPlayerPaymentHistory& history, std::int32_t paymentPageType);
    template <typename PageType>
    requires std::is_enum_v<PageType>
    static const PlayerPayment* GetLastPurchase(const IPlayerPaymentHistory& history, PageType type) {
        return GetLastPurchase(history, static_cast<std::int32_t>(type));
    }
};

} // namespace Corvella::Tillora
