/*
 * Picks one of two UI actions by comparing a single value with the offers' campaign, then moves
 * the request's parts into the chosen one. The request is taken by value, so emptying it does not
 * touch the caller's copy. The offer branch is tested first; the video is the fallback, also when
 * there are no videos at all.
 */
#include "ads/actions/RewardedVideoChoice.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/actions/LowEcpmRVAction.h"

#include <utility>

namespace Corvella::Tillora {

UiActionPtr ChooseRewardedVideoAction(RewardedVideoRequest request) {
    // Stays 0 unless the videos write a quote into it; the campaign is then asked about 0.
    double ecpm = 0.0;
    if (request.ads) {
        request.ads->TryGetRewardedVideoEcpm(
            request.ecpmPlacement.empty() ? request.adPlacement : request.ecpmPlacement, ecpm);
    }
    if (LowEcpmRVAction::CampaignTakes(request.offers.get(), ecpm)) {
        // Fallbacks are copied and the offer's own texts moved; each field is moved at most once
        // on this path.
        std::string placementType =
            request.offerPlacementType.empty() ? request.adPlacement : std::move(request.offerPlacementType);
        std::string sender = request.offerSender.empty() ? request.sender : std::move(request.offerSender);
        return std::make_shared<LowEcpmRVAction>(
            std::move(request.offers), std::move(placementType), std::move(sender), nullptr, ecpm,
            request.offerFunnel ? std::move(request.offerFunnel) : std::move(request.funnel),
            std::move(request.rewardStep), nullptr, std::move(request.closedStep));
    }
    return std::make_shared<AdsRewardedVideoAction>(std::move(request.ads), std::move(request.adPlacement),
                                                    std::move(request.sender), nullptr, std::move(request.funnel),
                                                    std::move(request.rewardStep), request.skipProgressNotification,
                                                    std::move(request.closedStep));
}

} // namespace Corvella::Tillora
