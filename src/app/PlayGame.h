#pragma once

// The game the executable plays: the installers of its parts (compose/GameInstallers.cpp), the few objects it is
// made of and the facts its parts share (the language, the folders of GameContext). The application root drives its
// start-up through the game's steps (GameSteps); each step here runs the installers' phases and the objects' parts
// of it in a fixed order (PlayGame.cpp says what each builds), and Dispose tears them down in one list.
//
// The objects, each in its own header:
// - GameStartupData: the save and the player, the configuration and the texts, the placements, the segments, the
//   SKU costs, the farm data (Data);
// - GamePluginShell: the level plugins' context and services, and the application shell the save manager calls
//   (Shell);
// - GameManagerSide: the game manager and the game's side of its switches, the lobby's Play and the back key
//   (ManagerSide);
// - GameFeatureComposition: the game's side of the root's feature composition (Features).
// Each is made in Create over the ones before it (the start-up data first, the shell last, which holds the others
// weakly: the save manager keeps it).
// What the installers made the parts find on the root by interface (compose/I*.h).
//
// Main thread only. Owned by a std::shared_ptr (the installers and the game manager's services hold weak ones).

#include "app/GameContext.h"
#include "app/GameFeatureComposition.h"
#include "app/GameManagerSide.h"
#include "app/GamePluginShell.h"
#include "app/GameStartupData.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/engine/GameObject.h"
#include "puzzle/plugins/GameMode.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
struct ServiceCompositionParts;
}
namespace Corvella::App::Modes {
class GameManager;
}

namespace Corvella::App {
class AM;
class AMPlacements;
class GameInstaller;
class GameInstallers;

// The modes the game switches between, as the game manager names them.
using Tillora::GameMode;
using Tillora::LevelType;

class PlayGame final : public std::enable_shared_from_this<PlayGame> {
public:
    // The language of the game's texts and levels.
    static constexpr const char* Language = "en";

    using Context = GameContext;

    // ArgumentNullException for a missing logger factory, messenger, HTTP stack, clock, random source or
    // application information.
    static std::shared_ptr<PlayGame> Create(Context context);
    ~PlayGame();
    // The installers of the parts composed outside this object (compose/GameInstallers.cpp), run at the phases
    // below; given once, before InitPlayer.
    void Install(std::vector<std::unique_ptr<GameInstaller>> installers);

    // The start-up phases, in this order (PlayGame.cpp); each logs what it cannot build and goes on.
    void InitPlayer();
    // `address`: the configuration archive's address on its server (the request query included); empty: none.
    Task<> BuildConfigurationAsync(std::string address, CancellationToken cancellationToken);
    // The parts of the service composition the game builds: the installers' (the purchasing first), then the
    // start-up data's. InitServicesAsync then reads what they start.
    Tillora::ServiceCompositionParts ServiceParts(CancellationToken cancellationToken);
    Task<> InitServicesAsync(CancellationToken cancellationToken);
    // The settings and saved states of the game's own features, read before they are composed.
    Task<> ReadFeatureDataAsync(CancellationToken cancellationToken);
    // The root's feature composition over this game, after the root registrations it reads that the game makes;
    // returns the collection's initialization.
    Task<> ComposeFeatures(AM& root, CancellationToken cancellationToken);
    Task<> InitFeaturesAsync(CancellationToken cancellationToken);
    // The presentation (GamePresentation.cpp), once the features are composed: the screens, the lobby with its
    // HUD and farm UI controller, the popups, the story layer, the farm, the lobby's tasks, the end of a level
    // and the seasonal room's view; then the scene components among them registered with the root (AM::Register),
    // each initialised as the root's table says. Without the level services (a failed services step) nothing is
    // built and false is returned.
    bool CreatePresentation();
    // Hands the game's placement registrations to the root's wiring (which runs them in its order).
    void InitPlacements(AMPlacements& wiring);
    // The game has loaded: what waits for that moment runs now (the message of a farm load that ended
    // incomplete), and the lobby shows.
    void AppLoaded();
    // The game ends: everything above is torn down in one list (PlayGame.cpp), in the order the parts rely on.
    void Dispose();

    // The objects the game is made of (never null while the game lives).
    const std::shared_ptr<GameStartupData>& Data() const { return data_; }
    const std::shared_ptr<GamePluginShell>& Shell() const { return shell_; }
    const std::shared_ptr<GameManagerSide>& ManagerSide() const { return modes_; }
    const std::shared_ptr<GameFeatureComposition>& Features() const { return features_; }
    const Context& Facts() const { return context_; }

private:
    explicit PlayGame(Context context);

    static Task<> BuildConfigurationAsync(std::shared_ptr<PlayGame> self, std::string address,
                                          CancellationToken cancellationToken);
    static Task<> InitServicesAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken);
    static Task<> ReadFeatureDataAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken);
    // The level plugins' services, the installers' level services and the game manager over them.
    void CreateLevelServices();
    // The game manager over this game's screens, popups, farms and placements, initialised (GameModes.cpp).
    std::shared_ptr<Modes::GameManager> CreateGameManager();
    // The UI root and the installers' screens and popups under it.
    void CreateScreens();

    Context context_;
    std::shared_ptr<Logging::ILogger> logger_;
    // Let go of in the reverse order: the installers and the UI root before the objects they built over, the game
    // manager before the level plugins' services, these before the start-up data.
    std::shared_ptr<GameStartupData> data_;
    std::shared_ptr<GameFeatureComposition> features_;
    std::shared_ptr<GamePluginShell> shell_;
    std::shared_ptr<GameManagerSide> modes_;
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    std::unique_ptr<GameInstallers> installers_;
    bool disposed_ = false;
};

} // namespace Corvella::App
