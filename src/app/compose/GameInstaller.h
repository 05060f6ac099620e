#pragma once

// How a part of the game joins it. An installer builds its part's objects from what the parts installed before it
// registered with the application root, registers what it offers by its interface (GameInstall::Register), and
// wires its screen: the root's steps run every installer of the table (GameInstallers.cpp) through the phases below,
// each phase in the table's order. A phase an installer has nothing for it leaves as it is. What a part needs of
// another it looks up when it needs it (GameParts.h), so that nothing holds a part through another's field; a part
// held across a wait is held weakly.
//
// Main thread only.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/LevelPopups.h"
#include "app/compose/LevelScreenExtensions.h"

#include "framework/app/IMessenger.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella {
class IAppInfo;
}
namespace Corvella::Http {
class IHttpClientFactory;
}
namespace Corvella::Engine {
class IFrameCapture;
}
namespace Corvella::Tillora {
struct ServiceCompositionParts;
}

namespace Corvella::App {

class AMPlacements;
class FeatureComposition;
class PlayGame;
struct FeatureCompositionSetup;

// The few facts the whole game shares, given by the root's steps.
struct GameFacts {
    // The language of the game's texts and levels.
    static constexpr const char* Language = "en";

    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Http::IHttpClientFactory> HttpClients;
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<IRandom> Random;
    // The layouts and the localization tables (the engine's resources folder).
    std::filesystem::path Resources;
    // The files the build ships: "Configuration.zip" and "banks/<language>".
    std::filesystem::path Shipped;
    // The player's data folder (the save file, the level bank's cache, the configuration cache).
    std::filesystem::path DataPath;
    // The application information of the root, and where a new game funnel id is kept.
    std::shared_ptr<IAppInfo> AppInfo;
    std::function<void(std::string)> SetGameFunnelId;
    std::string VersionStr;
    std::int32_t VersionCode = 0;
    // The content server of the level bank; empty: the shipped pack only.
    std::string ContentUrl;
    // The game's debug flag: the level screen shows the level's debug line, the lobby its debug console.
    bool Debug = false;
    // The application's per-frame pump, on which the farm switches count their time-outs; none: the game
    // pumps its own on the engine's frames.
    std::shared_ptr<IUpdateProvider> UpdateProvider;
    // The window's capture of its last frame (the seasonal room's shared picture), read when a capture is
    // taken since the window comes after the game; empty or null: a blank picture of the screen size.
    std::function<std::shared_ptr<Engine::IFrameCapture>()> FrameCapture;
};

// What an installer is given in every phase: the root (its registry), the facts, and from the presentation on the
// scene every screen is built under.
class GameInstall {
public:
    GameInstall(AM& root, GameFacts facts);
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    AM& Root() const noexcept { return *root_; }
    const GameFacts& Facts() const noexcept { return facts_; }
    // The game these install (held weakly: the root's steps own it); what holds the game holds it so.
    const std::weak_ptr<PlayGame>& Game() const noexcept { return game_; }
    void SetGame(std::weak_ptr<PlayGame> game) { game_ = std::move(game); }
    // A logger of that category over the facts' factory.
    std::shared_ptr<Logging::ILogger> Logger(const std::string& category) const;

    // The UI root ("UI", a canvas of 1080 by 1920 that outlives the scene loads): every screen and popup manager is
    // built under it, in the order of the table. Null before the presentation.
    Engine::GameObject* Scene() const noexcept { return scene_.Get(); }
    void SetScene(Engine::GameObject* scene) { scene_.Reset(scene); }
    // resources/layouts.
    std::filesystem::path Layouts() const { return facts_.Resources / "layouts"; }

    // What the installers list with the game's popup manager (ListPopups), which the popup manager is built with.
    LevelPopups::Services& ListedPopups() noexcept { return popups_; }
    // What every level screen gets of the installers (ExtendLevelScreens), for the level screens' loads.
    LevelScreenExtensions& LevelScreens() noexcept { return levelScreens_; }

