#pragma once

// A clock whose wall-clock time is another's moved by a fixed offset (a device whose time is set ahead or back),
// and the offsets as a person writes them.

#include "framework/core/Clock.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

namespace Corvella {

// The other clock's UTC time plus the offset; its monotonic time is the other's, untouched.
class OffsetClock final : public IClock {
public:
    OffsetClock(std::shared_ptr<const IClock> inner, std::chrono::seconds offset)
        : inner_(std::move(inner)), offset_(offset) {}

    UtcTime UtcNow() const override { return inner_->UtcNow() + offset_; }
    MonotonicTime Monotonic() const override { return inner_->Monotonic(); }
    std::chrono::seconds Offset() const noexcept { return offset_; }

private:
    std::shared_ptr<const IClock> inner_;
    std::chrono::seconds offset_;
};

// A clock offset written as a whole number with its unit: "30s", "15m", "26h", "1d", "-2d" (an optional leading
// '+' or '-'; units s, m, h, d). None for anything else, or for more than 100 years either way.
std::optional<std::chrono::seconds> ParseClockOffset(std::string_view text);

} // namespace Corvella
