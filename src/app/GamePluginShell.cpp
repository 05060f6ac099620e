// The game as its level plugins and the save manager see it, and the game's part of the root's farm reload: the
// player registered with the save manager again and its record initialised again from the save (and the lobby's
// balance counters showing it), the pre-game boosters initialised again, the farm's loading screen shown while the
// farm loads again.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/FarmScene.h"
#include "app/GameManagerSide.h"
#include "app/GamePluginShell.h"
#include "app/GameStartupData.h"
#include "app/LobbyScreen.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILevelServices.h"
#include "app/modes/GameManager.h"
#include "backend/localization/LocalizationProvider.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "save/SaveManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/game/WordGame.h"

#include <fstream>
#include <sstream>
#include <typeindex>
#include <typeinfo>

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "tasks/lobby/UISkuCounter.h"
#include "ui/screens/LoadingScreen.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The game's localization as the process's shared provider (LocalizationProvider::Shared, which the labels and
// the store's items read) while the game lasts: held with the game's services, which the game lets go of when it is
// disposed, so the shared provider is dropped with it (only while it is still this one).
class SharedLocalizationRegistration final {
public:
    explicit SharedLocalizationRegistration(std::shared_ptr<Localization::ILocalizationProvider> provider)
        : provider_(std::move(provider)) {}
    SharedLocalizationRegistration(const SharedLocalizationRegistration&) = delete;
    SharedLocalizationRegistration& operator=(const SharedLocalizationRegistration&) = delete;
    ~SharedLocalizationRegistration() { Release(); }

    // Drops the shared provider while it is still this one.
    void Release() {
        if (provider_ && Localization::LocalizationProvider::Shared() == provider_) {
            Localization::LocalizationProvider::ResetShared();
        }
        provider_.reset();
    }

    // False (nothing changed) while another provider is shared.
    static std::shared_ptr<SharedLocalizationRegistration>
    TryRegister(const std::shared_ptr<Localization::ILocalizationProvider>& provider) {
        if (!provider || Localization::LocalizationProvider::Shared()) {
            return nullptr;
        }
        Localization::LocalizationProvider::SetShared(provider);
        return std::make_shared<SharedLocalizationRegistration>(provider);
    }

private:
    std::shared_ptr<Localization::ILocalizationProvider> provider_;
};

} // namespace

GamePluginShell::GamePluginShell(GameContext context, std::weak_ptr<GameStartupData> data,
                                 std::weak_ptr<GameManagerSide> modes, std::shared_ptr<ServiceRegistry> services)
    : context_(std::move(context)), logger_(context_.LoggerFactory->CreateLogger("Game")),
      wordGameLogger_(context_.LoggerFactory->CreateLogger("WordGame")), data_(std::move(data)),
      modes_(std::move(modes)), services_(std::move(services)) {}

void GamePluginShell::ShareTexts(std::shared_ptr<const Localization::ILocalizationProvider> texts) {
    if (const auto earlier = std::static_pointer_cast<SharedLocalizationRegistration>(
            services_->GetService(std::type_index(typeid(SharedLocalizationRegistration))))) {
        earlier->Release();
    }
    auto provider = std::const_pointer_cast<Localization::ILocalizationProvider>(std::move(texts));
    if (auto shared = SharedLocalizationRegistration::TryRegister(provider)) {
        services_->Add<SharedLocalizationRegistration>(std::move(shared));
    } else {
        logger_->LogWarning("Another localization is shared: the labels keep reading it");
    }
}

void GamePluginShell::ReleaseServices() {
    *services_ = ServiceRegistry{};
}

bool GamePluginShell::IsDisposed() const {
    const auto modes = modes_.lock();
    return !modes || modes->IsDisposed();
}

std::shared_ptr<Tillora::IPlayerInventory> GamePluginShell::PlayerInventory() {
    const auto data = data_.lock();
    return data ? data->PlayerInventory() : nullptr;
}

