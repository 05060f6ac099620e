#pragma once

// Convenience operations on the ads contracts: what a unit's definition says, whether a format is on screen,
// and asking for and showing ads by format name.
//
//   AdUnavailableReason reason;
//   std::shared_ptr<IAdUnitInfo> unit;
//   if (AdExtensions::CanPresentRewardedVideo(presenter, placement, reason, unit)) {
//       auto result = AdExtensions::PresentRewardedVideo(presenter, "LevelEnd", funnel, token);
//   }

#include "ads/core/AdEnums.h"
#include "ads/core/AdPlacement.h"
#include "framework/core/CancellationToken.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Ads {

class AdPresentEventLog;
class AdPresentResult;
class IAdPresenter;
class IAdUnit;
class IAdUnitDefinition;
class IAdUnitGroup;
class IAdUnitInfo;

struct AdExtensions {
    // Any unit of the group has a running presentation.
    static bool IsVisible(const IAdUnitGroup& group);
    static bool IsVisible(const IAdUnit& adUnit);
    static void SetEnabled(const IAdUnitGroup& group, bool enabled);

    // Segment 0.
    static bool IsDefault(const IAdUnitDefinition& definition);
    static bool IsFullScreen(const IAdUnitDefinition& definition);
    static bool IsRewarded(const IAdUnitDefinition& definition);
    static bool IsRefreshable(const IAdUnitDefinition& definition);
    // The unit's name is "Interstitial".
    static bool IsInterstitial(const IAdUnitDefinition& definition);

    static bool CanPresentRewardedVideo(const IAdPresenter& presenter, const AdPlacement& placement,
                                        AdUnavailableReason& reason, std::shared_ptr<IAdUnitInfo>& adUnit);
    static bool CanPresentInterstitial(const IAdPresenter& presenter, const AdPlacement& placement,
                                       AdUnavailableReason& reason, std::shared_ptr<IAdUnitInfo>& adUnit);
    static bool CanPresentAppOpen(const IAdPresenter& presenter, const AdPlacement& placement);
    static bool CanPresentBanner(const IAdPresenter& presenter, const AdPlacement& placement);
    static bool CanPresentMRec(const IAdPresenter& presenter, const AdPlacement& placement);

    // At a placement made of the id alone (position Default, not full screen).
    static std::shared_ptr<AdPresentResult> PresentRewardedVideo(IAdPresenter& presenter,
                                                                 const std::string& placementId,
                                                                 std::optional<std::string> funnel,
                                                                 CancellationToken cancellationToken);
    static std::shared_ptr<AdPresentResult> PresentInterstitial(IAdPresenter& presenter, const std::string& placementId,
                                                                std::optional<std::string> funnel,
                                                                CancellationToken cancellationToken);
    static std::shared_ptr<AdPresentResult> PresentAppOpen(IAdPresenter& presenter, const std::string& placementId,
                                                           std::optional<std::string> funnel,
                                                           CancellationToken cancellationToken);
    static std::shared_ptr<AdPresentResult> PresentMRec(IAdPresenter& presenter, const std::string& placementId,
                                                        std::optional<std::string> funnel,
                                                        CancellationToken cancellationToken);
    // At the unit's default placement (an empty one), without funnel or cancellation.
    static std::shared_ptr<AdPresentResult> PresentBanner(IAdPresenter& presenter);
    static std::shared_ptr<AdPresentResult> PresentMRec(IAdPresenter& presenter);
    static void DismissBanner(IAdPresenter& presenter);
    static void DismissMRec(IAdPresenter& presenter);

    static bool CanPresent(const IAdUnit& adUnit, const AdPlacement& placement);
    static std::shared_ptr<AdPresentResult> Present(IAdUnit& adUnit, const AdPlacement& placement,
                                                    std::optional<std::string> funnel = std::nullopt,
                                                    CancellationToken cancellationToken = {});

    // The events oldest first as "name,ms,name,ms,..."; empty for none.
    static std::string ToCsv(const AdPresentEventLog& eventLog);
};

} // namespace Corvella::Ads
