// The start-up sequence of the root: the player objects; settings, configuration and consent together; the
// farm start-up (AMFarmStart.cpp); the root's own steps of it (the configuration wait, the segments, the
// connectivity handler, the ANR supervisor); the completion and loading completed.

#include "app/root/AM.h"

#include "ads/consent/ConsentProviderFactory.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "backend/http/HttpRequestException.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/InvariantFormat.h"
#include "platform/android/ANRSupervisor.h"
#include "platform/engine/Debug.h"
#include "player/tools/ProductMessages.h"
#include "save/SaveManager.h"

namespace Corvella::App {

// The three tasks are created before the first await, so they overlap, and awaiting them in turn
// only collects them. Settings needs a catch here because its error would otherwise skip the farm
// start-up; the configuration and consent methods log their own. The farm start-up therefore
// begins once all three have ended, even if they failed.
Task<> AM::InitializeAsync(CancellationToken cancellationToken) {
    InitPlayerAsync();
    auto settings = steps_->InitSettingsAsync(*this, cancellationToken);
    auto configuration = InitConfigurationAsync(cancellationToken);
    auto consent = RequestConsentAsync(cancellationToken);
    try {
        co_await settings;
    } catch (...) {
        LogEngineError(std::current_exception());
    }
    co_await configuration;
    co_await consent;
    co_await InitializeAndLoadVistara(cancellationToken);
}

// Runs synchronously despite its name, and comes first because the configuration query reads
// playerHooks_.
void AM::InitPlayerAsync() {
    RunGuarded([this] { steps_->InitPlayer(*this); });
}

// Ends once the configuration is built from local data. The remote fetch keeps running in
// configFetchTask_, where WaitForConfigurationAsync picks it up.
Task<> AM::InitConfigurationAsync(CancellationToken cancellationToken) {
    try {
        // An unset hook gives empty text, so the query keeps its four parameters: with neither
        // hook set it begins "?uid=&lang=&v=".
        const auto text = [](const std::function<std::string()>& source) { return source ? source() : std::string(); };
        const std::string query = "?uid=" + text(playerHooks_.UserId) + "&lang=" + text(playerHooks_.LanguageCode) +
                                  "&v=" + VersionStr() + "&p=" + PlatformName();
        configuration_ = steps_->CreateConfiguration(*this, ConfigFileName, query);
        if (!configuration_) {
            co_return;
        }
        // Stamped before the build, so the time the build takes also counts against the later wait
        // for the fetch.
        configLoadTs_ = TickCountMs();
        co_await configuration_->BuildAsync(cancellationToken);
        configFetchTask_ = configuration_->FetchAsync();
        // A strong pointer captured by the handler could keep the configuration alive through its
        // own event.
        const std::weak_ptr<IAMConfiguration> weak = configuration_;
        configurationChanged_ = configuration_->Changed().Subscribe([this, weak](const AMConfigurationChange& change) {
            if (eventManager_) {
                std::string wait;
                Logging::InvariantFormat::AppendDouble(wait, change.WaitTimeSeconds, "");
                Analytics::AnalyticsEventBuilder(*eventManager_, "config_fetched")
                    .AddParameter("config_etag", change.ETag)
                    .AddParameter("config_source", change.Source)
                    .AddParameter("config_wait_time", wait)
                    .AddParameter("config_request_result", change.RequestResult)
                    .Send();
            }
            // The reconfiguration is not awaited, so its errors go to the engine log through
            // Forget.
            if (const auto held = weak.lock()) {
                Forget(held->ConfigureAsync(), [](std::exception_ptr error) { Engine::Debug::LogException(error); });
            }
        });
    } catch (...) {
        LogEngineError(std::current_exception());
    }
}

// A failure here is logged and start-up goes on. If the request itself fails, canRequestAds_ keeps
// the value it had.
Task<> AM::RequestConsentAsync(CancellationToken cancellationToken) {
    try {
        auto logger = LoggerFactory()->CreateLogger("ConsentManager");
        auto provider = Ads::ConsentProviderFactory::CreateConsentProvider(logger, false);
        co_await Ads::ConsentProviderExtensions::InitializeAndRequestConsentAsync(provider, cancellationToken);
        canRequestAds_ = provider->CanRequestAds();
        logger->LogInformation("Consent status: {ConsentStatus}", Ads::ToString(provider->GetConsentStatus()));
        logger->LogInformation("Consent form status: {ConsentFormStatus}",
                               Ads::ToString(provider->GetConsentFormStatus()));
        logger->LogInformation("Privacy options status: {PrivacyOptionsStatus}",
                               Ads::ToString(provider->PrivacyOptionsStatus()));
        logger->LogInformation("ATT status: {TrackingAuthorizationStatus}",
                               Ads::ToString(provider->GetTrackingAuthorizationStatus()));
        logger->LogInformation("CanRequestAds: {CanRequestAds}", canRequestAds_ ? "True" : "False");
    } catch (...) {
        LogEngineError(std::current_exception());
    }
}

// The limit counts from configLoadTs_, not from this call. If ConfigurationWaitMs were 5000 and
// 1200 ms had passed, the wait would last at most 3800 ms.
Task<> AM::WaitForConfigurationAsync(CancellationToken cancellationToken) {
    const std::int64_t elapsed = TickCountMs() - configLoadTs_;
    // Taking the task out of the member makes the wait a one-time step: a second call finds an
    // invalid task and returns at once.
    Task<> fetch = std::move(configFetchTask_);
    configFetchTask_ = Task<>{};
    if (elapsed > ConfigurationWaitMs || !fetch.IsValid()) {
        co_return;
    }
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
    linked.CancelAfter(std::chrono::milliseconds(ConfigurationWaitMs - elapsed));
    try {
        // Only the wait is cancelled. FetchAsync was given no token, so a slow fetch goes on and
        // can still deliver through the change handler. A time-out, the caller's cancellation and
        // an HTTP failure all end the wait without a log entry or an error to the caller.
        co_await TaskExtensions::WithCancellation(fetch, linked.Token());
    } catch (const OperationCanceledException&) {
    } catch (const Http::HttpRequestException&) {
    } catch (...) {
        LogEngineError(std::current_exception());
    }
    linked.Dispose();
}

// Does not wait for the segments: the degraded mode is updated later, when their initialisation
// ends.
void AM::InitSegments() {
    const auto segments = segments_;
    if (!segments) {
        return;
    }
    // The root and the segments are passed as arguments, not captured, because a coroutine copies
    // its parameters into its frame, while captures would die with the temporary lambda at its
    // first suspension.
    Forget(
        [](AM* root, std::shared_ptr<IAMSegments> held) -> Task<> {
            co_await held->InitializeAsync();
            // The root may have been replaced during the await, so the raw pointer is compared
            // with the current instance before it is used.
            if (AM::Instance() == root) {
                root->UpdateDegradedMode(
                    held->SegmentList("degraded_segments", ""),
                    [held](const std::vector<std::string>& list) { return held->IsPlayerSegmentAny(list); });
            }
        }(this, segments),
        [](std::exception_ptr error) { Engine::Debug::LogException(error); });
}

// Each change goes first to connectionChangedHandler_, when set, and then out as a message.
void AM::InitConnectionStatus() {
    if (!connectionStatus_) {
        return;
    }
    connectionChanged_ =
        connectionStatus_->ConnectionStatusChanged().Subscribe([this](Http::IHttpConnectionStatusProvider& sender) {
            const bool connected = Http::HttpClientExtensions::IsConnectionAvailable(sender);
            if (connectionChangedHandler_) {
                connectionChangedHandler_(connected);
            }
            // Reachability is reduced to two values: a connection of whatever kind is reported as
            // local area network.
            Tillora::ConnectionStatusChangedMessage message(
                connected ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : Engine::NetworkReachability::NotReachable,
                connected);
            MessengerExtensions::Send(*Messenger(), message);
        });
}

// The supervisor is created in every case, but started only for chosen players. The last argument
// is false for level 29 and for 0 (off Android), and true from 30.
void AM::InitAnrSuperviser() {
    const std::int32_t sdk = steps_->AndroidSdkLevel();
    Android::ANRSupervisor::create(true, true, 4500, 500, sdk > 29);
    const std::vector<std::string> segments =
        segments_ ? segments_->SegmentList("anr_supervisor_segments", "0") : std::vector<std::string>{"0"};
    // Without a segments object the list is {"0"}, which is not empty, so the supervisor starts.
    // With one, the player must be in a listed segment, and an empty list never starts it.
    const bool inAny = segments_ ? segments_->IsPlayerSegmentAny(segments) : !segments.empty();
    if (!segments.empty() && inAny) {
        Android::ANRSupervisor::start();
    }
}

// Loading is completed after a failed start-up too. The closing crash-log line is written in both
// cases, so it does not prove success.
void AM::OnInitializeCompleted(std::exception_ptr error) {
    if (error) {
        LogEngineError(error);
    }
    EngineApplicationRoot::OnInitializeCompleted(error);
    OnLoadingCompleted();
    if (configuration_) {
        configuration_->ClearCachedEntries();
    }
    CrashLog("InitializeAndLoadVistara completed");
}

void AM::OnLoadingCompleted() {
    Logger()->LogInformation("OnLoadingCompleted");
    if (countryCodeUpdater_) {
        RunGuarded(countryCodeUpdater_);
    }
    // The flag is unset before the remaining steps are launched. Those are not awaited, so this
    // method can return before they finish.
    Tillora::Save::SaveManager::UnsetInitFlag(saveManager_.get());
    Forget(OnLoadingCompletedEnum(), [](std::exception_ptr error) { Engine::Debug::LogException(error); });
}

} // namespace Corvella::App
