#pragma once

#include <cstdint>

namespace Corvella::Ads {

// What is read of a unit's metrics.
class IAdMetrics {
public:
    virtual ~IAdMetrics() = default;
    // Load requests counted so far.
    virtual std::int32_t AdRequests() const = 0;
};

// What loaders record in a unit's metrics.
class IAdMetricsRecorder {
public:
    virtual ~IAdMetricsRecorder() = default;
    virtual void RecordAdRequest() = 0;
    // ArgumentOutOfRangeException "value" for a negative or not-a-number value.
    virtual void RecordAdLoaded(double value) = 0;
};

} // namespace Corvella::Ads
