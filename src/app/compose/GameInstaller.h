#pragma once

// How a part of the game joins it. An installer builds its part's objects from what the game and the parts
// installed before it offer, registers what it offers with the application root by interface (GameInstall::Register),
// and wires its screen. The game's steps hand the game the table of installers (GameInstallers.cpp) right after the
// game is made; the game runs every installer through the phases below, each phase in the table's order, at the
// moment of its start-up or its end that the phase names. A phase an installer has nothing for it leaves as it is.
//
// What the game itself holds an installer reads through the game's objects (GameInstall::Game, held weakly, then its
// Data, Shell, ManagerSide or Features); a part moved into an installer is reached through the root's registry by
// the interface it is registered under. A part held across a wait is held weakly.
//
// Main thread only.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameContext.h"
#include "app/PopupTemplates.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::Tillora {
class PlacementCollection;
struct ServiceCompositionParts;
struct WordGameServices;
} // namespace Corvella::Tillora

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Engine::UI {
class UILayoutLoader;
}

namespace Corvella::App {

class GameInstallers;
class GamePlacementRegistrations;
class LevelScreenView;
class PlayGame;
struct FeatureCompositionSetup;

// The popups listed with the game's popup manager, chained: each installer's listing runs the previous ones first,
// then lists its own.
using ListedPopups = std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>;

// What an installer is given in every phase: the facts the game was started with, the game, and the root's registry.
class GameInstall {
public:
    // `installers`: the runner this install is given by (none for an install of its own).
    GameInstall(GameContext facts, std::weak_ptr<PlayGame> game, GameInstallers* installers = nullptr);
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    const GameContext& Facts() const noexcept { return facts_; }
    // The game (null once it has gone).
    std::shared_ptr<PlayGame> Game() const { return game_.lock(); }
    // The game's installers, which a part that makes what the others extend (a level screen) runs that phase of
    // (null for an install of its own).
    GameInstallers* Installers() const noexcept { return installers_; }
    // A logger of that category over the facts' factory (null without one).
    std::shared_ptr<Logging::ILogger> Logger(const std::string& category) const;
    // The game's placement registrations from the placements phase on, for a row a later phase adds (handed to the
    // root's wiring with the others, or run at once once they were); null before, and once the game let go of them.
    std::shared_ptr<GamePlacementRegistrations> Registrations() const { return registrations_.lock(); }
    void SetRegistrations(std::weak_ptr<GamePlacementRegistrations> registrations) {
        registrations_ = std::move(registrations);
    }

    // The part the living root holds under T (its interface), or null (also without a root).
    template <typename T> std::shared_ptr<T> Find() const {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<T>() : nullptr;
    }
    // Registers a part with the living root under its key type, the interface others find it by (AM::RegisterPart);
    // nothing without a root. A second registration under that type is logged and the first one stays.
    template <typename T> void Register(std::shared_ptr<T> part);
    // The part registered here under T goes (nothing when it was not, or once its root is gone).
    template <typename T> void Unregister() { Unregistered(std::type_index(typeid(T))); }
    // Every part registered here goes, the last registered first.
    void UnregisterAll();

private:
    void Unregistered(std::type_index type);
    void RefusedRegistration(const char* type, const std::exception& error) const;

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    GameInstallers* installers_ = nullptr;
    std::weak_ptr<GamePlacementRegistrations> registrations_;
    // The root the parts were registered with, compared with the living one before a removal.
    AM* root_ = nullptr;
    std::vector<std::type_index> registered_;
};

class GameInstaller {
public:
    virtual ~GameInstaller() = default;

