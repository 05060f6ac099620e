#pragma once

// One event of a presentation as its event log keeps it: the operation's name, when it came (UTC) and how long
// after the start. Events order by their time.

#include "framework/core/Clock.h"

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Ads {

// The name of a presentation event: a string literal, so that recording an event copies no text.
class AdPresentEventName {
public:
    constexpr AdPresentEventName() noexcept = default;
    template <std::size_t N> consteval AdPresentEventName(const char (&text)[N]) noexcept : text_(text, N - 1) {}

    constexpr std::string_view Text() const noexcept { return text_; }

private:
    std::string_view text_;
};

class AdPresentEvent {
public:
    AdPresentEvent() = default;
    AdPresentEvent(AdPresentEventName name, UtcTime timestamp, std::chrono::milliseconds elapsed) noexcept
        : name_(name), timestamp_(timestamp), elapsed_(elapsed) {}

    std::string_view EventName() const noexcept { return name_.Text(); }
    UtcTime Timestamp() const noexcept { return timestamp_; }
    std::chrono::milliseconds Elapsed() const noexcept { return elapsed_; }
    std::int64_t ElapsedTimeMs() const noexcept { return elapsed_.count(); }

    // "{name}, {elapsed ms}".
    std::string ToString() const;

    friend std::strong_ordering operator<=>(const AdPresentEvent& a, const AdPresentEvent& b) noexcept {
        return a.timestamp_ <=> b.timestamp_;
    }
    friend bool operator==(const AdPresentEvent& a, const AdPresentEvent& b) noexcept {
        return a.timestamp_ == b.timestamp_;
    }

private:
    AdPresentEventName name_;
    UtcTime timestamp_{};
    std::chrono::milliseconds elapsed_{0};
};

} // namespace Corvella::Ads
