#pragma once

// The services a level is played over, as the game's parts reach them (LevelServicesInstaller): the level bank over
// the shipped pack, the plugin serializer, the word-game feature, the level configuration, the level controller and
// the puzzle loader.
//
// Main thread only.

#include <memory>

namespace Corvella::LevelBank {
class ILevelBank;
}

namespace Corvella::Tillora {
class ConfigurationWordGameLevelConfig;
class TilloraPluginSerializer;
class WordGameFeature;
class WordGameLevelController;
class WordGamePuzzleLoader;
} // namespace Corvella::Tillora

namespace Corvella::App {

class ILevelServices {
public:
    virtual ~ILevelServices() = default;

    // Each null before the level services step has made it.
    virtual std::shared_ptr<LevelBank::ILevelBank> Bank() const = 0;
    virtual std::shared_ptr<Tillora::TilloraPluginSerializer> Serializer() const = 0;
    virtual std::shared_ptr<Tillora::WordGameFeature> Feature() const = 0;
    virtual std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> Config() const = 0;
    virtual std::shared_ptr<Tillora::WordGameLevelController> Controller() const = 0;
    // Made last in the step, once the other parts' level services stand (null before).
    virtual std::shared_ptr<Tillora::WordGamePuzzleLoader> Loader() const = 0;
};

// The level services the living root holds, or null (also without a root, and once the game has released).
std::shared_ptr<ILevelServices> FindLevelServices();
// Its level controller, puzzle loader and word-game feature; each null without them.
std::shared_ptr<Tillora::WordGameLevelController> FoundLevelController();
std::shared_ptr<Tillora::WordGamePuzzleLoader> FoundPuzzleLoader();
std::shared_ptr<Tillora::WordGameFeature> FoundLevelFeature();

} // namespace Corvella::App
