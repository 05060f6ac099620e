#pragma once

// The ads provider's builder for the mediation platform, and its stand-in of the platform until the adapter over
// our ad SDK stand-in comes: the platform initializes at once, and every unit's loader goes through the
// platform's request queue (a shared cooldown of 1 s, a format's of 10 s), where each load is answered with
// "no fill" (204). So every unit keeps retrying (a default unit without limit, a segmented one three times) and
// nothing is ever shown.
//
//   MediationAdProviderBuilder builder(loggers, nullptr, updates);
//   builder.AddSegment("DiffGroup", "a").WithUserId(uid).WithKeyValueStorage(settings).AddPlugin(analytics);
//   builder.AddInterstitial(MediationAdUnitOptions::DeserializeInterstitial(config, "0123456789abcdef"));
//   std::shared_ptr<Ads::AdProvider> provider = builder.Build();

#include "ads/core/AdUnitOptions.h"
#include "ads/runtime/AdProviderBuilder.h"
#include "ads/runtime/IAdPlatform.h"

#include "framework/app/IUpdateProvider.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella {
class IReadOnlyKeyValueStorage;
}
namespace Corvella::Ads {
class AdRequestQueue;
}

namespace Corvella::Tillora {

// A format's options for the mediation: its units, default placement and position, and the pre-bid slot.
class MediationAdUnitOptions : public Ads::AdUnitOptions {
public:
    static constexpr std::int32_t DefaultMaxLoadAttempts = 3;

    // Empty: no pre-bid request.
    std::string ApsSlotId;
    // Read by the banner loader only; the full-screen loaders have their own limit.
    std::int32_t MaxLoadAttempts = DefaultMaxLoadAttempts;

    // The interstitial units stored under "AppLovin:Interstitial:AdUnitsAndroid" in the configuration, or the
    // default list (AdUtility::DeserializeAdUnits).
    static std::shared_ptr<MediationAdUnitOptions> DeserializeInterstitial(const IReadOnlyKeyValueStorage* storage,
                                                                           std::string_view defaultAdUnitsCsv);
};

class MediationBannerOptions final : public MediationAdUnitOptions {
public:
    std::chrono::milliseconds MinRotateInterval{4000};
    std::chrono::milliseconds MaxRotateInterval{30000};
    bool AdaptiveBannersEnabled = false;
    bool PresentWhenLoaded = false;
    bool LoadWhenDismissed = false;
};

// The platform as the provider sees it. Main thread.
class MediationPlatform final : public Ads::IAdPlatform {
public:
    static constexpr std::chrono::milliseconds SharedCooldown{1000};
    static constexpr std::chrono::milliseconds TypeCooldown{10000};

    MediationPlatform(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IUpdateProvider> updateProvider,
                      const Ads::AdRuntime& runtime);
    ~MediationPlatform() override;

    const std::string& ProviderVersionStr() const override { return version_; }
    void MuteAudio(bool muted) override { muted_ = muted; }
    bool IsMuted() const noexcept { return muted_; }
    // Completes at once (once initialized, again at once).
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    bool IsInitialized() const noexcept { return initialized_; }
    // Drops the request queue.
    void Dispose() override;

    // The queue of every unit's loads, made on first use.
    const std::shared_ptr<Ads::AdRequestQueue>& RequestQueue();
    // The custom data of a show: "key:value" pairs joined by ",", then "funnel:<funnel>" when there is one; empty
    // without segments.
    std::string GetSegmentData(std::string_view funnel) const;

    std::vector<std::string> AdUnits;
    std::optional<std::vector<std::pair<std::string, std::string>>> Segments;
    std::optional<std::string> ApsAppId;
    std::optional<std::string> UserId;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IUpdateProvider> updateProvider_;
    Ads::AdRuntime runtime_;
    std::string version_;
    std::shared_ptr<Ads::AdRequestQueue> requestQueue_;
    bool initialized_ = false;
    bool muted_ = false;
};

class MediationAdProviderBuilder final : public Ads::AdProviderBuilder {
public:
    static constexpr const char* ProviderName = "AppLovin";
    static constexpr std::int32_t NoFillErrorCode = 204;
    static constexpr const char* NoFillError = "no fill";

    // ArgumentNullException "loggerFactory". The view factory and the update provider may be absent. The
    // runtime is the units' and the queue's clock and threads.
    MediationAdProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                               std::shared_ptr<Ads::IAdViewFactory> viewFactory,
                               std::shared_ptr<IUpdateProvider> updateProvider,
                               const Ads::AdRuntime& runtime = Ads::AdRuntime::Default());

    // ArgumentNullException "options".
    MediationAdProviderBuilder& AddRewardedVideo(std::shared_ptr<const MediationAdUnitOptions> options);
    MediationAdProviderBuilder& AddInterstitial(std::shared_ptr<const MediationAdUnitOptions> options);
    MediationAdProviderBuilder& AddBanner(std::shared_ptr<const MediationBannerOptions> options);
    // ArgumentException "apsAppId" / "userId" for an empty value.
    MediationAdProviderBuilder& WithApsAppId(std::string apsAppId);
    MediationAdProviderBuilder& WithUserId(std::string userId);

    const std::shared_ptr<MediationPlatform>& Platform() const noexcept { return platform_; }

protected:
    std::shared_ptr<Ads::IAdPlatform>
    BuildPlatform(const std::vector<std::shared_ptr<Ads::IAdUnitInfo>>& adUnits) override;

private:
    std::shared_ptr<MediationPlatform> platform_;
    std::optional<std::string> apsAppId_;
    std::optional<std::string> userId_;
};

} // namespace Corvella::Tillora
