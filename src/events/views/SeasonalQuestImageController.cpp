/*
 * Reads the quest's icon afresh on each Refresh, so a quest assigned while enabled shows only
 * after another call or enable.
 */
#include "events/views/SeasonalQuestImageController.h"

namespace Corvella::Tillora {

void SeasonalQuestImageController::Refresh() {
    const std::optional<std::string> icon = quest ? quest->CollectableIcon() : std::nullopt;
    if (!_view) {
        return;
    }
    _view->GetGameObject()->SetActive(icon.has_value());
    if (icon) {
        _view->SetSprite(*icon);
    }
}

} // namespace Corvella::Tillora
