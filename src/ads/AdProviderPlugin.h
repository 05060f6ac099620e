#pragma once

// The hooks a product plug-in of the ads provider gets; every one does nothing unless a plug-in overrides it.

#include "ads/AdUnitOptions.h"

#include <string>

namespace Corvella::Tillora {

// The ad an event is about, as the mediation reports it.
struct AdInfo {
    std::string NetworkPlatform;
    std::string CurrencyCode;
    double Revenue = 0;
    std::string AdUnitId;
    // The network that filled the ad.
    std::string Source;
    std::string RevenuePrecision;
};

// One event of a unit: the ad, the placement it was shown at, the error of a failure.
struct AdEvent {
    AdInfo Ad;
    std::string PlacementId;
    std::string Error;
};

class AdProviderPlugin {
public:
    virtual ~AdProviderPlugin() = default;

    virtual void OnInitialized() {}
    virtual void OnAdLoaded(const AdUnit&, const AdEvent&) {}
    virtual void OnAdLoadFailed(const AdUnit&, const AdEvent&) {}
    virtual void OnAdExpired(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPresentStarted(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPresentCompleted(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPresented(const AdUnit&, const AdEvent&) {}
    virtual void OnAdRefreshed(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPresentFailed(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPresentError(const AdUnit&, const AdEvent&) {}
    virtual void OnAdImpressionRecorded(const AdUnit&, const AdEvent&) {}
    virtual void OnAdPaid(const AdUnit&, const AdEvent&) {}
    virtual void OnAdRewarded(const AdUnit&, const AdEvent&) {}
    virtual void OnAdClicked(const AdUnit&, const AdEvent&) {}
    virtual void OnAdExpanded(const AdUnit&, const AdEvent&) {}
    virtual void OnAdCollapsed(const AdUnit&, const AdEvent&) {}
    virtual void OnAdDismissed(const AdUnit&, const AdEvent&) {}
};

} // namespace Corvella::Tillora
