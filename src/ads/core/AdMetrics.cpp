/*
 * Keeps running counts, value totals and two fixed-size rings of recent values, and turns them
 * into one line of comma-separated text and back. Recording overwrites ring slots by count modulo
 * window size, so the counts double as write positions and are stored together with the rings.
 * Writing and reading follow the same field order, and must change together. One mutex guards the
 * state; input is checked or parsed before it is taken, so a rejected value or text changes
 * nothing.
 */
#include "ads/core/AdMetrics.h"

#include "framework/common/CsvTokenizer.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace Corvella::Ads {
namespace {

// The __extension__ keyword keeps pedantic builds from warning about the non-standard 128-bit
// type.
__extension__ using MetricsUInt128 = unsigned __int128;

constexpr CsvNumberStyles MetricsCountStyle = CsvNumberStyles::None;
constexpr CsvNumberStyles MetricsValueStyle = CsvNumberStyles::AllowDecimalPoint;

// Counts stop at the largest 32-bit value instead of wrapping (a wrapped count would be a negative ring index
// and a stored text that no longer reads).
std::int32_t CountPlusOne(std::int32_t count) noexcept {
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

void AppendMetricsCount(std::string& out, std::int32_t value) {
    // An int32 needs at most 11 characters, sign included, so to_chars cannot run out of room
    // here.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    out.append(digits, end);
}

// "F8" in the invariant culture: 8 fractional digits of the exact binary value, rounded half away from zero.
// Values from 0 to 2^26 (all the revenues a unit sees) are written by integer arithmetic on the value's bits,
// which is exact and several times faster; the rest go through the invariant formatter. Zero is written without
// sign, so that a -0 recorded from an SDK's value stays readable (the stored text has no signs).
void AppendMetricsValue(std::string& out, double value) {
    constexpr double FastLimit = 67108864.0; // 2^26: value * 10^8 keeps within 80 bits
    if (value == 0) {
        out += "0.00000000";
        return;
    }
    // Written as a negation so that NaN, which fails both comparisons, also goes to the formatter.
    if (!(value > 0 && value < FastLimit)) {
        Logging::InvariantFormat::AppendDouble(out, value, "F8");
        return;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The value is positive here, so the sign bit is 0 and the shift leaves the exponent alone.
    const auto biasedExponent = static_cast<std::int32_t>(bits >> 52);
    std::uint64_t units = 0; // value * 10^8, rounded
    // Exponent 0 means a subnormal, far too small to reach half of the eighth digit, so units
    // stays 0.
    if (biasedExponent != 0) {
        // value = mantissa / 2^shift, with shift > 26 below the limit.
        const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const std::int32_t shift = 1075 - biasedExponent;
        // Shifting a 128-bit integer by 128 or more is undefined. Such values lie below 2^-75 and
        // round to 0 anyway.
        if (shift < 128) {
            const MetricsUInt128 scaled = static_cast<MetricsUInt128>(mantissa) * 100'000'000u;
            const MetricsUInt128 whole = scaled >> shift;
            const MetricsUInt128 rest = scaled - (whole << shift);
            // Adds one when the remainder is at least half of the divisor. For 0.001953125 (2^-9),
            // shift is 61 and the scaled value is 195312.5 units, so rest equals exactly 2^60 and
            // units becomes 195313, written as 0.00195313.
            units = static_cast<std::uint64_t>(whole) + (rest >= (static_cast<MetricsUInt128>(1) << (shift - 1)));
        }
    }
    // The whole part, the point and the eight fractional digits (two at a time), appended at once.
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char text[32];
    char* end = std::to_chars(text, text + 20, units / 100'000'000u).ptr;
    *end++ = '.';
    auto fraction = static_cast<std::uint32_t>(units % 100'000'000u);
    // Fills from the right, two digits per step, which keeps leading zeros: 195313 gives 13, 53,
    // 19 and 00, read back as 00195313.
    for (int pair = 3; pair >= 0; --pair) {
        const std::uint32_t two = fraction % 100;
        fraction /= 100;
        end[2 * pair] = Pairs[2 * two];
        end[2 * pair + 1] = Pairs[2 * two + 1];
    }
    out.append(text, end + 8);
}

// Starts with its own comma and puts the count before the values, because the reader needs it to
// know where the ring ends.
void AppendRing(std::string& out, const std::vector<double>& values) {
    out += ',';
    AppendMetricsCount(out, static_cast<std::int32_t>(values.size()));
    for (const double value : values) {
        out += ',';
        AppendMetricsValue(out, value);
    }
}

// Reads a ring's count and values into `values`; the count is checked before any value is read.
std::int32_t ReadRing(CsvTokenizer& tokenizer, std::array<double, AdMetrics::MaxSlidingWindowSize>& values,
                      const char* what) {
    const std::int32_t count = tokenizer.NextInt(MetricsCountStyle);
    // The upper bound is also the size of the caller's array, so this check keeps the loop below
    // inside it.
    if (count < AdMetrics::MinSlidingWindowSize || count > AdMetrics::MaxSlidingWindowSize) {
        throw InvalidDataException(std::string("Invalid sliding ") + what + " count: " + std::to_string(count));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        values[static_cast<std::size_t>(i)] = tokenizer.NextDouble(MetricsValueStyle);
    }
    return count;
}

} // namespace

AdMetrics::AdMetrics(std::int32_t slidingWindowSize) : windowSize_(slidingWindowSize) {
    if (slidingWindowSize < MinSlidingWindowSize || slidingWindowSize > MaxSlidingWindowSize) {
        throw ArgumentOutOfRangeException("slidingWindowSize");
    }
    // Both rings have full length from the start, so recording can index them without growing, and
    // slots not yet used are written out as zeros.
    loadedValues_.assign(static_cast<std::size_t>(slidingWindowSize), 0.0);
    impressionValues_.assign(static_cast<std::size_t>(slidingWindowSize), 0.0);
}

// Each getter locks on its own, so two calls in a row can see the state before and after a record.
// Only the serialized text takes all fields at one moment.
std::int32_t AdMetrics::AdRequests() const {
    std::lock_guard lock(mutex_);
    return adRequests_;
}

std::int32_t AdMetrics::AdsLoaded() const {
    std::lock_guard lock(mutex_);
    return adsLoaded_;
}

std::int32_t AdMetrics::Impressions() const {
    std::lock_guard lock(mutex_);
    return impressions_;
}

double AdMetrics::AccumulatedValue() const {
    std::lock_guard lock(mutex_);
    return accumulatedValue_;
}

double AdMetrics::LifetimeValue() const {
    std::lock_guard lock(mutex_);
    return lifetimeValue_;
}

double AdMetrics::InitialFillRate() const {
    std::lock_guard lock(mutex_);
    return initialFillRate_;
}

// Returns a copy in slot order, not by age: with a window of 5 and 7 loads, the oldest kept value
// is in slot 2.
std::vector<double> AdMetrics::SlidingLoadedValues() const {
    std::lock_guard lock(mutex_);
    return loadedValues_;
}

std::vector<double> AdMetrics::SlidingImpressionValues() const {
    std::lock_guard lock(mutex_);
    return impressionValues_;
}

void AdMetrics::CheckValue(double value) {
    // The negated form rejects NaN as well as negatives; -0 passes.
    if (!(value >= 0)) {
        throw ArgumentOutOfRangeException("value");
    }
}

void AdMetrics::RecordAdRequest() {
    std::lock_guard lock(mutex_);
    adRequests_ = CountPlusOne(adRequests_);
}

void AdMetrics::RecordAdLoaded(double value) {
    CheckValue(value);
    std::lock_guard lock(mutex_);
    accumulatedValue_ += value;
    // Uses the count before it is raised: with 7 earlier loads and a window of 5, the value goes
    // into slot 2. Raising it first would skip slot 0 at the start.
    loadedValues_[static_cast<std::size_t>(adsLoaded_ % windowSize_)] = value;
    adsLoaded_ = CountPlusOne(adsLoaded_);
}

void AdMetrics::RecordImpression(double value) {
    CheckValue(value);
    std::lock_guard lock(mutex_);
    lifetimeValue_ += value;
    impressionValues_[static_cast<std::size_t>(impressions_ % windowSize_)] = value;
    impressions_ = CountPlusOne(impressions_);
}

void AdMetrics::AppendValue(std::string& out, double value) {
    AppendMetricsValue(out, value);
}

std::string AdMetrics::SerializeToCsv() const {
    auto builder = StringBuilderPool::GetScoped();
    // The overload takes the lock, so none is held here.
    SerializeToCsv(*builder);
    return *builder;
}

// Appends to the builder without clearing it, so a caller can put the record after other text.
std::string& AdMetrics::SerializeToCsv(std::string& builder) const {
    std::lock_guard lock(mutex_);
    AppendMetricsCount(builder, FormatVersion);
    builder += ',';
    AppendMetricsCount(builder, adRequests_);
    builder += ',';
    AppendMetricsCount(builder, adsLoaded_);
    builder += ',';
    AppendMetricsCount(builder, impressions_);
    builder += ',';
    AppendMetricsValue(builder, accumulatedValue_);
    builder += ',';
    AppendMetricsValue(builder, lifetimeValue_);
    builder += ',';
    AppendMetricsValue(builder, initialFillRate_);
    AppendRing(builder, loadedValues_);
    AppendRing(builder, impressionValues_);
    return builder;
}

// Returns the tokenizer's position after the last value read, so a caller can tell where the
// record ended.
std::int32_t AdMetrics::DeserializeFromCsv(std::string_view text) {
    CsvTokenizer tokenizer(text);
    const std::int32_t version = tokenizer.NextInt(MetricsCountStyle);
    if (version != FormatVersion) {
        throw InvalidDataException("Unsupported version: " + std::to_string(version));
    }
    const std::int32_t adRequests = tokenizer.NextInt(MetricsCountStyle);
    const std::int32_t adsLoaded = tokenizer.NextInt(MetricsCountStyle);
    const std::int32_t impressions = tokenizer.NextInt(MetricsCountStyle);
    const double accumulatedValue = tokenizer.NextDouble(MetricsValueStyle);
    const double lifetimeValue = tokenizer.NextDouble(MetricsValueStyle);
    const double initialFillRate = tokenizer.NextDouble(MetricsValueStyle);
    // Left uninitialized: ReadRing fills only the first count slots, and the copies below read no
    // further than that.
    std::array<double, MaxSlidingWindowSize> loaded;
    std::array<double, MaxSlidingWindowSize> shown;
    const std::int32_t loadedCount = ReadRing(tokenizer, loaded, "loaded");
    const std::int32_t shownCount = ReadRing(tokenizer, shown, "impression");

    // Everything has been parsed by now, so an exception from the tokenizer or ReadRing leaves the
    // old state whole.
    std::lock_guard lock(mutex_);
    adRequests_ = adRequests;
    adsLoaded_ = adsLoaded;
    impressions_ = impressions;
    accumulatedValue_ = accumulatedValue;
    lifetimeValue_ = lifetimeValue;
    initialFillRate_ = initialFillRate;
    // The stored ring may differ in length from this window, which keeps its size. A stored 10
    // into a window of 5 copies the first 5 slots; a stored 5 into a window of 10 leaves the last
    // 5 as they were.
    std::copy_n(loaded.begin(), std::min(loadedCount, windowSize_), loadedValues_.begin());
    std::copy_n(shown.begin(), std::min(shownCount, windowSize_), impressionValues_.begin());
    return tokenizer.Position();
}

} // namespace Corvella::Ads
