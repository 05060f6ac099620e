/*
 * Creates the crash-reporting API and ties its switch from caching to forwarding to the end of the
 * SDK's start-up wait.
 */
#include "framework/logging/CrashlyticsApiBuilder.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Logging {

namespace {

// The API is held weakly, so a pending wait does not keep it alive; once its owners are gone, the
// outcome is not applied. The failure is rethrown so that Forget receives it.
Task<> InitializeAsync(std::weak_ptr<CrashlyticsApi> weakApi, Task<> sdkReady) {
    try {
        co_await sdkReady.ConfigureAwait(false);
    } catch (...) {
        if (auto api = weakApi.lock()) {
            api->FailInitialization();
        }
        throw;
    }
    if (auto api = weakApi.lock()) {
        api->CompleteInitialization();
    }
}

} // namespace

std::shared_ptr<CrashlyticsApi> CrashlyticsApiBuilder::Build() {
    return Build(Cloud::CrashReporting::Default(), FirebaseInitializer::Shared());
}

std::shared_ptr<CrashlyticsApi> CrashlyticsApiBuilder::Build(std::shared_ptr<Cloud::CrashReporting> sdk,
                                                             FirebaseInitializer& initializer,
                                                             std::size_t maxCachedEntries) {
    auto api = std::make_shared<CrashlyticsApi>(std::move(sdk), maxCachedEntries);
    Forget(InitializeAsync(api, initializer.WaitInitializedAsync(api->DisposeToken())));
    return api;
}

} // namespace Corvella::Logging
