#pragma once

// The end of a level's own objects (EndLevelInstaller.cpp), shared by the files that build its parts: the services
// of the end of a level (EndLevelInstaller.cpp) and its popups' services over the game (EndLevelInstallerPopups.cpp).
//
// Main thread only.

#include "app/GameContext.h"

#include "wordgame/endlevel/EndLevelCelebrationPopup.h"
#include "wordgame/endlevel/EndLevelServices.h"
#include "wordgame/endlevel/EndLevelTaskServices.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::App {

class GamePlacementRegistrations;
class PlayGame;

// The end of a level's services, kept to let go of the game manager (which holds the game) when the game ends: the
// placements' listener holds them.
class GameEndLevel final {
public:
    GameEndLevel(GameContext facts, std::weak_ptr<PlayGame> game) : facts_(std::move(facts)), game_(std::move(game)) {}

    void Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations);
    void Release() {
        if (services_) {
            services_->GameManager.reset();
            services_->Game.reset();
            services_->PreGame.reset();
            services_.reset();
        }
    }
    const std::shared_ptr<Tillora::EndLevelServices>& Services() const { return services_; }

    // What the level-completed popup reads (the player, the next level's download, the settings).
    static std::function<Tillora::LevelCompletedPopupServices()>
    LevelCompletedPopupServices(std::weak_ptr<PlayGame> weak, std::weak_ptr<GameEndLevel> end);
    // The level-completed popup's task area over the farm as it is.
    static std::shared_ptr<const Tillora::EndLevelTaskServices> TaskServicesOf(const std::weak_ptr<PlayGame>& weak);
    // The celebration popup's services.
    static Tillora::EndLevelCelebrationPopupServices CelebrationServices(const std::weak_ptr<PlayGame>& weak,
                                                                         const std::weak_ptr<GameEndLevel>& end);

private:
    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Tillora::EndLevelServices> services_;
};

// The end of a level's services while the game and its end of a level live.
std::shared_ptr<Tillora::EndLevelServices> EndLevelServicesOf(const std::weak_ptr<PlayGame>& weak,
                                                              const std::weak_ptr<GameEndLevel>& end);

} // namespace Corvella::App
