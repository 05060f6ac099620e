#pragma once

// The game's scene managers as the game's parts reach them (SceneManagersInstaller): the one pre-game booster
// controller, the story scripts and the farm scene's camera, made with the player step before the service
// composition, which initialises them; the later steps give each its data.
//
// Main thread only.

#include <memory>

namespace Corvella::Lexiweave {
class PreGameBoosterController;
}

namespace Corvella::Story {
class ScriptManager;
}

namespace Corvella::Tillora {
class SceneCamera;
}

namespace Corvella::App {

class IGameSceneManagers {
public:
    virtual ~IGameSceneManagers() = default;

    virtual std::shared_ptr<Lexiweave::PreGameBoosterController> PreGameBoosters() const = 0;
    virtual std::shared_ptr<Story::ScriptManager> StoryScripts() const = 0;
    virtual std::shared_ptr<Tillora::SceneCamera> Camera() const = 0;
};

// The game's scene managers the living root holds, or null (also without a root).
std::shared_ptr<IGameSceneManagers> FindGameSceneManagers();
// Their pre-game booster controller, or null.
std::shared_ptr<Lexiweave::PreGameBoosterController> FoundPreGameBoosters();

} // namespace Corvella::App
