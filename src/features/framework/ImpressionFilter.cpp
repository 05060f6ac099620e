/*
 * Passes each occasion through a row of gates. MoveNext first applies a due periodic restart, then
 * lets the cooldown, the skip counter, the frequency and the take counter refuse in that order,
 * and records an impression when none does. Peek tests the same state without the restart and
 * without writing. The minimum time in lastResetTime_ and lastImpressionTime_ stands for "not
 * yet", and the code tests for it before relying on either as a real time.
 */
#include "features/framework/ImpressionFilter.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Filters {

namespace {

// Aliasing an empty owner gives a non-null pointer without a control block, so dropping the last
// copy deletes nothing.
std::shared_ptr<const ITimeProvider> SharedUtc() {
    // The process-wide UTC provider lives for the whole run; the handle does not own it.
    return std::shared_ptr<const ITimeProvider>(std::shared_ptr<void>(), &UtcTimeProvider::Instance());
}

// The calendar boundary of t; the minimum time stays the minimum time.
UtcTime Boundary(UtcTime t, ImpressionFilterResetModes mode) {
    using namespace std::chrono;
    // MoveNext reads the minimum as "no reset yet", so it must come back unrounded; flooring it
    // could also leave the range of the clock.
    if (mode == ImpressionFilterResetModes::None || t == UtcTime::min()) {
        return UtcTime::min();
    }
    switch (mode) {
    case ImpressionFilterResetModes::OncePerSecond:
        return floor<seconds>(t);
    case ImpressionFilterResetModes::OncePerMinute:
        return floor<minutes>(t);
    case ImpressionFilterResetModes::OncePerHour:
        return floor<hours>(t);
    case ImpressionFilterResetModes::OncePerDay:
        return floor<days>(t);
    default:
        throw InvalidOperationException(
            "Invalid impression filter reset mode: " + std::to_string(static_cast<std::int32_t>(mode)) + ".");
    }
}

} // namespace

ImpressionFilter::ImpressionFilter() : ImpressionFilter(std::string()) {}

ImpressionFilter::ImpressionFilter(std::string id) : id_(std::move(id)), timeProvider_(SharedUtc()) {}

ImpressionFilter::ImpressionFilter(std::shared_ptr<const ITimeProvider> timeProvider)
    : ImpressionFilter(std::string(), std::move(timeProvider)) {}

ImpressionFilter::ImpressionFilter(std::string id, std::shared_ptr<const ITimeProvider> timeProvider)
    : id_(std::move(id)), timeProvider_(std::move(timeProvider)) {
    // The member is tested because the parameter has been moved from by now.
    if (!timeProvider_) {
        throw ArgumentNullException("timeProvider");
    }
}

ImpressionFilter::ImpressionFilter(const ImpressionFilterDto& record, std::shared_ptr<const ITimeProvider> timeProvider)
    : ImpressionFilter(std::string(), record, std::move(timeProvider)) {}

ImpressionFilter::ImpressionFilter(std::string id, const ImpressionFilterDto& record,
                                   std::shared_ptr<const ITimeProvider> timeProvider)
    : id_(std::move(id)), timeProvider_(timeProvider ? std::move(timeProvider) : SharedUtc()) {
    Apply(record);
}

// Goes through the setters, so a record meets the same range checks as direct calls and a bad
// value makes the constructor throw. A reset mode wins over `rp`: only one of the two setters
// runs, since each overwrites both the mode and the period.
void ImpressionFilter::Apply(const ImpressionFilterDto& record) {
    SetSkipCount(record.s);
    SetTakeCount(record.c);
    SetFrequency(record.q);
    SetCooldown(std::chrono::seconds(record.cd));
    if (record.rm == ImpressionFilterResetModes::None) {
        SetResetPeriod(std::chrono::seconds(record.rp));
    } else {
        SetResetMode(record.rm);
    }
}

// The range is tested before narrowing; a bare cast would turn 65536 into 0 and -1 into 65535.
std::uint16_t ImpressionFilter::Checked(std::int32_t value, const char* name) {
    if (value < 0 || value > 65535) {
        throw ArgumentOutOfRangeException(name);
    }
    return static_cast<std::uint16_t>(value);
}

void ImpressionFilter::SetFrequency(std::int32_t value) {
    frequency_ = Checked(value, "Frequency");
}

// Refills the counter too, so a change in mid-period starts the whole skip again.
void ImpressionFilter::SetSkipCount(std::int32_t value) {
    skip_ = Checked(value, "SkipCount");
    skipCounter_ = skip_;
}

void ImpressionFilter::SetTakeCount(std::int32_t value) {
    take_ = Checked(value, "TakeCount");
    takeCounter_ = take_;
}

void ImpressionFilter::SetCooldown(Span value) {
    if (value < Span::zero()) {
        throw ArgumentOutOfRangeException("Cooldown");
    }
    cooldown_ = value;
}

