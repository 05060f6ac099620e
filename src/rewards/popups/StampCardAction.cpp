/*
 * Offers a completed stamp card when the app has loaded and pays its reward once the popup closes.
 * OnAppLoaded queues the action with a copy of the services, through which OnPopupClosed finds the
 * campaign again; a collected reward is saved, then shown by a follow-up action.
 */
#include "rewards/popups/StampCardAction.h"

#include "store/actions/SkuBundleRewardAction.h"

namespace Corvella::Tillora::Presentation {

StampCardAction::StampCardAction(std::shared_ptr<StampCardCampaign> card, std::shared_ptr<Placement> placement,
                                 FunnelPtr funnel, std::int32_t count, StampCardActionServices services)
    : PopupAction(Popups::PopupID::stamp_card_popup,
                  std::make_shared<StampCardPopupData>(std::move(card), funnel, count), std::move(placement), funnel,
                  false),
      services_(std::move(services)) {}

void StampCardAction::RegisterPlacements(StampCardActionServices services, PlacementCollection& placements) {
    placements["AppLoaded"]->AddListener([services = std::move(services)](IUiActionQueue& queue, PlacementArgs& args) {
        OnAppLoaded(services, queue, args);
    });
}

void StampCardAction::OnAppLoaded(const StampCardActionServices& services, IUiActionQueue& queue, PlacementArgs& args) {
    if (args.IntParam() != 0) {
        return;
    }
    const auto stampCards = services.Feature ? services.Feature() : nullptr;
    std::shared_ptr<StampCardCampaign> card;
    // The order matters: `card` is filled by TryGetCampaign and may be dereferenced only after it
    // succeeds.
    if (!stampCards || !stampCards->TryGetCampaign(card) || !card->IsCompleted()) {
        return;
    }
    queue.Add(std::make_shared<StampCardAction>(card, args.GetPlacement(), args.Funnel(), 1, services));
}

void StampCardAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // The campaign is fetched anew, as it may have changed while the popup was open. `cancelled`
    // is not consulted here: closing either way collects the reward.
    const auto stampCards = services_.Feature ? services_.Feature() : nullptr;
    std::shared_ptr<StampCardCampaign> card;
    if (!stampCards || !stampCards->TryGetCampaign(card) || !card->IsCompleted()) {
        return;
    }
    std::shared_ptr<SkuBundle> reward;
    if (!card->CollectReward(Funnel(), reward) || !reward) {
        return;
    }
    // Saving comes after the collection, so that the save includes it, and before the next popup
    // is scheduled.
    if (services_.SaveNow) {
        services_.SaveNow();
    }
    // The reward is in the inventory already: the collect popup only shows it.
    ScheduleNextAction(
        std::make_shared<SkuBundleRewardAction>(*reward, GetPlacement(), Funnel(), "", "", true, 0.0F, 0.0F));
}

} // namespace Corvella::Tillora::Presentation
