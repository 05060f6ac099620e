#pragma once

// Creates the crash-reporting API and starts its initialisation at once: it waits for the cloud SDK's
// start-up check (FirebaseInitializer) and then forwards what was reported meanwhile. Nobody waits for that;
// a failure other than the API's own disposal goes to UnobservedErrors, and the API stops caching.

#include "framework/logging/CrashlyticsApi.h"
#include "framework/logging/FirebaseInitializer.h"

#include <memory>

namespace Corvella::Logging {

struct CrashlyticsApiBuilder {
    static std::shared_ptr<CrashlyticsApi> Build();
    static std::shared_ptr<CrashlyticsApi> Build(std::shared_ptr<Cloud::CrashReporting> sdk,
                                                 FirebaseInitializer& initializer,
                                                 std::size_t maxCachedEntries = CrashlyticsApi::MaxCachedEntries);
};

} // namespace Corvella::Logging
