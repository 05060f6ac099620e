// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameLowEcpmRVOffers.h"

#include "placements/PlacementCollection.h"

#include <utility>

namespace Corvella::App {

std::shared_ptr<Tillora::LowEcpmRVFeature> GameLowEcpmRVOffers::Registered() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Tillora::LowEcpmRVFeature>() : nullptr;
}

// Asks the root on every call, so a newer registration replaces the held one, while a vanished one
// leaves the last found in use. The object registered must not be this one: it would be found here
// and forward to itself without end.
Tillora::LowEcpmRVFeature* GameLowEcpmRVOffers::Found() const {
    if (auto registered = Registered()) {
        held_ = std::move(registered);
    }
    return held_.get();
}

bool GameLowEcpmRVOffers::TryGetCampaign(std::shared_ptr<const Tillora::LowEcpmRVCampaign>& campaign) const {
    // Cleared first, so the caller never keeps an older campaign when no offers are found.
    campaign = nullptr;
    Tillora::LowEcpmRVFeature* offers = Found();
    return offers != nullptr && offers->TryGetCampaign(campaign);
}

Tillora::LowEcpmRV::LowEcpmRVFeature* GameLowEcpmRVOffers::Offers() noexcept {
    Tillora::LowEcpmRVFeature* offers = Found();
    return offers ? offers->Offers() : nullptr;
}

void GameLowEcpmRVOffers::Present(const std::string& placementType, const std::string& sender, double ecpm,
                                  std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                                  std::function<void()> onSkip) {
    if (Tillora::LowEcpmRVFeature* offers = Found()) {
        offers->Present(placementType, sender, ecpm, std::move(funnel), std::move(onReward), std::move(onSkip));
        return;
    }
    // The qualified name calls the base class's own version; an unqualified call would come back
    // to this override.
    Tillora::LowEcpmRVFeature::Present(placementType, sender, ecpm, std::move(funnel), std::move(onReward),
                                       std::move(onSkip));
}

void RunRewardedVideoNow(const std::shared_ptr<Tillora::PlacementCollection>& placements,
                         Tillora::RewardedVideoRequest request) {
    if (!placements) {
        if (request.closedStep) {
            // The step is optional, and false tells it that no reward was earned.
            request.closedStep(false);
        }
        return;
    }
    // Offers the screen has already chosen are kept.
    if (!request.offers) {
        request.offers = std::make_shared<GameLowEcpmRVOffers>();
    }
    placements->InvokeImmediate(Tillora::ChooseRewardedVideoAction(std::move(request)));
}

} // namespace Corvella::App
