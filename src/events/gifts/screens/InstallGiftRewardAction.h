#pragma once

// The install gift owed at start-up: on the placement "AppLoaded" an active campaign that was clicked and whose app
// is installed now queues one InstallGiftRewardAction with the placement's funnel. Running it pays the campaign
// (SetCampaignDone: only while the click is still set, saved at once) and then puts the reward's presentation
// next. The reward is paid before it is presented, and a second action queued for the same click pays nothing.
// Main thread only.

#include "events/gifts/InGameInstallGiftFeature.h"

#include "placements/PlacementAction.h"
#include "player/skus/SkuBundle.h"

#include <array>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class PlacementCollection;

struct InstallGiftRewardServices {
    std::function<std::shared_ptr<InGameInstallGiftFeature>()> Feature;
    // The reward's presentation as an action of the placement (none: paid without a presentation).
    std::function<UiActionPtr(const SkuBundle& reward, std::shared_ptr<Placement> placement, FunnelPtr funnel)>
        Presentation;
};

class InstallGiftRewardAction final : public PlacementAction {
public:
    static constexpr std::array Placements{"AppLoaded"};
    static constexpr std::int32_t Priority = 0;

    InstallGiftRewardAction(std::shared_ptr<InGameInstallGiftFeature> feature,
                            std::shared_ptr<InGameInstallGiftCampaign> campaign, InstallGiftRewardServices services,
                            std::shared_ptr<Placement> placement, FunnelPtr funnel);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    static void RegisterPlacements(PlacementCollection& placements, InstallGiftRewardServices services);

private:
    std::shared_ptr<InGameInstallGiftFeature> feature_;
    std::shared_ptr<InGameInstallGiftCampaign> campaign_;
    InstallGiftRewardServices services_;
};

} // namespace Corvella::Tillora
