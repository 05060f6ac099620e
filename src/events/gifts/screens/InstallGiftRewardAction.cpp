/*
 * Settles an owed install gift in two stages: a listener on the placement decides whether to queue
 * an action, and InvokeAsync pays when the queue runs it. The campaign may change between the two,
 * so the action goes by the result of SetCampaignDone and not by the listener's earlier look. The
 * presentation is a follow-up action of its own and can be absent without touching the payment.
 */
#include "events/gifts/screens/InstallGiftRewardAction.h"

#include "placements/Placement.h"
#include "placements/PlacementCollection.h"

#include <utility>

namespace Corvella::Tillora {

InstallGiftRewardAction::InstallGiftRewardAction(std::shared_ptr<InGameInstallGiftFeature> feature,
                                                 std::shared_ptr<InGameInstallGiftCampaign> campaign,
                                                 InstallGiftRewardServices services,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      campaign_(std::move(campaign)), services_(std::move(services)) {}

Task<> InstallGiftRewardAction::InvokeAsync(CancellationToken) {
    if (!feature_ || !campaign_) {
        co_return;
    }
    // Read before the campaign is marked done, so the presentation gets the reward as it stood at
    // the payment.
    const SkuBundle reward = campaign_->Reward();
    if (!feature_->SetCampaignDone(campaign_, Funnel())) {
        co_return;
    }
    if (services_.Presentation) {
        // The factory may also return null: the payment stands and nothing is scheduled after it.
        if (UiActionPtr presentation = services_.Presentation(reward, GetPlacement(), Funnel())) {
            ScheduleNextAction(std::move(presentation));
        }
    }
}

void InstallGiftRewardAction::RegisterPlacements(PlacementCollection& placements, InstallGiftRewardServices services) {
    for (const char* id : Placements) {
        // The listener outlives this call, so it holds its own copy of the services. The feature
        // is asked for each time the placement fires, so it need not exist yet at registration.
        placements[id]->AddListener([services](IUiActionQueue& queue, PlacementArgs& args) {
            const auto feature = services.Feature ? services.Feature() : nullptr;
            if (!feature) {
                return;
            }
            std::shared_ptr<InGameInstallGiftCampaign> campaign;
            if (!feature->TryGetActiveCampaign(campaign)) {
                feature->Logger()->LogDebug("[" + feature->Tag() + "] [AppLoaded]. Can't get campaign");
                return;
            }
            feature->Logger()->LogDebug("[{0}] [AppLoaded]. WasClicked: {1}", feature->Tag(), campaign->WasClicked());
            const bool installed = campaign->IsAppInstalled();
            feature->Logger()->LogDebug("[{0}] [AppLoaded]. IsAppInstalled: {1}", feature->Tag(), installed);
            // Both are needed: an installed app without a click on the campaign queues nothing,
            // and neither does a click without the app.
            if (campaign->WasClicked() && installed) {
                queue.Add(std::make_shared<InstallGiftRewardAction>(feature, campaign, services, args.GetPlacement(),
                                                                    args.Funnel()),
                          Priority);
            }
        });
    }
}

} // namespace Corvella::Tillora
