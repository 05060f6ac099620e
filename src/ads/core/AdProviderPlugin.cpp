/*
 * Supplies an empty body for each notification that the base class overrides, so a derived plugin
 * inherits silence for the events it leaves alone. Parameters are unnamed because nothing reads
 * them, and no body keeps state or calls another, so an override has no need to call the base
 * version.
 */
#include "ads/core/AdProviderPlugin.h"

namespace Corvella::Ads {

void AdProviderPlugin::OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>&) {}
void AdProviderPlugin::OnAdLoaded(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdInfo>&) {}
void AdProviderPlugin::OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdError>&) {}
void AdProviderPlugin::OnAdRefreshed(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdExpired(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdInfo>&) {}
void AdProviderPlugin::OnAdPresentStarted(const Result&, const Ad&) {}
// The error and the exception are dropped here without a trace. A plugin that wants to see how a
// presentation ended must override this method.
void AdProviderPlugin::OnAdPresentCompleted(const Result&, const Ad&, const std::shared_ptr<AdError>&,
                                            const std::exception_ptr&) {}
void AdProviderPlugin::OnAdPresented(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdPresentFailed(const Result&, const Ad&, const std::shared_ptr<AdError>&) {}
void AdProviderPlugin::OnAdPresentError(const Result&, const Ad&, std::string_view, std::string_view) {}
void AdProviderPlugin::OnAdImpressionRecorded(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdPaid(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdRewarded(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdClicked(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdExpanded(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdCollapsed(const Result&, const Ad&) {}
void AdProviderPlugin::OnAdDismissed(const Result&, const Ad&) {}

} // namespace Corvella::Ads
