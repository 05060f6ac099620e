#pragma once

// The game's request: an HTTP request with the priority that picks its queue, its metrics record when
// metrics are collected, and whether the caller expects a text body.

#include "backend/http/HttpRequestMessage.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella::Http {

enum class HttpRequestPriority : std::int32_t { Normal = 0, Default = 0, Background = 1, Foreground = 2, Realtime = 3 };

// Durations of one request, zero until set.
struct HttpRequestMetrics {
    using Duration = std::chrono::nanoseconds;

    // From the proxy's dispatch to the response (queue waiting excluded).
    Duration RequestTime{0};
    // What the transport spent between sending and completion.
    Duration RoundTripTime{0};
    // The server's own processing time ("Server-Timing" dur= values).
    Duration ServerProcessingTime{0};

    Duration ClientProcessingTime() const {
        return RequestTime < RoundTripTime ? Duration{0} : RequestTime - RoundTripTime;
    }
    Duration Latency() const {
        const auto server = ServerProcessingTime >= Duration{0} && ServerProcessingTime < RoundTripTime
                                ? ServerProcessingTime
                                : Duration{0};
        return (RoundTripTime - server) / 2;
    }
};

class HttpRequestMessageWithMetadata : public HttpRequestMessage {
public:
    using HttpRequestMessage::HttpRequestMessage;

    HttpRequestPriority Priority() const noexcept { return priority_; }
    void SetPriority(HttpRequestPriority priority) noexcept { priority_ = priority; }
    const std::shared_ptr<HttpRequestMetrics>& Metrics() const noexcept { return metrics_; }
    void SetMetrics(std::shared_ptr<HttpRequestMetrics> metrics) { metrics_ = std::move(metrics); }
    bool IsText() const noexcept { return isText_; }
    void SetIsText(bool isText) noexcept { isText_ = isText; }

private:
    HttpRequestPriority priority_ = HttpRequestPriority::Normal;
    std::shared_ptr<HttpRequestMetrics> metrics_;
    bool isText_ = false;
};

} // namespace Corvella::Http
