#pragma once

#include <chrono>
#include <cstdint>

namespace Corvella {

class IApplicationSession {
public:
    virtual ~IApplicationSession() = default;
    // Real time since process start when the initialization began.
    virtual std::chrono::nanoseconds StartupTime() const = 0;
    // Focused time since the initialization began.
    virtual std::chrono::nanoseconds SessionTime() const = 0;
    // Sessions started before this one (0 on the first run).
    virtual std::int32_t SessionIndex() const = 0;
};

} // namespace Corvella
