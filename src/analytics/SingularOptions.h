#pragma once

// The attribution SDK's start-up options. The key and the secret are deployment settings: they are never
// written to a log. A zero time-out is not handed to the SDK (its own default stands).

#include <chrono>
#include <string>

namespace Corvella::Analytics {

struct SingularOptions {
    std::string ApiKey;
    std::string ApiSecret;
    // The custom user id to set at start; none when empty.
    std::string Uid;
    // The SDK's own logging.
    bool EnableLogging = false;
    std::chrono::nanoseconds SessionTimeout{0};
    // How long the SDK waits for the user's tracking consent.
    std::chrono::nanoseconds WaitForAttTrackingTimeout{0};
};

} // namespace Corvella::Analytics
