#pragma once

// The level rush's popups as layout components, and the layout files that hold them
// (resources/layouts/level_rush_*.json).

#include "wordgame/levelrush/LevelRushBuyTimePopup.h"
#include "wordgame/levelrush/LevelRushCompletePopup.h"
#include "wordgame/levelrush/LevelRushMainPopup.h"
#include "wordgame/levelrush/LevelRushTimeOut.h"

#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

struct LevelRushLayouts {
    static constexpr const char* TimeIsUpLayout = "level_rush_time_is_up_popup";
    static constexpr const char* MainLayout = "level_rush_main_popup";
    static constexpr const char* CompleteLayout = "level_rush_complete_popup";
    // LevelRushTimeOut's view, bound to no popup id.
    static constexpr const char* TimeOutLayout = "level_rush_time_out_popup";

    // "LevelRushBuyTimePopup", "LevelRushMainPopup", "LevelRushProgressBarView", "LevelRushStageView",
    // "LevelRushCompletePopup" and "LevelRushTimeOut"; every popup built gets its services (the completion popup the
    // unseen rewards, the tournaments' lobby icons and the game's mode, the main popup's).
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const LevelRushBuyTimeServices> buyTime,
                         std::shared_ptr<const LevelRushMainPopupServices> main = nullptr,
                         std::shared_ptr<LevelRushLobbyState> lobby = nullptr,
                         std::shared_ptr<ITournamentLobbyIcons> tournamentIcons = nullptr);
};

} // namespace Corvella::Tillora::Presentation
