/*
 * Forwards navigation calls to the screen manager, fetching it through the object pointer on every
 * call, so a manager destroyed in between is noticed.
 */
#include "wordgame/moves/ScreenManagerNavigation.h"

namespace Corvella::Tillora {

std::string ScreenManagerNavigation::CurrentScreenId() const {
    const Larkspire::ScreenManager* manager = manager_.Get();
    return manager != nullptr ? manager->CurrentScreenId() : std::string();
}

void ScreenManagerNavigation::Back() {
    if (Larkspire::ScreenManager* manager = manager_.Get()) {
        manager->Back();
    }
}

void ScreenManagerNavigation::NavigateToScene(const std::string& sceneName) {
    if (Larkspire::ScreenManager* manager = manager_.Get()) {
        manager->NavigateToScene(sceneName);
    }
}

} // namespace Corvella::Tillora
