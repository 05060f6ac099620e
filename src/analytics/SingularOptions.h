#pragma once

// The attribution SDK's start-up options. The key and the secret are deployment settings: they are never
// written to a log.

#include <chrono>
#include <string>

namespace Corvella::Analytics {

struct SingularOptions {
    std::string ApiKey;
    std::string ApiSecret;
    // The player's user id.
    std::string Uid;
    std::chrono::seconds SessionTimeout{1200};
    std::chrono::seconds WaitForAttTrackingTimeout{120};
    bool EnableLogging = false;
};

} // namespace Corvella::Analytics
