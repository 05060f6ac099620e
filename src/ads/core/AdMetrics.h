#pragma once

// The metrics of one ad unit: load requests, loads and paid impressions with their values, and the values of
// the most recent loads and impressions in two rings of the sliding window's size. They survive restarts as
// one line of comma-separated invariant text:
//
//   0,requests,loaded,impressions,accumulated,lifetime,initialFillRate,N,loaded values...,M,impression values...
//
// the values with exactly 8 fractional digits, the rings in buffer order (the next slot of each follows from
// its count modulo the window size). Thread-safe: loads are recorded on the loaders' threads.
//
//   metrics.DeserializeFromCsv(stored);   // all or nothing: a refused text leaves the record as it was
//   settings->SetString(key, metrics.SerializeToCsv());

#include "ads/core/IAdMetrics.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class AdMetrics : public IAdMetrics, public IAdMetricsRecorder {
public:
    static constexpr std::int32_t FormatVersion = 0;
    static constexpr std::int32_t MinSlidingWindowSize = 3;
    static constexpr std::int32_t MaxSlidingWindowSize = 100;
    static constexpr std::int32_t DefaultSlidingWindowSize = 5;

    AdMetrics() : AdMetrics(DefaultSlidingWindowSize) {}
    // ArgumentOutOfRangeException "slidingWindowSize" outside 3..100.
    explicit AdMetrics(std::int32_t slidingWindowSize);

    std::int32_t AdRequests() const override;
    std::int32_t AdsLoaded() const;
    std::int32_t Impressions() const;
    double AccumulatedValue() const;
    double LifetimeValue() const;
    // Only carried through the stored text.
    double InitialFillRate() const;
    std::int32_t SlidingWindowSize() const noexcept { return windowSize_; }
    // The rings in buffer order.
    std::vector<double> SlidingLoadedValues() const;
    std::vector<double> SlidingImpressionValues() const;

    void RecordAdRequest() override;
    // ArgumentOutOfRangeException "value" for a negative or not-a-number value.
    void RecordAdLoaded(double value) override;
    // The same check.
    virtual void RecordImpression(double value);

    std::string SerializeToCsv() const;
    // A value as the stored text writes it: "F8" in the invariant culture (8 fractional digits of the exact value,
    // rounded half away from zero; 0 without sign). Shared by whoever writes unit values the same way.
    static void AppendValue(std::string& out, double value);
    // Appends the same text to the builder and returns it.
    std::string& SerializeToCsv(std::string& builder) const;

    // Replaces the counts and values by those of a stored text and returns the characters read. Nothing is
    // stored unless the whole record reads: InvalidDataException "Unsupported version: {0}", "Invalid sliding
    // loaded count: {0}" or "Invalid sliding impression count: {0}" (counts outside 3..100), the tokenizer's
    // InvalidOperationException "End of sequence." for a missing field, FormatException for a bad number. A
    // ring longer than the window gives its first values; a shorter one leaves the rest of the window as it was.
    std::int32_t DeserializeFromCsv(std::string_view text);

private:
    static void CheckValue(double value);

    const std::int32_t windowSize_;
    mutable std::mutex mutex_;
    std::vector<double> loadedValues_;
    std::vector<double> impressionValues_;
    double initialFillRate_ = 0;
    std::int32_t adRequests_ = 0;
    std::int32_t adsLoaded_ = 0;
    std::int32_t impressions_ = 0;
    double accumulatedValue_ = 0;
    double lifetimeValue_ = 0;
};

} // namespace Corvella::Ads
