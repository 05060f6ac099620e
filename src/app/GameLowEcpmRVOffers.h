#pragma once

// The low-eCPM video offers the game's screens hold (the boosters and choices popups): each question asks the
// living root for the Tillora::LowEcpmRVFeature registered there (the composed offers, registered by the no-ads
// installer once the screens are presented), so a screen built before the features offers them all the same.
// Without a root or a registration no campaign runs (a cheap video stays a video). The offers a question found
// are held from then on, so a placement action walking them keeps them alive. Main thread only.

#include "ads/LowEcpmRVFeature.h"
#include "ads/actions/RewardedVideoChoice.h"

#include <memory>

namespace Corvella::Tillora {
class PlacementCollection;
}

namespace Corvella::App {

class GameLowEcpmRVOffers final : public Tillora::LowEcpmRVFeature {
public:
    bool TryGetCampaign(std::shared_ptr<const Tillora::LowEcpmRVCampaign>& campaign) const override;
    Tillora::LowEcpmRV::LowEcpmRVFeature* Offers() noexcept override;
    void Present(const std::string& placementType, const std::string& sender, double ecpm,
                 std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                 std::function<void()> onSkip) override;

    // The registered one, or null.
    static std::shared_ptr<Tillora::LowEcpmRVFeature> Registered();

private:
    // The registered offers, held once found; null while there are none.
    Tillora::LowEcpmRVFeature* Found() const;

    mutable std::shared_ptr<Tillora::LowEcpmRVFeature> held_;
};

// The rewarded video a screen asks for, run at once in the placements' own queue, with the game's low-eCPM offers
// (when `request.offers` is null) taking the video's place where their campaign takes it. Without placements the
// request's closed step runs at once, unrewarded.
void RunRewardedVideoNow(const std::shared_ptr<Tillora::PlacementCollection>& placements,
                         Tillora::RewardedVideoRequest request);

} // namespace Corvella::App
