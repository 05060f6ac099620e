/*
 * Counts impressions against a tiered budget and keeps a gap between them. GetNext and MoveNext
 * make the same two tests, a slot left and the gap passed, but GetNext leaves the count, the time
 * and the Current flag untouched. The gap is looked up from the count so far, so setting the count
 * also moves the tier.
 */
#include "ads/rules/AdImpressionCounter.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

AdImpressionCounter::AdImpressionCounter(const AdsCampaignDto& budget, bool rv, std::shared_ptr<const IClock> clock)
    : clock_(std::move(clock)), cap1_(rv ? budget.rvcap : budget.iscap), cap2_(rv ? budget.rvcap2 : budget.iscap2),
      cap3_(rv ? budget.rvcap3 : budget.iscap3), cooldown1_(budget.cd1), cooldown2_(budget.cd2),
      cooldown3_(budget.cd3) {
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
}

// With caps 2 and 3, n = 1 takes cd1, n = 4 takes cd2 since 4 - 2 < 3, and n = 5 takes cd3.
AdImpressionCounter::Span AdImpressionCounter::GetCooldown(std::int64_t n) const noexcept {
    if (cap1_ > 0 && n < cap1_) {
        return cooldown1_;
    }
    if (cap2_ > 0 && n - cap1_ < cap2_) {
        return cooldown2_;
    }
    return cooldown3_;
}

bool AdImpressionCounter::CooldownPassed(UtcTime now) const {
    return impressionTime_ + GetCooldown(impressions_) <= now;
}

bool AdImpressionCounter::GetNext(bool ignoreCooldown) const {
    if (!HasSlot()) {
        return false;
    }
    return ignoreCooldown || CooldownPassed(clock_->UtcNow());
}

bool AdImpressionCounter::MoveNext(bool ignoreCooldown) {
    if (!HasSlot()) {
        current_ = false;
        return false;
    }
    const UtcTime now = clock_->UtcNow();
    if (ignoreCooldown || CooldownPassed(now)) {
        ++impressions_;
        impressionTime_ = now;
        current_ = true;
    } else {
        current_ = false;
    }
    return true;
}

void AdImpressionCounter::Reset() noexcept {
    impressions_ = 0;
    impressionTime_ = UtcTime{};
    current_ = false;
}

AdImpressionCounter::Span AdImpressionCounter::CooldownLeft() const {
    const auto left = impressionTime_ + GetCooldown(impressions_) - clock_->UtcNow();
    // Rounds up, so 0.4 s left reads as 1 s and not as a gap already passed.
    return left > UtcTime::duration::zero() ? std::chrono::ceil<Span>(left) : Span::zero();
}

} // namespace Corvella::Tillora
