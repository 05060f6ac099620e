#pragma once

// The level's services as the parts reach them (LevelInstaller): the word-game feature over the level bank, the level
// configuration and controller, the puzzle loader, and the services a level's plugins find, which the features step
// and the screens add to. It is the plugins' context.

#include "framework/app/ServiceRegistry.h"
#include "puzzle/plugins/ITilloraPluginContext.h"

#include <memory>

namespace Corvella::Tillora {
class ConfigurationWordGameLevelConfig;
class WordGameFeature;
class WordGameLevelController;
class WordGamePuzzleLoader;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameLevel : public Tillora::ITilloraPluginContext {
public:
    virtual std::shared_ptr<Tillora::WordGameFeature> Feature() const = 0;
    virtual std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> Config() const = 0;
    virtual std::shared_ptr<Tillora::WordGameLevelController> Controller() const = 0;
    virtual std::shared_ptr<Tillora::WordGamePuzzleLoader> PuzzleLoader() const = 0;
    // What the level's plugins find (ServiceProvider()), open to the parts that add to it.
    virtual ServiceRegistry& PluginServices() = 0;
    // The word-game feature's state is written to the player's feature states.
    virtual void StoreWordGameState() = 0;
};

} // namespace Corvella::App
