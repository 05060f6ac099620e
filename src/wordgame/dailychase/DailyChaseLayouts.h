#pragma once

// The daily chase's popups as layout components, and the layout files that hold them
// (resources/layouts/daily_chase_*.json).

#include "wordgame/dailychase/DailyChaseLobbyServices.h"
#include "wordgame/dailychase/DailyChaseRewardPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

struct DailyChaseLayouts {
    static constexpr const char* TooltipLayout = "daily_chase_lobby_tooltip_popup";
    static constexpr const char* TutorialLayout = "daily_chase_lobby_tutorial_popup";
    static constexpr const char* CompletedLayout = "daily_chase_completed_popup";
    static constexpr const char* RewardLayout = "daily_chase_reward_popup";

    // "DailyChaseLobbyTooltip", "DailyChaseLobbyTutorial", "DailyChaseCompletedPopup" and
    // "DailyChaseRewardPopup"; every popup built gets its services.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const DailyChaseLobbyServices> services,
                         std::shared_ptr<const DailyChaseRewardPopupServices> rewards);
};

} // namespace Corvella::Tillora::Presentation
