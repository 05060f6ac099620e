#include "farm/scene/rechoice/RechoiceServices.h"

namespace Corvella::Tillora::Rechoice {

bool RechoiceTouchGate::Blocks(Engine::Vector2 screen, bool custom) const {
    if (ForceEnable && ForceEnable()) {
        return false;
    }
    if (IsOverUI && IsOverUI(screen)) {
        return true;
    }
    if (IsNovelEnabled && IsNovelEnabled()) {
        return true;
    }
    const std::int32_t open = OpenPopupCount ? OpenPopupCount() : 0;
    if (open == 0) {
        return false;
    }
    if (open == 1 && TopPopup) {
        // The task lists leave the farm in reach: the task-buttons popup only for task objects.
        const Popups::PopupID top = TopPopup();
        return !(top == Popups::PopupID::choose_tasks_popup ||
                 (!custom && top == Popups::PopupID::tasks_buttons_popup));
    }
    return true;
}

} // namespace Corvella::Tillora::Rechoice