std::shared_ptr<Tillora::IWordGameFeature> GamePluginShell::WordGameFeature() {
    return FoundLevelFeature();
}

std::shared_ptr<Tillora::IPreGameBoosterController> GamePluginShell::PreGameBoosterController() {
    return FoundPreGameBoosters();
}

std::shared_ptr<Tillora::IVistaraSwitchController> GamePluginShell::SwitchController() {
    return FoundFarmSwitch();
}

std::shared_ptr<Tillora::IWordGame> GamePluginShell::WordGame() {
    const auto screens = FindLevelScreens();
    return screens ? screens->PluginScreen() : nullptr;
}

void GamePluginShell::ReinitObjects() {
    if (AM* root = AM::AliveInstance(); root && !IsDisposed()) {
        root->ReinitObjects();
        return;
    }
    logger_->LogWarning("An adopted save takes effect at the next start");
}

void GamePluginShell::ReloadVistara() {
    if (AM* root = AM::AliveInstance(); root && !IsDisposed()) {
        root->ReloadVistara();
        return;
    }
    // The game manager shows the player's current farm again and runs the lobby's sequence.
    const auto modes = modes_.lock();
    if (!modes) {
        return;
    }
    if (modes->Manager() && !modes->IsDisposed()) {
        modes->Manager()->GameModeTransition(Tillora::GameMode::Vistara, true);
    } else {
        modes->ShowVistara();
    }
}

void GamePluginShell::ReloadAudioSwitches() {
    if (const auto music = FindGameMusic()) {
        music->ReloadSwitches();
    }
}

void GamePluginShell::InvokePlacement(std::string_view placement) {
    logger_->LogWarning("Placement {Placement} raised", std::string(placement));
}

void GamePluginShell::ReportSavesFailing() {
    logger_->LogError("The player's progress is not being saved");
    if (IGamePopups* popups = FoundGamePopups()) {
        const Popups::PopupServices& texts = Popups::PopupEnvironment::Current();
        popups->ShowMessage(texts.Localized("message.popup.progress_not_saved.title", "Progress not saved"),
                            texts.Localized("message.popup.progress_not_saved.text",
                                            "Your progress cannot be saved on this device. You can play on, but "
                                            "what you do from now on may be lost when the game closes."),
                            "Ok");
    }
}

std::optional<std::string> GamePluginShell::LoadTextResource(std::string_view name) {
    std::ifstream file(context_.Resources / std::string(name), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void GamePluginShell::LoadInitScene() {
    logger_->LogWarning("A restart of the game was asked for");
}

void GamePluginShell::ConnectFarmReload(AM& root) {
    const std::weak_ptr<GameStartupData> game = data_;
    AM::FarmReloadHooks hooks;
    hooks.ReinitPlayer = [game] {
        const auto held = game.lock();
        if (!held || !held->ReinitPlayer()) {
            return;
        }
        // The lobby stays while the farm is rebuilt: its balance counters read the replaced inventory, which
        // told them of no award or spend.
        if (LobbyScreen* lobby = FoundLobbyScreen()) {
            for (Tillora::UISkuCounter* counter :
                 lobby->GetGameObject()->GetComponentsInChildren<Tillora::UISkuCounter>(true)) {
                counter->ShowBalance();
            }
        }
    };
    hooks.ReinitPreGameBoosters = [game] {
        if (const auto held = game.lock(); held && FoundPreGameBoosters()) {
            FoundPreGameBoosters()->Reinit();
        }
    };
    hooks.ShowLoadingScreen = [game] {
        const auto held = game.lock();
        FarmScene* farm = held ? FoundFarmScene() : nullptr;
        if (Screens::LoadingScreen* screen = farm ? farm->LoadingScreenView() : nullptr) {
            Forget(screen->ShowLoadingScreenAsync(false),
                   [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        }
    };
    root.SetFarmReloadHooks(std::move(hooks));
}

} // namespace Corvella::App