    // Registers a part with the root under its key type, the interface others find it by (AM::RegisterPart); the
    // game removes it again when it ends, after every installer has let go of its objects.
    template <typename T> void Register(std::shared_ptr<T> part);
    // The part registered here under T goes at once (for a part whose end is timed among its installer's others).
    template <typename T> void Unregister();
    // Every part registered here goes, the last registered first (once; nothing once the root is gone).
    void UnregisterAll();

private:
    void Registered(std::type_index type) { registered_.push_back(type); }

    AM* root_;
    GameFacts facts_;
    std::weak_ptr<PlayGame> game_;
    Engine::ObjectPtr<Engine::GameObject> scene_;
    LevelPopups::Services popups_;
    LevelScreenExtensions levelScreens_;
    std::vector<std::type_index> registered_;
};

class GameInstaller {
public:
    virtual ~GameInstaller() = default;

    // The root's player step: what exists before the configuration (the player, the placements, the scene
    // managers) and what the root is handed of it.
    virtual void InstallPlayer(GameInstall&) {}
    // The configuration step: the configuration archive at `address` (its server's; empty: none) and what is read
    // with it.
    virtual Task<> ConfigureAsync(GameInstall&, const std::string& address, CancellationToken) {
        (void)address;
        return Task<>::CompletedTask();
    }
    // The service composition's parts this installer builds (app/infrastructure ServiceComposition), before it runs
    // over the services step's cancellation.
    virtual void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts&, const CancellationToken&) {}
    // After the service composition's steps: what is built over its services.
    virtual Task<> InstallServicesAsync(GameInstall&, CancellationToken) { return Task<>::CompletedTask(); }
    // The features step, which runs only when the services step made the level services: the settings and saved
    // states of the game's own features, read before they are composed.
    virtual Task<> ReadFeatureDataAsync(GameInstall&, CancellationToken) { return Task<>::CompletedTask(); }
    // What this part hands the feature composition (src/app/features): its objects behind the features' seams, and
    // the root services the composition reads while nothing else registers them.
    virtual void AddFeatures(GameInstall&, FeatureCompositionSetup&) {}
    // Once the features are composed (also when the composition failed partway): what the part takes of them.
    virtual void FeaturesComposed(GameInstall&, FeatureComposition&) {}
    // The boosters over the composed features, before the presentation.
    virtual void InstallFeatures(GameInstall&) {}
    // The presentation step, which runs once the features step has composed the features. First every installer
    // lists its popups with the game's popup manager: a field of the popup services, or its layouts and templates
    // chained onto MorePopups (the previous ones first, then its own).
    virtual void ListPopups(GameInstall&, LevelPopups::Services&) {}
    // Then what every level screen gets of this part (LevelScreenExtensions: its services, its views once the screen
    // stands, its release with the screen).
    virtual void ExtendLevelScreens(GameInstall&, LevelScreenExtensions&) {}
    // Then the screens under the scene, in the table's order, and once all are built what waits for the others.
    virtual void InstallScreens(GameInstall&) {}
    virtual void ScreensInstalled(GameInstall&) {}
    // The placement step, once the game is composed: the registrations handed to the root's wiring.
    virtual void HandPlacements(GameInstall&, AMPlacements&) {}
    // The root's loading-completed step has shown the game.
    virtual void AppLoaded(GameInstall&) {}
    // The game ends: first every installer stops what runs and lets go of what holds other parts (in the table's
    // order), then each lets go of its objects (the last one first); its registrations go after that.
    virtual void Release(GameInstall&) {}
    virtual void Dispose(GameInstall&) {}
};

using GameInstallerList = std::vector<std::unique_ptr<GameInstaller>>;

template <typename T> void GameInstall::Register(std::shared_ptr<T> part) {
    if (!part) {
        return;
    }
    root_->RegisterPart<T>(std::move(part));
    Registered(std::type_index(typeid(T)));
}

template <typename T> void GameInstall::Unregister() {
    const std::type_index type(typeid(T));
    const auto found = std::find(registered_.begin(), registered_.end(), type);
    if (found == registered_.end()) {
        return;
    }
    registered_.erase(found);
    if (AM::Instance() == root_) {
        root_->Unregister(type);
    }
}

} // namespace Corvella::App
