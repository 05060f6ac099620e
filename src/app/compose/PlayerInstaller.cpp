// The player objects of the root's player step, and the game as the save manager's shell: an adopted save goes
// through the root's farm reload while a root lives; without one it waits for the next start and the farm is shown
// again.

#include "app/compose/PlayerInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSeasonalRooms.h"

#include "app/FarmDataHooks.h"
#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/GameFarmScene.h"
#include "app/LevelPopups.h"
#include "app/LocationEffectServices.h"
#include "app/PlayGame.h"
#include "app/PlayerSaveBridge.h"
#include "app/modes/GameManager.h"

#include "analytics/CVEventManager.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "platform/engine/SystemInfo.h"
#include "player/profile/Player.h"
#include "player/profile/app/PlayerProfileReports.h"
#include "player/state/Player2.h"
#include "save/IApplicationShell.h"
#include "save/SaveManager.h"
#include "ui/audio/AudioController.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/IDegradedMode.h"
#include "ui/popups/framework/PopupServices.h"

#include <fstream>
#include <sstream>

namespace Corvella::App {

namespace {

using Tillora::GameMode;

// The effects' degraded mode: the application root's, asked each time (none without a root).
class RootDegradedMode final : public Effects::IDegradedMode {
public:
    bool IsDegradedMode() const override {
        const AM* root = AM::AliveInstance();
        return root != nullptr && root->IsDegradedMode();
    }
};

// The game as the save manager's shell.
class GameShell final : public Tillora::Save::IApplicationShell {
public:
    GameShell(const GameFacts& facts, std::weak_ptr<PlayGame> game)
        : dataPath_(facts.DataPath), versionCode_(facts.VersionCode), resources_(facts.Resources),
          logger_(facts.LoggerFactory->CreateLogger("Game")), game_(std::move(game)) {}

    std::filesystem::path PrivateDataPath() const override { return dataPath_; }
    std::int32_t VersionCodeNoPatch() const override { return versionCode_ / 100; }
    void ReinitObjects() override {
        if (AM* root = AM::AliveInstance(); root && Alive()) {
            root->ReinitObjects();
            return;
        }
        logger_->LogWarning("An adopted save takes effect at the next start");
    }
    void ReloadVistara() override {
        if (AM* root = AM::AliveInstance(); root && Alive()) {
            root->ReloadVistara();
            return;
        }
        // The game manager shows the player's current farm again and runs the lobby's sequence.
        const auto manager = FindPart<Modes::GameManager>();
        if (manager && Alive()) {
            manager->GameModeTransition(GameMode::Vistara, true);
        } else if (const auto lobby = FindPart<GameLobby>()) {
            lobby->Show();
        }
    }
    // The restored save's sound and music switches.
    void ReloadAudioSwitches() override {
        if (Audio::AudioController* audio = AM::AudioController()) {
            audio->Load();
            audio->ResetVolume();
        }
    }
    void InvokePlacement(std::string_view placement) override {
        logger_->LogWarning("Placement {Placement} raised", std::string(placement));
    }
    // The message that the player's progress is not being saved; the game goes on.
    void ReportSavesFailing() override {
        logger_->LogError("The player's progress is not being saved");
        if (const auto popups = FindPart<LevelPopups>()) {
            const Popups::PopupServices& texts = Popups::PopupEnvironment::Current();
            popups->ShowMessage(texts.Localized("message.popup.progress_not_saved.title", "Progress not saved"),
                                texts.Localized("message.popup.progress_not_saved.text",
                                                "Your progress cannot be saved on this device. You can play on, but "
                                                "what you do from now on may be lost when the game closes."),
                                "Ok");
        }
    }
    bool IsSignInConflictSettled() const override { return true; }
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        std::ifstream file(resources_ / std::string(name), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void LoadInitScene() override { logger_->LogWarning("A restart of the game was asked for"); }

private:
    bool Alive() const {
        const auto game = game_.lock();
        return game && !game->IsDisposed();
    }

    std::filesystem::path dataPath_;
    std::int32_t versionCode_;
    std::filesystem::path resources_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::weak_ptr<PlayGame> game_;
};

class PlayerInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        const GameFacts& facts = install.Facts();
        const auto appInfo = FindPart<GameApplicationInfo>();
        const auto events = FindPart<Analytics::CVEventManager>();
        bridge_ = std::make_shared<PlayerSaveBridge>();
        auto shell = std::make_shared<GameShell>(facts, install.Game());
        saves_ = std::make_shared<Tillora::Save::SaveManager>(shell, bridge_, nullptr, appInfo, facts.Clock);
        bridge_->SetSaveManager(saves_);
        saves_->Init();
        saves_->Register(bridge_);

