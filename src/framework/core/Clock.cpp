/*
 * Creates the shared system clock on first use, thread-safely.
 */
#include "framework/core/Clock.h"

namespace Corvella {

std::shared_ptr<SystemClock> SystemClock::Shared() {
    static const auto instance = std::make_shared<SystemClock>();
    return instance;
}

} // namespace Corvella
