#pragma once

// The plugins of a provider as one: each notification goes to every plugin in registration order. A plugin
// that raises is logged (Error, event 10001, with the plugin's type and the operation's name) and the next
// plugin still hears of it; nothing is raised to the caller. No locking: a notification runs on the thread
// that raised it.

#include "ads/core/IAdProviderPlugin.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class AdProviderPluginCollection final : public IAdProviderPlugin {
public:
    AdProviderPluginCollection(std::shared_ptr<Logging::ILogger> logger,
                               std::vector<std::shared_ptr<IAdProviderPlugin>> plugins);

    const std::vector<std::shared_ptr<IAdProviderPlugin>>& Plugins() const noexcept { return plugins_; }

    void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;
    void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error) override;
    void OnAdRefreshed(const Result& result, const Ad& ad) override;
    void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                              const std::exception_ptr& exception) override;
    void OnAdPresented(const Result& result, const Ad& ad) override;
    void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) override;
    void OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                          std::string_view errorInfo) override;
    void OnAdImpressionRecorded(const Result& result, const Ad& ad) override;
    void OnAdPaid(const Result& result, const Ad& ad) override;
    void OnAdRewarded(const Result& result, const Ad& ad) override;
    void OnAdClicked(const Result& result, const Ad& ad) override;
    void OnAdExpanded(const Result& result, const Ad& ad) override;
    void OnAdCollapsed(const Result& result, const Ad& ad) override;
    void OnAdDismissed(const Result& result, const Ad& ad) override;

private:
    template <typename Call> void ForEachPlugin(std::string_view operation, const Call& call);

    std::shared_ptr<Logging::ILogger> logger_;
    std::vector<std::shared_ptr<IAdProviderPlugin>> plugins_;
};

} // namespace Corvella::Ads
