#pragma once

// The puzzle-adventure tile of the farm navigation map: the campaign's progress and the way into it (the farms
// tab hands a built tile to its owner, who sets both). Without a way in the tile keeps its template look and a
// press does nothing. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>

namespace Corvella::Tillora {

class FarmNavigationPuzzleItemUI : public Engine::Behaviour {
public:
    FarmNavigationPuzzleItemUI() = default;
    FarmNavigationPuzzleItemUI(const FarmNavigationPuzzleItemUI& other) = default;

    Engine::ObjectPtr<Engine::UI::Button> enterButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> scoreText;
    Engine::ObjectPtr<Engine::UI::Slider> mainProgressBar;

    void SetServices(LobbyServices services) { services_ = std::move(services); }
    // Leads into the running campaign (empty: no campaign, the tile does nothing).
    std::function<void()> EnterAdventure;

    // The bar from 0 to max at current, and "{current}/{max}".
    void SetupProgress(std::int32_t max, std::int32_t current);
    void Enter();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    LobbyServices services_;
};

} // namespace Corvella::Tillora
