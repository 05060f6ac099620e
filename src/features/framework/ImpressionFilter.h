#pragma once

// Decides, one occasion at a time, whether something may be shown now: every q-th occasion (Frequency), after
// skipping the first SkipCount occasions, at most TakeCount times (0: unlimited), never twice within Cooldown,
// with the skip and take counters restarting on UTC calendar boundaries (ResetMode) or after ResetPeriod.
// Frequency 0 switches the filter off. Main thread only.

#include "features/framework/FeatureRecords.h"

#include "framework/common/TimeProvider.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Filters {

using Features::ImpressionFilterDto;
using Features::ImpressionFilterResetModes;

class ImpressionFilter {
public:
    using Seconds = std::chrono::seconds;
    using Span = UtcTime::duration;

    // The shared UTC time provider.
    ImpressionFilter();
    explicit ImpressionFilter(std::string id);
    // ArgumentNullException "timeProvider".
    explicit ImpressionFilter(std::shared_ptr<const ITimeProvider> timeProvider);
    ImpressionFilter(std::string id, std::shared_ptr<const ITimeProvider> timeProvider);
    // Values from the record; an unknown reset mode fails with InvalidOperationException.
    explicit ImpressionFilter(const ImpressionFilterDto& record,
                              std::shared_ptr<const ITimeProvider> timeProvider = nullptr);
    ImpressionFilter(std::string id, const ImpressionFilterDto& record,
                     std::shared_ptr<const ITimeProvider> timeProvider = nullptr);

    const std::string& Id() const { return id_; }

    std::int32_t Frequency() const { return frequency_; }
    std::int32_t SkipCount() const { return skip_; }
    std::int32_t TakeCount() const { return take_; }
    // Values outside 0..65535 fail with ArgumentOutOfRangeException naming the property.
    void SetFrequency(std::int32_t value);
    void SetSkipCount(std::int32_t value);
    void SetTakeCount(std::int32_t value);

    Span Cooldown() const { return cooldown_; }
    // ArgumentOutOfRangeException "Cooldown" for a negative span.
    void SetCooldown(Span value);
    ImpressionFilterResetModes ResetMode() const { return resetMode_; }
    // InvalidOperationException for an unknown mode.
    void SetResetMode(ImpressionFilterResetModes mode);
    Span ResetPeriod() const { return resetPeriod_; }
    // Mode None with that period; ArgumentOutOfRangeException "ResetPeriod" for a negative span.
    void SetResetPeriod(Span value);

    std::int32_t Impressions() const { return impressions_; }
    // Restores the count and, with a take limit, what is left of the current period's allowance.
    // ArgumentOutOfRangeException "Impressions" for a negative value.
    void SetImpressions(std::int32_t value);
    UtcTime LastImpressionTime() const { return lastImpressionTime_; }
    void SetLastImpressionTime(UtcTime value) { lastImpressionTime_ = value; }

    // (done, total).
    std::pair<std::int32_t, std::int32_t> SkipProgress() const { return {skip_ - skipCounter_, skip_}; }
    std::pair<std::int32_t, std::int32_t> TakeProgress() const { return {take_ - takeCounter_, take_}; }
    std::int32_t TakeCounter() const { return takeCounter_; }

    // Whether the next occasion would pass, changing nothing (no periodic reset).
    bool Peek() const;
    // One occasion: true when it is an impression.
    bool MoveNext();
    // Restarts the counting period at now.
    void Reset();

    // "{Disabled}" or "{Progress=..., Skip=..., Frequency=...}".
    std::string ToString() const;

    // The reset period of a mode; InvalidOperationException for an unknown one.
    static Span PeriodOf(ImpressionFilterResetModes mode);

private:
    void Apply(const ImpressionFilterDto& record);
    static std::uint16_t Checked(std::int32_t value, const char* name);
    bool CoolingDown(UtcTime now) const;
    void RestoreCounters() {
        skipCounter_ = skip_;
        takeCounter_ = take_;
    }

    std::string id_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::uint16_t frequency_ = 0;
    std::uint16_t skip_ = 0;
    std::uint16_t take_ = 0;
    Span cooldown_{0};
    ImpressionFilterResetModes resetMode_ = ImpressionFilterResetModes::None;
    Span resetPeriod_{0};
    std::int32_t skipCounter_ = 0;
    std::int32_t takeCounter_ = 0;
    std::int32_t frequencyCounter_ = 0;
    std::int32_t impressions_ = 0;
    UtcTime lastResetTime_ = UtcTime::min();
    UtcTime lastImpressionTime_ = UtcTime::min();
};

} // namespace Corvella::Filters
