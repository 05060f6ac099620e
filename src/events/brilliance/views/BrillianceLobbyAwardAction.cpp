/*
 * Hooks a listener onto the way back to the lobby that picks one of three outcomes for the
 * brilliance points. Two of them settle the counter on the spot; the third queues an action that
 * merely raises a request on the shared counter, which the lobby counter's controller picks up in
 * its frame update.
 */
#include "events/brilliance/views/BrillianceLobbyAwardAction.h"

#include "placements/PlacementArgs.h"
#include "player/skus/SkuId.h"
#include "store/actions/VipDoubleRewardPopupAction.h"

#include <optional>

namespace Corvella::Tillora {

namespace {

std::optional<float> VipBrillianceMultiplier(const IVipBenefits* vip) {
    VipCampaignBenefits campaign;
    if (vip == nullptr || !vip->TryGetActiveCampaign(campaign)) {
        return std::nullopt;
    }
    return campaign.brilliancePointsMultiplier;
}

} // namespace

void BrillianceLobbyAwardAction::RegisterPlacements(PlacementCollection& placements,
                                                    std::shared_ptr<BrillianceLobbyCounter> counter,
                                                    std::shared_ptr<const IVipBenefits> vip) {
    if (!counter) {
        return;
    }
    // Counter and VIP source are captured by shared pointer, so both live as long as the listener.
    // The multiplier is read on each return, so a campaign begun or ended since registration
    // counts.
    placements[Placement]->AddListener([counter, vip](IUiActionQueue& queue, PlacementArgs& args) {
        const BrillianceBackToLobby back = BrillianceBackToLobby::Choose(*counter, VipBrillianceMultiplier(vip.get()));
        switch (back.What) {
        case BrillianceBackToLobby::Kind::Nothing:
            counter->TakeBalanceAtOnce();
            return;
        case BrillianceBackToLobby::Kind::VipDouble:
            counter->TakeBalanceAtOnce();
            queue.AddFirst(std::make_shared<VipDoubleRewardPopupAction>(
                SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Brilliance), back.Points)), back.Multiplier,
                args.GetPlacement(), args.Funnel(), false));
            return;
        case BrillianceBackToLobby::Kind::Award:
            queue.AddFirst(std::make_shared<BrillianceLobbyAwardAction>(args.Funnel(), counter));
            return;
        }
    });
}

Task<> BrillianceLobbyAwardAction::InvokeAsync(CancellationToken) {
    if (counter_) {
        // Completing here does not mean the catch-up has played.
        counter_->RequestCatchUp();
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
