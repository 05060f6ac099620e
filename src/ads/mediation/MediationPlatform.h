#pragma once

// The mediation platform of the ads provider: it initializes the mediation SDK (and the pre-bid SDK when the
// game has a pre-bid application id), owns the request queue of the full-screen loads, keeps every pre-bid
// request the loaders make, and writes the custom data of a show from the builder's segments and the funnel.
//
// Everything that talks to the SDK runs on the engine's main thread.

#include "ads/core/AdRuntime.h"
#include "ads/runtime/AdRequestQueue.h"
#include "ads/runtime/IAdPlatform.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/Event.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Engine {
class MediationSdk;
class PrebidRequest;
class PrebidSdk;
} // namespace Corvella::Engine

namespace Corvella::Ads {

class IAdViewFactory;

class MediationPlatform final : public IAdPlatform, public std::enable_shared_from_this<MediationPlatform> {
public:
    // The provider id; the units' stored metrics and ad unit lists are keyed by it.
    static constexpr const char* ProviderId = "AppLovin";
    static constexpr const char* LogCategory = "AppLovin";
    static constexpr std::chrono::milliseconds SharedCooldown{1000};
    static constexpr std::chrono::milliseconds TypeCooldown{10000};

    // The SDKs the platform talks to (the installed ones when not given), the clock and threads, and the action
    // queues of the loads.
    struct Services {
        Engine::MediationSdk* Sdk = nullptr;
        Engine::PrebidSdk* Prebid = nullptr;
        AdRuntime Runtime = AdRuntime::Default();
        AdRequestQueue::Queues Queues = AdRequestQueue::Queues::Shared();
        // The game runs in the engine's editor: no pre-bid requests.
        bool InEditor = false;
    };

    MediationPlatform(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IAdViewFactory> viewFactory,
                      std::shared_ptr<IUpdateProvider> updateProvider, Services services);
    ~MediationPlatform() override;

    // The SDK's version; "none" without an SDK.
    const std::string& ProviderVersionStr() const override { return version_; }
    void MuteAudio(bool muted) override;
    // At once when the SDK is up. Otherwise (main thread only) the SDK is initialized with AdUnits and the task
    // ends with its configuration: MediationInitializeException for an unsuccessful one (or without an SDK);
    // else each mediated network is logged, the pre-bid SDK started with ApsAppId, and the task completes. The
    // token is not observed.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    // Disposes the request queue (once made), then every pre-bid request.
    void Dispose() override;

    // The queue of the full-screen loads, made on first use.
    const std::shared_ptr<AdRequestQueue>& RequestQueue();
    // The custom data of a show: the segments as "key:value" joined by ",", then "funnel:<funnel>" (after a ","
    // when there were segments) when the funnel is not empty; empty without segments.
    std::string GetSegmentData(std::string_view funnel) const;

    Engine::MediationSdk* Sdk() const noexcept { return sdk_; }
    Engine::PrebidSdk* Prebid() const noexcept { return prebid_; }
    bool InEditor() const noexcept { return inEditor_; }
    const AdRuntime& Runtime() const noexcept { return runtime_; }
    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }
    const std::shared_ptr<IAdViewFactory>& ViewFactory() const noexcept { return viewFactory_; }
    const std::shared_ptr<IUpdateProvider>& UpdateProvider() const noexcept { return updateProvider_; }

    // Keeps a pre-bid request (under the list's lock).
    void AddApsAdRequest(std::shared_ptr<Engine::PrebidRequest> request);
    std::vector<std::shared_ptr<Engine::PrebidRequest>> ApsAdRequests() const;

    std::vector<std::string> AdUnits;
    std::optional<std::vector<std::pair<std::string, std::string>>> Segments;
    std::optional<std::string> ApsAppId;
    std::optional<std::string> UserId;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IAdViewFactory> viewFactory_;
    std::shared_ptr<IUpdateProvider> updateProvider_;
    Engine::MediationSdk* sdk_;
    Engine::PrebidSdk* prebid_;
    AdRuntime runtime_;
    AdRequestQueue::Queues queues_;
    bool inEditor_;
    std::string version_;
    std::shared_ptr<AdRequestQueue> requestQueue_;
    mutable std::mutex apsMutex_;
    std::vector<std::shared_ptr<Engine::PrebidRequest>> apsAdRequests_;
    EventSubscription initialized_;
    // The start the SDK has not answered yet; cancelled when the platform goes, so that nothing waits on an
    // answer that no longer comes.
    TaskCompletionSource<> initializing_;
};

} // namespace Corvella::Ads
