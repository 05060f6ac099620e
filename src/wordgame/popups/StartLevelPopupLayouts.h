#pragma once

// The out-of-lives and start-level popups as layout components for the popup manager's layout loader, with
// the services every popup built from a template gets (each source is asked at every show), and the booster
// button of the booster start popup ("HintButton": paths mainButton, plusButton (buttons), amountText,
// _timeText (labels), _infinityTimeSign, _plusSign, blockImage, _timeFrame, v_checkmark (objects); Sku and
// SkuUnlimited by their names, "Ant") and its activation tip ("PreGameHintsTooltipView": paths _tooltipRect (the
// rectangle), _tooltipTextR and _tooltipTextL (labels, each in its bubble)). The shipped templates are
// resources/layouts/out_of_lives_popup.json, start_game_popup.json and play_game_pboosters_popup.json.

#include "wordgame/popups/OutOfLivesPopup.h"
#include "wordgame/popups/StartLevelPopup.h"
#include "wordgame/popups/StartLevelPreGameBoostersPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora {

struct StartLevelPopupLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<OutOfLivesPopupServices()> outOfLives,
                         std::function<StartLevelPopupServices()> startLevel);
};

} // namespace Corvella::Tillora