        const std::string deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
        auto record = std::make_shared<Tillora::Player2>(
            appInfo, Tillora::Player2Dependencies{facts.Clock, facts.Random, [deviceId] { return deviceId; },
                                                  install.Logger("Player")});
        Tillora::PlayerProfileDependencies profile;
        profile.SaveStore = bridge_;
        profile.Clock = facts.Clock;
        profile.Logger = install.Logger("Profile");
        profile.DeviceUniqueIdentifier = [deviceId] { return deviceId; };
        profile.AppVersion = facts.VersionStr;
        auto farmData = FarmDataHooks::LoadBuiltIn(facts.Resources, install.Logger("FarmData"));
        FarmDataHooks::FillProfile(profile, farmData);
        profile.GameManager = []() -> Tillora::ILivesGameManager* { return FindPart<Modes::GameManager>().get(); };
        // A farm completed and a tutorial ended are reported from the profile's hooks.
        profile.FarmCompleted = Tillora::PlayerProfileReports::FarmCompleted(
            events,
            [] {
                const auto manager = FindPart<Modes::GameManager>();
                return manager && manager->CurrentGameMode() == GameMode::SeasonRoom;
            },
            {});
        profile.TutorialEnded = Tillora::PlayerProfileReports::TutorialEnded(events);
        profile.ActiveSeasonalRoomFarm = []() -> std::optional<std::string> {
            const auto rooms = FindPart<GameSeasonalRooms>();
            return rooms ? rooms->ActiveRoomFarm() : std::nullopt;
        };
        auto player = std::make_shared<Tillora::Player>(std::move(profile));
        // A save the profile cannot read is refused by the profile itself (set aside, the backups tried); any
        // other failure of the start-up step is logged and the game goes on with what was built.
        try {
            player->Initialize(record);
        } catch (const std::exception& error) {
            install.Logger("Game")->LogError("The player could not be initialized: {Error}", error.what());
        }
        bridge_->SetPlayer(player);
        // What the effects reach of the game: analytics, the task objects' notices, the one audio controller (their
        // sounds), the root's degraded mode, and the player and the farm for the location effects.
        auto effectServices = std::make_shared<Effects::EffectServices>();
        effectServices->analytics = events;
        effectServices->audioController.Reset(AM::AudioController());
        effectServices->degradedMode = std::make_shared<RootDegradedMode>();
        effectServices->taskContainerEvents = Tillora::DefaultTaskContainer::Notices();
        effectServices->farm =
            std::make_shared<LocationEffectServices>(player, []() -> const Tillora::ContentController* {
                const auto farm = FindPart<FarmScene>();
                return farm ? &farm->Content() : nullptr;
            });
        Effects::EffectEnvironment::Install(std::move(effectServices));
        if (!saves_->LastLoadError().empty() && saves_->LastLoadError() != Tillora::Save::SaveManager::NoSaveFileError) {
            install.Logger("Game")->LogWarning("The save could not be read ({Error}); the player starts afresh",
                                               saves_->LastLoadError());
        }

        install.Register<Tillora::Save::IApplicationShell>(shell);
        install.Register<Tillora::Save::SaveManager>(saves_);
        install.Register<PlayerSaveBridge>(bridge_);
        install.Register<Tillora::Player2>(record);
        install.Register<Tillora::Player>(player);
        install.Register<Tillora::FarmDataCollection_SO>(farmData);
        install.Register<Screens::IFarmDataSet>(std::make_shared<ScreensFarmDataSet>(farmData));
        install.Root().SetSaveManager(saves_);
        install.Root().SetFarmsData(farmData);
        install.Root().SetFarmPlayer(std::make_shared<GameFarmPlayer>(install.Game()));
    }

    void Dispose(GameInstall&) override {
        Effects::EffectEnvironment::Install(nullptr);
        // The save manager holds the game's shell; the player keeps the save bridge as its store, and the bridge
        // the player.
        saves_.reset();
        if (bridge_) {
            bridge_->SetPlayer(nullptr);
        }
        bridge_.reset();
    }

private:
    std::shared_ptr<PlayerSaveBridge> bridge_;
    std::shared_ptr<Tillora::Save::SaveManager> saves_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePlayerInstaller() {
    return std::make_unique<PlayerInstaller>();
}

} // namespace Corvella::App
