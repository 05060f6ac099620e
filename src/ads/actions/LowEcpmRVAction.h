#pragma once

// LowEcpmRVAction: the placement action that shows the low-eCPM offer in place of a rewarded video.
//
// Over the offers feature (LowEcpmRVFeature::Offers) it walks the running campaign: it takes the first item, from
// the current one on, whose app is not installed or whose link is generic; shows that item's in-app message
// ("install_inapp_shown" before it) and awaits it; then moves the campaign to the next item and marks an offer as
// shown. When the app is still not installed and its link was not followed, the skip step runs. Otherwise
// ("install_inapp_installed"; a generic link counts only when followed) the item's reward goes into the inventory and
// then the caller's: its reward step (a grant that runs at once), or its bundle added with bonus "LowEcpmRV".
//
// Exactly once: the advance, the shown flag, the item's and the caller's reward are one change of the player
// record. The feature's state is put into the player's features store and the record written to the save file
// (LowEcpmRVServices::SaveNow) after all of them and before any reward popup is queued, so a kill before that
// write pays nothing and offers the same item again, and a kill after it finds everything paid and the item
// moved on.
//
// Over a seam without offers the seam's Present runs. The closed step runs once at the end in every case, with
// whether the offer paid. Main thread only.

#include "ads/LowEcpmRVFeature.h"

#include "placements/PlacementAction.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuBundle.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class LowEcpmRVAction : public PlacementAction, public std::enable_shared_from_this<LowEcpmRVAction> {
public:
    static constexpr const char* CallerBonusType = "LowEcpmRV";

    // For callers that continue with their own steps: `rewardStep` grants what the video would have (it runs
    // inside the offer's one change of the record), `skipStep` runs when the offer was not taken.
    LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType, std::string sender,
                    std::shared_ptr<Placement> placement, double ecpm, FunnelPtr funnel,
                    std::function<void()> rewardStep, std::function<void()> skipStep,
                    std::function<void(bool rewarded)> closedStep = nullptr);
    // For callers that hand over a bundle: granted to the player (null: the feature's) with bonus "LowEcpmRV" and
    // shown by the reward popup after the item's.
    LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType, std::string sender,
                    std::shared_ptr<Placement> placement, double ecpm, FunnelPtr funnel, SkuBundle reward,
                    std::shared_ptr<IPlayer> player);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::string& PlacementType() const noexcept { return placementType_; }
    double Ecpm() const noexcept { return ecpm_; }

    // The feature's campaign takes the video of `ecpm`: it runs, its threshold is at least `ecpm` and it is
    // ready to present.
    static bool CampaignTakes(const LowEcpmRVFeature* feature, double ecpm);

private:
    static Task<> RunOffer(std::shared_ptr<LowEcpmRVAction> self, LowEcpmRV::LowEcpmRVFeature* offers);
    Task<> RunSeam();
    void Closed(bool rewarded);

    std::shared_ptr<LowEcpmRVFeature> feature_;
    std::string placementType_;
    std::string sender_;
    double ecpm_;
    std::function<void()> rewardStep_;
    std::function<void()> skipStep_;
    std::function<void(bool rewarded)> closedStep_;
    std::optional<SkuBundle> reward_;
    std::shared_ptr<IPlayer> player_;
};

} // namespace Corvella::Tillora
