#pragma once

// IScreenNavigation over the popup framework's screen manager (a scene component that may be gone: then
// there is no current screen and navigation does nothing).

#include "wordgame/moves/MovesSeams.h"

#include "ui/popups/framework/ScreenManager.h"

namespace Corvella::Tillora {

class ScreenManagerNavigation final : public IScreenNavigation {
public:
    explicit ScreenManagerNavigation(Larkspire::ScreenManager* manager) : manager_(manager) {}

    std::string CurrentScreenId() const override;
    void Back() override;
    void NavigateToScene(const std::string& sceneName) override;

private:
    Engine::ObjectPtr<Larkspire::ScreenManager> manager_;
};

} // namespace Corvella::Tillora
