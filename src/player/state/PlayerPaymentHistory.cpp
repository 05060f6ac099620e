/*
 * Holds the payments in the order they were added, with a set of their transaction ids beside them
 * that rejects duplicates and answers lookups. Both containers must change together. After each
 * change of the list the lifetime total, median price and last purchase time are recomputed, and
 * only then is the change reported, so listeners read current values. Overrides are stored apart
 * from the computed values and take precedence in the getters. Loading and resetting recompute but
 * report nothing.
 */
#include "player/state/PlayerPaymentHistory.h"

#include "player/state/Player2.h"

#include "player/record/PlayerTime.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

PlayerPaymentHistory::PlayerPaymentHistory(Player2& owner)
    : PlayerSubStore(owner, StoreTag), lastPurchaseTs_(PlayerTime::MinDate()),
      lastPurchaseTsOverride_(PlayerTime::MinDate()) {
    // Only initial capacity; both containers grow past 16.
    payments_.reserve(16);
    transactionIds_.reserve(16);
}

void PlayerPaymentHistory::Add(PlayerPayment payment) {
    if (payment.TransactionId().empty() || transactionIds_.contains(payment.TransactionId())) {
        return;
    }
    // The id has to be recorded before the payment is moved into the list on the next line, since
    // the move may leave its id empty.
    transactionIds_.insert(payment.TransactionId());
    payments_.push_back(std::move(payment));
    UpdatePaymentProperties();
    ReportPaymentsChanged();
}

bool PlayerPaymentHistory::Remove(const PlayerPayment& payment) {
    // The id alone identifies a payment here; the other fields of the argument are not compared.
    // Erasing from the set doubles as the test for presence.
    if (payment.TransactionId().empty() || transactionIds_.erase(payment.TransactionId()) == 0) {
        return false;
    }
    std::erase_if(payments_, [&](const PlayerPayment& p) { return p.TransactionId() == payment.TransactionId(); });
    UpdatePaymentProperties();
    ReportPaymentsChanged();
    return true;
}

void PlayerPaymentHistory::Clear() {
    if (payments_.empty()) {
        return;
    }
    payments_.clear();
    transactionIds_.clear();
    UpdatePaymentProperties();
    ReportPaymentsChanged();
}

bool PlayerPaymentHistory::Contains(const PlayerPayment& payment) const {
    return !payment.TransactionId().empty() && transactionIds_.contains(payment.TransactionId());
}

const PlayerPayment& PlayerPaymentHistory::Item(std::int32_t index) const {
    // The sign check comes before the cast, which would otherwise turn -1 into a very large index.
    if (index < 0 || static_cast<std::size_t>(index) >= payments_.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    return payments_[static_cast<std::size_t>(index)];
}

void PlayerPaymentHistory::CopyTo(std::span<PlayerPayment> array, std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) + payments_.size() > array.size()) {
        throw ArgumentException("Destination array is not long enough to copy all the items in the collection.",
                                "array");
    }
    std::copy(payments_.begin(), payments_.end(), array.begin() + index);
}

std::int32_t PlayerPaymentHistory::DepositsCount() const {
    // Zero is a valid override and reports no deposits; a negative value hands the answer back to
    // the real count.
    return depositsCountOverride_ >= 0 ? depositsCountOverride_ : Count();
}

Decimal PlayerPaymentHistory::MedianPurchase() const {
    // As with the count, an override of zero wins and a negative one selects the computed median.
    return medianPurchaseOverride_ >= Decimal() ? medianPurchaseOverride_ : medianPurchase_;
}

UtcTime PlayerPaymentHistory::LastPurchaseTs() const {
    // The minimum date stands for "no override", so setting it brings back the computed time.
    return lastPurchaseTsOverride_ != PlayerTime::MinDate() ? lastPurchaseTsOverride_ : lastPurchaseTs_;
}

void PlayerPaymentHistory::SetLastPurchaseTsOverride(UtcTime value) {
    lastPurchaseTsOverride_ = value;
    ReportPaymentsChanged();
}

void PlayerPaymentHistory::SetMedianPurchaseOverride(Decimal value) {
    medianPurchaseOverride_ = value;
    ReportPaymentsChanged();
}

