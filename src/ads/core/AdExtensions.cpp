#include "ads/core/AdExtensions.h"

#include "ads/core/AdPresentEventLog.h"
#include "ads/core/IAdPresenter.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitGroup.h"

namespace Corvella::Ads {

bool AdExtensions::IsVisible(const IAdUnitGroup& group) {
    for (const std::shared_ptr<IAdUnit>& adUnit : group.AdUnits()) {
        if (adUnit && IsVisible(*adUnit)) {
            return true;
        }
    }
    return false;
}

bool AdExtensions::IsVisible(const IAdUnit& adUnit) {
    return adUnit.PresentResult() != nullptr;
}

void AdExtensions::SetEnabled(const IAdUnitGroup& group, bool enabled) {
    for (const std::shared_ptr<IAdUnit>& adUnit : group.AdUnits()) {
        if (adUnit) {
            adUnit->SetEnabled(enabled);
        }
    }
}

bool AdExtensions::IsDefault(const IAdUnitDefinition& definition) {
    return definition.Segment() == 0;
}

bool AdExtensions::IsFullScreen(const IAdUnitDefinition& definition) {
    return HasFlag(definition.Flags(), AdUnitFlags::Fullscreen);
}

bool AdExtensions::IsRewarded(const IAdUnitDefinition& definition) {
    return HasFlag(definition.Flags(), AdUnitFlags::Rewarded);
}

bool AdExtensions::IsRefreshable(const IAdUnitDefinition& definition) {
    return HasFlag(definition.Flags(), AdUnitFlags::Refreshable);
}

bool AdExtensions::IsInterstitial(const IAdUnitDefinition& definition) {
    return definition.AdUnitName() == AdUnitNames::Interstitial;
}

bool AdExtensions::CanPresentRewardedVideo(const IAdPresenter& presenter, const AdPlacement& placement,
                                           AdUnavailableReason& reason, std::shared_ptr<IAdUnitInfo>& adUnit) {
    return presenter.CanPresent(placement, AdUnitNames::RewardedVideo, reason, adUnit);
}

bool AdExtensions::CanPresentInterstitial(const IAdPresenter& presenter, const AdPlacement& placement,
                                          AdUnavailableReason& reason, std::shared_ptr<IAdUnitInfo>& adUnit) {
    return presenter.CanPresent(placement, AdUnitNames::Interstitial, reason, adUnit);
}

bool AdExtensions::CanPresentAppOpen(const IAdPresenter& presenter, const AdPlacement& placement) {
    AdUnavailableReason reason = AdUnavailableReason::Unknown;
    return presenter.CanPresent(placement, AdUnitNames::AppOpen, reason);
}

bool AdExtensions::CanPresentBanner(const IAdPresenter& presenter, const AdPlacement& placement) {
    AdUnavailableReason reason = AdUnavailableReason::Unknown;
    return presenter.CanPresent(placement, AdUnitNames::Banner, reason);
}

bool AdExtensions::CanPresentMRec(const IAdPresenter& presenter, const AdPlacement& placement) {
    AdUnavailableReason reason = AdUnavailableReason::Unknown;
    return presenter.CanPresent(placement, AdUnitNames::MRec, reason);
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentRewardedVideo(IAdPresenter& presenter,
                                                                    const std::string& placementId,
                                                                    std::optional<std::string> funnel,
                                                                    CancellationToken cancellationToken) {
    return presenter.Present(AdPlacement(placementId), AdUnitNames::RewardedVideo, std::move(funnel),
                             std::move(cancellationToken));
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentInterstitial(IAdPresenter& presenter,
                                                                   const std::string& placementId,
                                                                   std::optional<std::string> funnel,
                                                                   CancellationToken cancellationToken) {
    return presenter.Present(AdPlacement(placementId), AdUnitNames::Interstitial, std::move(funnel),
                             std::move(cancellationToken));
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentAppOpen(IAdPresenter& presenter, const std::string& placementId,
                                                              std::optional<std::string> funnel,
                                                              CancellationToken cancellationToken) {
    return presenter.Present(AdPlacement(placementId), AdUnitNames::AppOpen, std::move(funnel),
                             std::move(cancellationToken));
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentMRec(IAdPresenter& presenter, const std::string& placementId,
                                                           std::optional<std::string> funnel,
                                                           CancellationToken cancellationToken) {
    return presenter.Present(AdPlacement(placementId), AdUnitNames::MRec, std::move(funnel),
                             std::move(cancellationToken));
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentBanner(IAdPresenter& presenter) {
    return presenter.Present(AdPlacement(), AdUnitNames::Banner, std::nullopt, CancellationToken::None());
}

std::shared_ptr<AdPresentResult> AdExtensions::PresentMRec(IAdPresenter& presenter) {
    return presenter.Present(AdPlacement(), AdUnitNames::MRec, std::nullopt, CancellationToken::None());
}

void AdExtensions::DismissBanner(IAdPresenter& presenter) {
    presenter.Dismiss(AdUnitNames::Banner);
}

void AdExtensions::DismissMRec(IAdPresenter& presenter) {
    presenter.Dismiss(AdUnitNames::MRec);
}

bool AdExtensions::CanPresent(const IAdUnit& adUnit, const AdPlacement& placement) {
    AdUnavailableReason reason = AdUnavailableReason::Unknown;
    return adUnit.CanPresent(placement, reason);
}

std::shared_ptr<AdPresentResult> AdExtensions::Present(IAdUnit& adUnit, const AdPlacement& placement,
                                                       std::optional<std::string> funnel,
                                                       CancellationToken cancellationToken) {
    return adUnit.Present(placement, nullptr, std::move(funnel), std::move(cancellationToken));
}

std::string AdExtensions::ToCsv(const AdPresentEventLog& eventLog) {
    std::string text;
    text.reserve(static_cast<std::size_t>(eventLog.Count()) * 24);
    eventLog.AppendCsv(text);
    return text;
}

} // namespace Corvella::Ads
