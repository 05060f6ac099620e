/*
 * Carries out the steps the lobby popups share, using whichever service functions are set; an
 * unset one is skipped or counts as "no".
 */
#include "wordgame/dailychase/DailyChaseLobbyPlay.h"

#include "ui/popups/framework/APopup.h"

namespace Corvella::Tillora::Presentation {

void PutLobbyIconBack(const DailyChaseLobbyServices& services) {
    if (IDailyChaseLobbyIcon* icon = services.Icon ? services.Icon() : nullptr) {
        icon->SetTutorialState(false);
    }
}

bool GivesWayToAStory(Popups::APopup& popup, const DailyChaseLobbyServices& services) {
    if (!services.StoryRunning || !services.StoryRunning()) {
        return false;
    }
    popup.Hide(false);
    if (services.QueueWhenQuiet) {
        services.QueueWhenQuiet();
    }
    return true;
}

// `services` must not be null, as it is dereferenced at once.
void PlayChaseFromLobbyPopup(Popups::APopup& popup, std::shared_ptr<const DailyChaseLobbyServices> services) {
    PutLobbyIconBack(*services);
    popup.Hide(false);
    // Read after the hiding, so the choice rests on the record as it stands then; without a record
    // nothing starts.
    const auto campaign = services->Campaign ? services->Campaign() : std::nullopt;
    if (campaign && !campaign->Completed && services->StartChaseLevel) {
        services->StartChaseLevel();
    }
}

} // namespace Corvella::Tillora::Presentation