void PlayerPaymentHistory::SetDepositsCountOverride(std::int32_t value) {
    depositsCountOverride_ = value;
    ReportPaymentsChanged();
}

void PlayerPaymentHistory::FromDto(const std::optional<std::vector<std::optional<PlayerPaymentDto>>>& payments) {
    payments_.clear();
    transactionIds_.clear();
    if (payments) {
        for (const auto& dto : *payments) {
            if (!dto) {
                continue;
            }
            std::string transactionId = dto->TransactionId();
            if (transactionId.empty() || transactionIds_.contains(transactionId)) {
                continue;
            }
            Decimal price;
            try {
                // Reading the price can overflow. Such a payment is logged and dropped alone, and
                // the rest of the list still loads. Its id has not been recorded yet, so a later
                // entry with the same id and a readable price is still accepted.
                price = dto->PriceUsd();
            } catch (const OverflowException&) {
                if (const auto& logger = Owner().Logger()) {
                    logger->LogWarning("[{0}] Payment {1} dropped: its price cannot be read", Tag(), transactionId);
                }
                continue;
            }
            // The set takes its copy first, because the id is moved into the payment just below.
            transactionIds_.insert(transactionId);
            payments_.emplace_back(dto->Timestamp(), dto->ProductId(), std::move(transactionId), price,
                                   dto->PaymentPage(), dto->PaymentOption(), dto->MarketingCode(), dto->PlayerLevel());
        }
    }
    UpdatePaymentProperties();
}

void PlayerPaymentHistory::Reset() {
    payments_.clear();
    transactionIds_.clear();
    UpdatePaymentProperties();
}

// Rebuilds the values from the whole list instead of adjusting them, so it serves additions,
// removals and loading alike. An empty list leaves zero, zero and the minimum date.
void PlayerPaymentHistory::UpdatePaymentProperties() {
    ltv_ = Decimal();
    medianPurchase_ = Decimal();
    lastPurchaseTs_ = PlayerTime::MinDate();
    if (payments_.empty()) {
        return;
    }
    std::vector<Decimal> prices;
    prices.reserve(payments_.size());
    for (const PlayerPayment& payment : payments_) {
        prices.push_back(payment.PriceUsd());
        // The list follows the order of adding, not time, so the latest timestamp has to be
        // searched for.
        if (payment.Timestamp() > lastPurchaseTs_) {
            lastPurchaseTs_ = payment.Timestamp();
        }
        // A total too large for the type stays at its limit instead of failing the update.
        ltv_ = Decimal::AddSaturated(ltv_, payment.PriceUsd());
    }
    std::sort(prices.begin(), prices.end());
    const std::size_t n = prices.size();
    // Needs the sorted prices and at least one of them, which the early return ensures. Prices 1,
    // 5, 10 give index 1, so 5; with 20 added, indexes 1 and 2 are averaged to 7.5.
    medianPurchase_ = n % 2 == 1 ? prices[(n - 1) / 2] : Decimal::Mean(prices[n / 2 - 1], prices[n / 2]);
}

// Changed listeners run first, before the owner updates its payer state and marks this store's tag
// as changed. Callers must have finished updating the list and the computed values by then.
void PlayerPaymentHistory::ReportPaymentsChanged() {
    RaiseChanged();
    Owner().UpdatePayer();
    Owner().SetChanged(Tag());
}

// Scans the whole history, as it is not sorted by time. On equal timestamps the earlier entry in
// the list wins, and null means no payment came from that page type. The pointer refers to the
// history's own element, so use it before the history changes.
const PlayerPayment* PlayerPaymentHistoryExtensions::GetLastPurchase(const IPlayerPaymentHistory& history,
                                                                     std::int32_t paymentPageType) {
    const PlayerPayment* last = nullptr;
    for (std::int32_t i = 0; i < history.Count(); ++i) {
        const PlayerPayment& payment = history.Item(i);
        if (payment.PaymentPageId() == paymentPageType &&
            (last == nullptr || payment.Timestamp() > last->Timestamp())) {
            last = &payment;
        }
    }
    return last;
}

} // namespace Corvella::Tillora
