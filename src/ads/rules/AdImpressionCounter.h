#pragma once

// The global daily budget of one ad format: up to three tiers of impressions, each with the least gap between
// two impressions. Impression n (from 0) is in tier 1 while n < cap1, then in tier 2 for the next cap2, then in
// tier 3; a tier of size 0 is skipped. GetNext tests without counting; MoveNext counts when the gap has passed
// (or is ignored) and answers whether a slot was left at all, Current whether this call counted. The counter
// never resets by day; the feature restores Impressions only on the same day.

#include "features/config/schema/AdsConfigs.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>

namespace Corvella::Tillora {

class AdImpressionCounter {
public:
    using Span = std::chrono::seconds;

    // rv: the rewarded-video caps (rvcap, rvcap2, rvcap3), else the interstitial ones; both take cd1..cd3.
    AdImpressionCounter(const AdsCampaignDto& budget, bool rv, std::shared_ptr<const IClock> clock);

    // The budget's size; 64-bit, so that tiers near the 32-bit limit cannot overflow.
    std::int64_t Cap() const noexcept { return cap1_ + cap2_ + cap3_; }
    std::int32_t Impressions() const noexcept { return impressions_; }
    void SetImpressions(std::int32_t value) noexcept { impressions_ = value < 0 ? 0 : value; }
    UtcTime ImpressionTime() const noexcept { return impressionTime_; }
    void SetImpressionTime(UtcTime value) noexcept { impressionTime_ = value; }
    bool Current() const noexcept { return current_; }

    bool GetNext(bool ignoreCooldown) const;
    bool Next() const { return GetNext(false); }
    bool MoveNext(bool ignoreCooldown);
    bool MoveNext() { return MoveNext(false); }
    void Reset() noexcept;
    void Dispose() noexcept { Reset(); }

    std::int64_t ImpressionsLeft() const noexcept { return Cap() - impressions_; }
    Span CooldownLeft() const;
    // The gap of the tier that impression number n falls in.
    Span GetCooldown(std::int64_t n) const noexcept;

private:
    bool HasSlot() const noexcept {
        return Cap() > 0 && impressions_ < Cap() && impressions_ < std::numeric_limits<std::int32_t>::max();
    }
    bool CooldownPassed(UtcTime now) const;

    std::shared_ptr<const IClock> clock_;
    std::int64_t cap1_;
    std::int64_t cap2_;
    std::int64_t cap3_;
    Span cooldown1_;
    Span cooldown2_;
    Span cooldown3_;
    std::int32_t impressions_ = 0;
    UtcTime impressionTime_{};
    bool current_ = false;
};

} // namespace Corvella::Tillora
