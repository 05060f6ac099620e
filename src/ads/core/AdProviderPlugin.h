/*
 * Declares a default implementation of the plugin interface, so that a concrete plugin derives
 * from it and overrides just the events it cares about. The class holds no data and asks for no
 * order of calls. A notification added to the interface can get an empty default here, which
 * spares the existing plugins a change.
 */
#pragma once

// The base of a plugin that observes ads: every notification does nothing unless the plugin overrides it.

#include "ads/core/IAdProviderPlugin.h"

namespace Corvella::Ads {

class AdProviderPlugin : public IAdProviderPlugin {
public:
    void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;
    void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error) override;
    void OnAdRefreshed(const Result& result, const Ad& ad) override;
    void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    // An exception_ptr can be null, so an override must test it before rethrowing:
    // std::rethrow_exception on a null pointer is undefined behaviour.
    void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                              const std::exception_ptr& exception) override;
    void OnAdPresented(const Result& result, const Ad& ad) override;
    void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) override;
    // Both texts are views that own nothing. An override that keeps them past the call must copy
    // them into strings.
    void OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                          std::string_view errorInfo) override;
    void OnAdImpressionRecorded(const Result& result, const Ad& ad) override;
    void OnAdPaid(const Result& result, const Ad& ad) override;
    void OnAdRewarded(const Result& result, const Ad& ad) override;
    void OnAdClicked(const Result& result, const Ad& ad) override;
    void OnAdExpanded(const Result& result, const Ad& ad) override;
    void OnAdCollapsed(const Result& result, const Ad& ad) override;
    void OnAdDismissed(const Result& result, const Ad& ad) override;
};

} // namespace Corvella::Ads
