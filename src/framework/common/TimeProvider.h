#pragma once

// The current date for code that only needs "now".

#include "framework/core/Clock.h"

#include <memory>

namespace Corvella {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual UtcTime Now() const = 0;
};

// Now() is the clock's UTC time; the shared instance reads the machine's clock.
class UtcTimeProvider final : public ITimeProvider {
public:
    explicit UtcTimeProvider(std::shared_ptr<IClock> clock) : clock_(std::move(clock)) {}
    UtcTime Now() const override { return clock_->UtcNow(); }

    static UtcTimeProvider& Instance() {
        static UtcTimeProvider instance(SystemClock::Shared());
        return instance;
    }

private:
    std::shared_ptr<IClock> clock_;
};

} // namespace Corvella
