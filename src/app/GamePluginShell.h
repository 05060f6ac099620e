#pragma once

// The game as its level plugins and the save manager see it: the plugins' context (their service provider, the
// player's inventory, the word game and its feature, the pre-game boosters, the farm switch) and the application
// shell (the data folder, the farm reload and the save adopted, the audio switches, the message that the progress
// is not saved), with the root's farm reload hooks (GamePluginShell.cpp).
//
// Main thread only. Owned by the game (and by the save manager, until the game ends); holds the game's start-up
// data and its side of the game manager weakly.

#include "app/GameContext.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/ServiceRegistry.h"
#include "puzzle/plugins/ITilloraPluginContext.h"
#include "save/IApplicationShell.h"

#include <memory>
#include <string_view>

namespace Corvella::App {

class AM;
class GameManagerSide;
class GameStartupData;

class GamePluginShell final : public Tillora::ITilloraPluginContext,
                              public Tillora::Save::IApplicationShell,
                              public std::enable_shared_from_this<GamePluginShell> {
public:
    // `services`: the level plugins' services, shared with the feature composition that adds to them.
    GamePluginShell(GameContext context, std::weak_ptr<GameStartupData> data, std::weak_ptr<GameManagerSide> modes,
                    std::shared_ptr<ServiceRegistry> services);

    // The level plugins' services, which the installers and the composed features add to.
    ServiceRegistry& PluginServices() { return *services_; }
    // The game's texts become the process's shared ones (the labels', the store items') while the game lasts, in
    // place of the game's earlier ones; logged when another provider is shared.
    void ShareTexts(std::shared_ptr<const Localization::ILocalizationProvider> texts);
    // Hands the root what its farm reload resets of this game; the hooks hold the game's parts weakly.
    void ConnectFarmReload(AM& root);
    // The game's end (after its game manager went): the level plugins' services go.
    void ReleaseServices();

    // ITilloraPluginContext
    States::IServiceProvider& ServiceProvider() override { return *services_; }
    std::shared_ptr<Tillora::IPlayerInventory> PlayerInventory() override;
    std::shared_ptr<Tillora::IWordGameFeature> WordGameFeature() override;
    std::shared_ptr<Tillora::IPreGameBoosterController> PreGameBoosterController() override;
    // The farm switch controller; none without a farm.
    std::shared_ptr<Tillora::IVistaraSwitchController> SwitchController() override;
    std::shared_ptr<Logging::ILogger> WordGameLogger() override { return wordGameLogger_; }
    // The level screen now loaded; none without one (a handle kept after the screen is released locks to none).
    std::shared_ptr<Tillora::IWordGame> WordGame() override;

    // IApplicationShell
    std::filesystem::path PrivateDataPath() const override { return context_.DataPath; }
    std::int32_t VersionCodeNoPatch() const override { return context_.VersionCode / 100; }
    // Through the root's farm reload while a root lives; without one an adopted save waits for the next start
    // and the farm is shown again.
    void ReinitObjects() override;
    void ReloadVistara() override;
    // The restored save's sound and music switches (compose/MusicInstaller's).
    void ReloadAudioSwitches() override;
    void InvokePlacement(std::string_view placement) override;
    // The message that the player's progress is not being saved; the game goes on.
    void ReportSavesFailing() override;
    bool IsSignInConflictSettled() const override { return true; }
    std::optional<std::string> LoadTextResource(std::string_view name) override;
    void LoadInitScene() override;

private:
    bool IsDisposed() const;

    GameContext context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Logging::ILogger> wordGameLogger_;
    std::weak_ptr<GameStartupData> data_;
    std::weak_ptr<GameManagerSide> modes_;
    std::shared_ptr<ServiceRegistry> services_;
};

} // namespace Corvella::App
