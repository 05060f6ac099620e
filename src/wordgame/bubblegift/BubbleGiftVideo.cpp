/*
 * Joins the request's grant and its presentation into one reward step, then hands that step to the
 * shared rewarded-video choice together with the ads, offers and funnel.
 */
#include "wordgame/bubblegift/BubbleGiftVideo.h"

#include "ads/actions/RewardedVideoChoice.h"

#include <utility>

namespace Corvella::Tillora {

UiActionPtr BubbleGiftVideo::Action(BubbleGiftVideoRequest request) {
    auto reward = [grant = std::move(request.Grant), paid = std::move(request.Paid)] {
        if (!grant) {
            return;
        }
        auto bundle = grant();
        // A grant that returns no bundle ends here, so Paid is not called with null.
        if (bundle && paid) {
            paid(std::move(bundle));
        }
    };
    return ChooseRewardedVideoAction({.ads = std::move(request.Ads),
                                      .offers = std::move(request.Offers),
                                      .adPlacement = Placement,
                                      .sender = Sender,
                                      .funnel = std::move(request.Funnel),
                                      .rewardStep = std::move(reward)});
}

} // namespace Corvella::Tillora
