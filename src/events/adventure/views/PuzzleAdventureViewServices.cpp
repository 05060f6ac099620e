/*
 * Holds the one set of services that the adventure's screens share through Current, and builds two
 * helpers on it that tolerate unset members.
 */
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "placements/PlacementArgs.h"

namespace Corvella::Tillora::Presentation {

bool PuzzleAdventureViewServices::IsAdventureRunning() const {
    // A missing or disabled feature gives a null campaign, which reads as not running.
    const auto& campaign = Feature && Feature->IsInitializedAndEnabled() ? Feature->CurrentCampaign() : nullptr;
    return campaign && !campaign->IsFinished();
}

void PuzzleAdventureViewServices::OpenMainPopupOn(const PuzzleAdventureInData& open) const {
    if (CloseAllPopups) {
        CloseAllPopups();
    }
    if (InvokePlacement) {
        // The in-data is copied into a shared object, so the caller's reference need not outlive
        // this call.
        InvokePlacement("PuzzleAdventure", std::make_shared<PlacementArgs>(
                                               std::make_shared<PuzzleAdventureInData>(open), Funnel::CreateDefault()));
    }
}

PuzzleAdventureViewServices& PuzzleAdventureViewServices::Current() {
    static PuzzleAdventureViewServices services;
    return services;
}

} // namespace Corvella::Tillora::Presentation
