#pragma once

// The farm's one object behind IGameFarm (FarmSceneInstaller.cpp: the farm scene and its re-choice;
// FarmSwitchOfGame.cpp: its switch; FarmPopupsOfGame.cpp: the farm popups' services and their placement rows).
// Every hook holds it and the game weakly; the farm's objects go with it.
//
// Main thread only.

#include "app/compose/IGameFarm.h"

#include "app/GameContext.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora {
struct FarmPopupsServices;
class ISwitchPopups;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GamePlacementRegistrations;
class PlayGame;

class GameFarm final : public IGameFarm, public std::enable_shared_from_this<GameFarm> {
public:
    GameFarm(GameContext facts, std::weak_ptr<PlayGame> game);
    // The farm's objects go in the order they were made over each other: the switch's frame tick, the switch,
    // the re-choice, the scene.
    ~GameFarm() override;

    // The farm scene under the UI root with the game's scene camera, its switch and re-choice, and the farm's
    // placement rows; a farm that cannot be composed is logged and left out.
    void Create(Engine::GameObject& uiRoot, const std::shared_ptr<GamePlacementRegistrations>& registrations);
    // The game ends: a switch still running shows no farm when it ends.
    void Release() { released_ = true; }

    FarmScene* Scene() const override { return scene_.get(); }
    std::shared_ptr<Tillora::VistaraSwitchController> Switch() const override { return switch_; }
    std::shared_ptr<FarmRechoice> Rechoice() const override { return rechoice_; }
    Task<bool> SwitchToFarmAsync(std::string farmType) override;
    std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
    PopupsListing(std::shared_ptr<const Tillora::ChoicesPopupServices> choices) override;

private:
    static Task<bool> SwitchToFarmAsync(std::weak_ptr<GameFarm> weak, std::string farmType);
    void CreateSwitchController(PlayGame& game);
    void CreateRechoice(PlayGame& game, Engine::GameObject& uiRoot);
    // The farm popups' services over the farm and the game, as each popup is built.
    static Tillora::FarmPopupsServices PopupsServicesOf(const std::weak_ptr<GameFarm>& weak);
    // The location restored listeners and the first visit of a seasonal room, at the farm's placements.
    void RegisterPopupPlacements(PlayGame& game, GamePlacementRegistrations& registrations);

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    // The game's log ("Game"), where the switches and the farm's refusals are told.
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<FarmScene> scene_;
    std::shared_ptr<FarmRechoice> rechoice_;
    std::shared_ptr<Tillora::VistaraSwitchController> switch_;
    EventSubscription switchFrames_;
    // The popups the farm switch and the farm controllers open.
    std::shared_ptr<Tillora::ISwitchPopups> popups_;
    bool released_ = false;
};

} // namespace Corvella::App