    // The player step (PlayGame::InitPlayer) begins: the game's placements exist, the player not yet. What this part
    // listens to on the placements, and its rows of the popup flow's wiring, handed over with the game's (a row
    // handed over later runs at once).
    virtual void AddPlacements(GameInstall&, Tillora::PlacementCollection&, GamePlacementRegistrations&) {}
    // Later in the player step: the player is made, the service composition not yet. The scene objects the
    // composition's scene managers' step initialises (made once: a player step that comes back finds them).
    virtual void AddSceneManagers(GameInstall&) {}
    // The services step begins (PlayGame::ServiceParts): what this part hands the service composition, which
    // builds the root's services from it.
    virtual void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts&) {}
    // The service composition has run and the segments are read (PlayGame::InitServicesAsync): what this part reads
    // of what the composition started, before the level services.
    virtual Task<> ReadServiceDataAsync(GameInstall&, CancellationToken) { return Task<>::CompletedTask(); }
    // The level services step (PlayGame::CreateLevelServices) begins: before the level's service provider.
    virtual void BeginLevelServices(GameInstall&) {}
    // Later in that step: the game manager is made, the puzzle loader not yet.
    virtual void InstallLevelServices(GameInstall&) {}
    // The services step ends (PlayGame::InitServicesAsync): the level services stand and the coin prices are read.
    virtual Task<> CompleteServicesAsync(GameInstall&, CancellationToken) { return Task<>::CompletedTask(); }
    // The features step reads the data of the game's own features, after the in-game boosters' (the configuration
    // archive's data sets, GameStartupData::ReadDataSetAsync).
    virtual Task<> ReadFeatureDataAsync(GameInstall&, CancellationToken) { return Task<>::CompletedTask(); }
    // What this part hands the feature composition (its objects behind the features' seams), held weakly there.
    virtual void AddFeatures(GameInstall&, FeatureCompositionSetup&) {}
    // The features are composed and their data read (PlayGame::InitFeaturesAsync): the boosters over them.
    virtual void InitFeatures(GameInstall&) {}
    // The screens step (PlayGame::CreateScreens) has made the UI root; the lobby and the popups come after.
    virtual void InstallScreens(GameInstall&, Engine::GameObject&) {}
    // Every part's screens stand under the UI root: the popup manager over every part's popups (ListPopups).
    virtual void InstallPopups(GameInstall&, Engine::GameObject&) {}
    // The popups and the story layer stand under the UI root: what draws above them.
    virtual void InstallOverPopups(GameInstall&, Engine::GameObject&) {}
    // The presentation (PlayGame::CreatePresentation) has built the screens: the farm under the UI root.
    virtual void InstallFarm(GameInstall&, Engine::GameObject&) {}
    // The presentation (PlayGame::CreatePresentation) has made the farm (its camera set): the parts over it (the end
    // of a level, the seasonal room's view).
    virtual void PresentOverFarm(GameInstall&) {}
    // The presentation (PlayGame::CreatePresentation) has built the game's screens, the farm, the lobby's tasks, the
    // parts over the farm and the music; the scene components among them are registered next.
    virtual void Present(GameInstall&) {}
    // The popup manager lists its popups (InstallPopups): this part's join the chain after the farm's.
    virtual void ListPopups(GameInstall&, ListedPopups&) {}
    // What the services of a level screen (and of the interstitials before a level) get of this part, each time
    // the level screens' part (LevelScreensInstaller) gathers them.
    virtual void AddLevelServices(GameInstall&, Tillora::WordGameServices&) {}
    // What a level screen's services (not the interstitials') get of this part besides, as that part builds it.
    virtual void AddLevelScreenServices(GameInstall&, Tillora::WordGameServices&) {}
    // A level screen that part loaded stands under the UI root, its gameplay HUD attached.
    virtual void AttachLevelScreen(GameInstall&, const std::shared_ptr<LevelScreenView>&) {}
    // Every part has attached to the level screen (the level's tutorials, which find what the others put there).
    virtual void LevelScreenAttached(GameInstall&, const std::shared_ptr<LevelScreenView>&) {}
    // The loaded level screen is about to be released (it still stands).
    virtual void ReleaseLevelScreen(GameInstall&) {}
    // The game ends (PlayGame::Dispose, once its level has let go of the game manager): the part stops what it runs
    // and lets go of what holds other parts; its registrations go after every installer has released.
    virtual void Release(GameInstall&) {}
    // After the release, once the game has let go of its game manager and its level plugins' services: the part lets
    // go of the level's services that hold the game.
    virtual void EndLevelServices(GameInstall&) {}
};

using GameInstallerList = std::vector<std::unique_ptr<GameInstaller>>;

// The installers of one game, run phase by phase in the table's order.
class GameInstallers {
public:
    GameInstallers(GameContext facts, std::weak_ptr<PlayGame> game, GameInstallerList installers);
    GameInstallers(const GameInstallers&) = delete;
    GameInstallers& operator=(const GameInstallers&) = delete;

    // The registrations stay reachable to the later phases (GameInstall::Registrations), held weakly.
    void AddPlacements(Tillora::PlacementCollection& placements,
                       const std::shared_ptr<GamePlacementRegistrations>& registrations);
    void AddSceneManagers();
    void AddServiceParts(Tillora::ServiceCompositionParts& parts);
    // Awaited by the game's services step, which holds the game (and so these installers) while it runs.
    Task<> ReadServiceDataAsync(CancellationToken cancellationToken);
    void BeginLevelServices();
    void InstallLevelServices();
    // Awaited by the game's services step, which holds the game (and so these installers) while it runs.
    Task<> CompleteServicesAsync(CancellationToken cancellationToken);
    // Awaited by the game's features step, which holds the game (and so these installers) while it runs.
    Task<> ReadFeatureDataAsync(CancellationToken cancellationToken);
    void AddFeatures(FeatureCompositionSetup& setup);
    void InitFeatures();
    void InstallScreens(Engine::GameObject& uiRoot);
    void ListPopups(ListedPopups& popups);
    void InstallPopups(Engine::GameObject& uiRoot);
    void InstallOverPopups(Engine::GameObject& uiRoot);
    void InstallFarm(Engine::GameObject& uiRoot);
    void PresentOverFarm();
    void Present();
    void AddLevelServices(Tillora::WordGameServices& services);
    void AddLevelScreenServices(Tillora::WordGameServices& services);
    void AttachLevelScreen(const std::shared_ptr<LevelScreenView>& screen);
    void LevelScreenAttached(const std::shared_ptr<LevelScreenView>& screen);
    void ReleaseLevelScreen();
    // Every installer releases, then their registrations go (once).
    void Release();
    // After the release (once).
    void EndLevelServices();

private:
    GameInstall install_;
    GameInstallerList installers_;
    bool released_ = false;
    bool levelServicesEnded_ = false;
};

template <typename T> void GameInstall::Register(std::shared_ptr<T> part) {
    AM* root = AM::AliveInstance();
    if (!part || !root) {
        return;
    }
    try {
        root->RegisterPart<T>(std::move(part));
    } catch (const std::exception& error) {
        RefusedRegistration(typeid(T).name(), error);
        return;
    }
    root_ = root;
    registered_.push_back(std::type_index(typeid(T)));
}

} // namespace Corvella::App
