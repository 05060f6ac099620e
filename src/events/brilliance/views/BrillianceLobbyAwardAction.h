#pragma once

// What the way back to the lobby plays of the brilliance points ("BackToLobby"):
// - nothing when the won level's own VIP popup already showed them (the counter takes the balance at once);
// - the VIP double popup over the points gained since the lobby was left, at the head of the queue, when the VIP
//   campaign multiplies brilliance points by more than 1 (the popup shows the points; the counter takes the
//   balance at once);
// - else, at the head of the queue, the award: it asks the lobby counter for its catch-up and completes at once, so
//   the next lobby action may start during the counter's wait.
//
// Main thread only.

#include "events/brilliance/BrilliancePresentation.h"

#include "framework/app/IAsyncAction.h"
#include "framework/common/Funnel.h"
#include "placements/PlacementCollection.h"
#include "store/IVipBenefits.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class BrillianceLobbyAwardAction final : public IAsyncAction<> {
public:
    static constexpr const char* Placement = "BackToLobby";

    BrillianceLobbyAwardAction(std::shared_ptr<const Funnel> funnel, std::shared_ptr<BrillianceLobbyCounter> counter)
        : funnel_(std::move(funnel)), counter_(std::move(counter)) {}

    // `vip` null: no VIP campaign. A null counter registers nothing.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<BrillianceLobbyCounter> counter,
                                   std::shared_ptr<const IVipBenefits> vip);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    std::string ToString() const override { return "BrillianceLobbyAwardAction"; }
    const std::shared_ptr<const Funnel>& GetFunnel() const noexcept { return funnel_; }

private:
    std::shared_ptr<const Funnel> funnel_;
    std::shared_ptr<BrillianceLobbyCounter> counter_;
};

} // namespace Corvella::Tillora