ImpressionFilter::Span ImpressionFilter::PeriodOf(ImpressionFilterResetModes mode) {
    using namespace std::chrono;
    switch (mode) {
    case ImpressionFilterResetModes::None:
        return Span::zero();
    case ImpressionFilterResetModes::OncePerSecond:
        return seconds(1);
    case ImpressionFilterResetModes::OncePerMinute:
        return minutes(1);
    case ImpressionFilterResetModes::OncePerHour:
        return hours(1);
    case ImpressionFilterResetModes::OncePerDay:
        return days(1);
    }
    throw InvalidOperationException(
        "Invalid impression filter reset mode: " + std::to_string(static_cast<std::int32_t>(mode)) + ".");
}

void ImpressionFilter::SetResetMode(ImpressionFilterResetModes mode) {
    // PeriodOf throws for an unknown mode, so it runs before either field changes.
    resetPeriod_ = PeriodOf(mode);
    resetMode_ = mode;
}

void ImpressionFilter::SetResetPeriod(Span value) {
    if (value < Span::zero()) {
        throw ArgumentOutOfRangeException("ResetPeriod");
    }
    resetMode_ = ImpressionFilterResetModes::None;
    resetPeriod_ = value;
}

void ImpressionFilter::SetImpressions(std::int32_t value) {
    if (value < 0) {
        throw ArgumentOutOfRangeException("Impressions");
    }
    impressions_ = value;
    // The count is folded into the current allowance, so the take count must be set first. With a
    // take count of 5, 7 impressions leave 3, 10 leave 0 and 0 leave 5.
    if (take_ > 0) {
        const std::int32_t rest = value % take_;
        takeCounter_ = value == 0 ? take_ : (rest != 0 ? take_ - rest : 0);
    }
}

bool ImpressionFilter::CoolingDown(UtcTime now) const {
    return lastImpressionTime_ > UtcTime::min() && lastImpressionTime_ + cooldown_ > now;
}

// As no periodic restart is applied here, a used-up take counter gives false even when MoveNext
// would refill it and pass.
bool ImpressionFilter::Peek() const {
    if (frequency_ == 0) {
        return false;
    }
    if (CoolingDown(timeProvider_->Now()) || skipCounter_ >= 1 || frequencyCounter_ % frequency_ != 0) {
        return false;
    }
    return take_ == 0 || takeCounter_ > 0;
}

bool ImpressionFilter::MoveNext() {
    if (frequency_ == 0) {
        return false;
    }
    const UtcTime now = timeProvider_->Now();
    if (resetMode_ != ImpressionFilterResetModes::None) {
        const UtcTime boundary = Boundary(now, resetMode_);
        const UtcTime last = Boundary(lastResetTime_, resetMode_);
        // Compares calendar boundaries, not elapsed time: with OncePerHour, a reset at 10:59 and a
        // call at 11:01 compare 10:00 with 11:00 and restart the counters. A clock set back gives
        // a negative difference and restarts nothing.
        if (last == UtcTime::min() || boundary - last > Span(1)) {
            lastResetTime_ = boundary;
            RestoreCounters();
        }
    } else if (resetPeriod_ > Span::zero() && lastResetTime_ + resetPeriod_ < now) {
        lastResetTime_ = now;
        RestoreCounters();
    }
    // Comes before the counters move, so an occasion during the cooldown uses up neither a skip
    // nor a frequency step.
    if (CoolingDown(now)) {
        return false;
    }
    if (skipCounter_ >= 1) {
        --skipCounter_;
        return false;
    }
    // The old value is tested, so a frequency of 3 lets occasions 1, 4 and 7 through. Refused
    // occasions count as well, and a periodic restart leaves this counter running.
    const std::int32_t counted = frequencyCounter_++;
    if (counted % frequency_ != 0) {
        return false;
    }
    if (take_ > 0) {
        if (takeCounter_ < 1) {
            return false;
        }
        --takeCounter_;
    }
    ++impressions_;
    lastImpressionTime_ = now;
    return true;
}

// Goes further than RestoreCounters: it also ends a running cooldown, clears the impressions and
// makes the next unskipped occasion the first of the frequency cycle.
void ImpressionFilter::Reset() {
    lastResetTime_ = timeProvider_->Now();
    lastImpressionTime_ = UtcTime::min();
    frequencyCounter_ = 0;
    impressions_ = 0;
    RestoreCounters();
}

std::string ImpressionFilter::ToString() const {
    if (frequency_ == 0) {
        return "{Disabled}";
    }
    std::string progress;
    if (take_ > 0) {
        const auto [done, total] = TakeProgress();
        progress = "/" + std::to_string(done) + "/" + std::to_string(total);
    } else {
        progress = std::to_string(impressions_);
    }
    std::string skip;
    if (skip_ > 0) {
        const auto [done, total] = SkipProgress();
        skip = ", Skip=" + std::to_string(done) + "/" + std::to_string(total);
    }
    return "{Progress=" + progress + skip + ", Frequency=" + std::to_string(frequency_) + "}";
}

} // namespace Corvella::Filters
