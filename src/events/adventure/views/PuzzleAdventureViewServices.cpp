#include "events/adventure/views/PuzzleAdventureViewServices.h"

namespace Corvella::Tillora::Presentation {

bool PuzzleAdventureViewServices::IsAdventureRunning() const {
    const auto& campaign = Feature && Feature->IsInitializedAndEnabled() ? Feature->CurrentCampaign() : nullptr;
    return campaign && !campaign->IsFinished();
}

PuzzleAdventureViewServices& PuzzleAdventureViewServices::Current() {
    static PuzzleAdventureViewServices services;
    return services;
}

} // namespace Corvella::Tillora::Presentation
