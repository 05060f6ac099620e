#pragma once

// The start-up routine of the cloud client: initialize, then sign in automatically, unless the device has no
// internet reachability ("[Firebase] Sign-in skipped because internet connection is not available"). An
// HTTP request error or a cancellation in either step is logged as an error ("[Firebase] " + its message)
// and the routine completes; any other error fails it.

#include "backend/cloud/IFirebaseApi.h"

#include "platform/engine/NetworkReachability.h"

#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>

namespace Corvella::Cloud {

struct FirebaseExtensions {
    static Task<> InitializeAndSignInAsync(std::shared_ptr<IFirebaseApi> firebase,
                                           std::function<Engine::NetworkReachability()> reachability,
                                           std::shared_ptr<Logging::ILogger> logger,
                                           CancellationToken cancellationToken);
};

} // namespace Corvella::Cloud
