#pragma once

// What the application root builds through others: the pieces of its logger factory, HTTP stack and
// application (the platform's objects), and the steps of its start-up that compose the game. The root keeps
// the order, the guards, the registrations and the timing; a step only makes or does its one thing. The game
// gives the steps over the real objects; tests give fakes.

#include "framework/app/IHttpClientFactory.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ICrashlyticsApi.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/ILogsProvider.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Http {
class HttpMessageHandler;
class HttpConnectionStatusHandler;
class HttpConnectionStatusOptions;
} // namespace Corvella::Http

namespace Corvella::App {

class AM;

// The logger factory and the objects registered with it.
struct AMLoggingParts {
    std::shared_ptr<Logging::ILoggerFactory> Factory;
    std::shared_ptr<Logging::ILogsProvider> LogsProvider;
};

// One change of the configuration archive, as "config_fetched" reports it.
struct AMConfigurationChange {
    std::string ETag;
    // "Default", "Cache" or "Remote".
    std::string Source;
    double WaitTimeSeconds = 0;
    // The HTTP status code's name; empty when there is none.
    std::string RequestResult;
};

// The configuration archive and the configuration built over it, as the start-up drives them.
class IAMConfiguration {
public:
    virtual ~IAMConfiguration() = default;
    // Reads the archive (cache or the shipped fallback) and configures the client configuration once.
    virtual Task<> BuildAsync(CancellationToken cancellationToken) = 0;
    // The archive's first remote fetch; an HTTP failure ends it with Http::HttpRequestException.
    virtual Task<> FetchAsync() = 0;
    // Configures the client configuration again from the archive's current data.
    virtual Task<> ConfigureAsync() = 0;
    // Raised on the main thread whenever the archive's data changed.
    virtual Event<const AMConfigurationChange&>& Changed() = 0;
    virtual void ClearCachedEntries() = 0;
};

// The local save of the player, as the late frame step and the session timer reach it.
struct AMPlayerHooks {
    // The record's user id and language code (the configuration request carries both).
    std::function<std::string()> UserId;
    std::function<std::string()> LanguageCode;
    std::function<bool()> IsChanged;
    std::function<void()> SaveLocal;
    std::function<void(UtcTime)> SetLastRunEnd;
};

class IAMSteps {
public:
    virtual ~IAMSteps() = default;

    // Group A: the crash-report API and the logger factory over it (crash-report target, file target in "Logs",
    // minimum Information).
    virtual std::shared_ptr<Logging::ICrashlyticsApi> BuildCrashlyticsApi() = 0;
    virtual AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi> crashlytics,
                                              std::shared_ptr<IClock> clock) = 0;
    // Group B: the transport and the connection-status handler over it; the root starts its probing and
    // builds the client factory over it.
    virtual std::shared_ptr<Http::HttpMessageHandler> CreateTransport() = 0;
    virtual std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) = 0;
    // Group C: what the application registers (each may be null: not registered).
    virtual void CreateApplicationServices(AM& root) = 0;
    // Group D: the asset and content providers and the view asset loader.
    virtual void RegisterAssetServices(AM& root) = 0;

    // Start-up: the player objects (synchronous), settings, configuration, consent.
    virtual void InitPlayer(AM& root) = 0;
    virtual Task<> InitSettingsAsync(AM& root, CancellationToken cancellationToken) = 0;
    // The configuration over the archive `fileName` of the configuration server, asked for with `query`
    // ("?uid=…&lang=…&v=…&p=…"), the shipped archive as its fallback; null: none.
    virtual std::shared_ptr<IAMConfiguration> CreateConfiguration(AM& root, const std::string& fileName,
                                                                  const std::string& query) = 0;
    // The farm start-up's compositions; each may end with an error, which the root logs.
    virtual Task<> InitServicesAsync(AM& root, CancellationToken cancellationToken) = 0;
    virtual Task<> InitFeaturesAsync(AM& root, CancellationToken cancellationToken) = 0;
    // The presentation objects (in-game notifications, indicators, level controller, deep-link resolver).
    virtual void InitPresentation(AM& root) = 0;
    // Hands the popup flow's inputs and registrations to root.InitPlacements, at once or once the game's parts
    // exist (before the first farm load completes).
    virtual void InitPlacements(AM& root) = 0;
    virtual void InitNotifications(AM& root) = 0;
    // The contact-support settings refreshed from the configuration and the player record, once the farm has
    // loaded and the ANR supervisor started (the customer-support service's RefreshData).
    virtual void RefreshCustomerSupport(AM& root) = 0;
    // The Android SDK level (0 off Android).
    virtual std::int32_t AndroidSdkLevel() = 0;
};

} // namespace Corvella::App
