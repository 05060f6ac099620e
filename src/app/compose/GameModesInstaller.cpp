// The game manager and what the game does through it: the level's backgrounds (the shipped picture it holds for the
// coming level is the level screen's colour), the back key (left to a popup that is showing: in a level, the level
// screen's way out; on the start screen, the exit popup), and the first entry into the farm once the game has loaded.

#include "app/compose/GameModesInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameParts.h"

#include "app/GameBackgroundPicture.h"
#include "app/GameBackgrounds.h"
#include "app/GameModes.h"
#include "app/GamePlacements.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/features/NoRemoteImages.h"
#include "app/modes/LobbyButtonModes.h"
#include "app/modes/WordGameBackgrounds.h"

#include "analytics/CVEventManager.h"
#include "farm/data/IFarmDataSet.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/UISystem.h"
#include "player/profile/Player.h"
#include "puzzle/game/WordGameFeature.h"
#include "ui/widgets/BaseLobbyButtonController.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::App {

namespace {

using Tillora::GameMode;

class GameModesInstaller final : public GameInstaller {
public:
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        const GameFacts& facts = install.Facts();
        auto services = GameModeServicesOf(install.Game(), facts.Messenger, install.Logger("GameManager"));
        const auto modes = std::dynamic_pointer_cast<GameModes>(services.app);
        manager_ = std::make_shared<Modes::GameManager>(std::move(services));
        backgrounds_ = CreateBackgrounds(install);
        manager_->SetBackgrounds(backgrounds_);
        // The game manager's AppLoaded refreshes the event manager's user properties from the player.
        if (const auto events = FindPart<Analytics::CVEventManager>()) {
            events->SetPlayerDataSource([game = install.Game()] { return AnalyticsPlayerDataOf(game); });
        }
        // The lobby buttons read the mode through the manager's answer, which lives as long as the manager's
        // services.
        if (modes) {
            auto buttons = std::make_shared<const Modes::LobbyButtonModes>(manager_);
            Widgets::BaseLobbyButtonController::InstallGameModes(buttons);
            modes->KeepLobbyButtonModes(std::move(buttons));
        }
        install.Register<Modes::GameManager>(manager_);
        // The root hands it out as AM::GameManager and initialises it as it registers (also without a root).
        AM::Register(std::static_pointer_cast<IAMGameManager>(manager_));
        return Task<>::CompletedTask();
    }

    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        // The level's background stands in with the colour of the shipped picture held for the coming level.
        const std::weak_ptr<Modes::WordGameBackgrounds> backgrounds = backgrounds_;
        screens.AddScreenServices([backgrounds](LevelScreenView::Services& services) {
            services.BackgroundColor = [backgrounds]() -> std::optional<Engine::Color> {
                const auto held = backgrounds.lock();
                const GameBackgroundPicture* picture =
                    held ? ShippedBackgroundReference::PictureOf(held->WordGameBackgroundReference().get()) : nullptr;
                return picture ? std::optional<Engine::Color>(picture->color) : std::nullopt;
            };
        });
    }

    void InstallScreens(GameInstall& install) override {
        if (auto* ui = Engine::UI::UISystem::Current()) {
            backSubscription_ = ui->Events().BackPressed().Subscribe([game = install.Game()] { OnBack(game); });
        }
    }

    void AppLoaded(GameInstall&) override {
        if (manager_) {
            // The manager sets the lobby's bottom bar by the HUD's rule.
            manager_->AppLoaded();
        } else {
            if (const auto registrations = FindPart<GamePlacementRegistrations>();
                registrations && registrations->Placements()) {
                registrations->Placements()->Invoke("AppLoaded");
            }
            if (const auto lobby = FindPart<GameLobby>()) {
                lobby->ApplyBottomBarRule();
            }
        }
        // The first entry into the farm, once: a farm reload (a restored or adopted save) ends with these steps
        // too, and entering again would switch to the farm a second time, raise "BackToLobby" for the mode before
        // the reload and prepare a first run again (which deletes the save file).
        if (manager_ && !manager_->IsStarted()) {
            manager_->StartGameManager();
        } else if (manager_ && manager_->CurrentGameMode() == GameMode::Vistara) {
            // After a farm reload the lobby shows the farm loaded again and the replaced player's level.
            if (const auto lobby = FindPart<GameLobby>()) {
                lobby->Show();
            }
        }
    }

    void Release(GameInstall&) override {
        // A level still up holds the game manager, which holds it: the manager lets go of it first.
        if (manager_) {
            manager_->ReleaseWordGame();
        }
    }

    void Dispose(GameInstall&) override {
        backSubscription_ = {};
        manager_.reset();
        backgrounds_.reset();
    }

private:
    static void OnBack(const std::weak_ptr<PlayGame>& weak) {
        const auto game = weak.lock();
        const auto manager = game && !game->IsDisposed() ? FindPart<Modes::GameManager>() : nullptr;
        if (!manager) {
            return;
        }
        if (const auto popups = FindPart<LevelPopups>(); popups && popups->HasActivePopups()) {
            // The popup on top takes the key.
            return;
        }
        const auto lobby = FindPart<GameLobby>();
        if (lobby && lobby->IsFarmMapOpen()) {
            lobby->CloseFarmMap();
            return;
        }
        const auto screens = FindPart<GameLevelScreens>();
        if (manager->CurrentGameMode() == GameMode::Word && screens && screens->Current()) {
            // The game has no in-level settings popup: from the second level on the key leaves the level as the
            // level's back button does; on the first level it does nothing.
            const Tillora::WordGame* level = screens->Current()->Game();
            if (level && !level->IsFirstLevel()) {
                screens->Current()->Back();
            }
            return;
        }
        // Elsewhere the game manager's table: in the lobby the exit popup.
        manager->OnBackKey();
    }

    // The level backgrounds over the shipped pictures. Every source reads the game's parts when it is asked: the
    // game manager holds these.
    static std::shared_ptr<Modes::WordGameBackgrounds> CreateBackgrounds(GameInstall& install) {
        const auto feature = [] {
            const auto level = FindPart<GameLevel>();
            return level ? level->Feature() : nullptr;
        };
        GameBackgroundSources sources;
        sources.CurrentBackground = [feature]() -> std::shared_ptr<const Tillora::WordGameBackgrounds> {
            const auto held = feature();
            std::shared_ptr<const Tillora::WordGameBackgrounds> current;
            if (!held || !held->TryGetCurrentBackground(current)) {
                return nullptr;
            }
            return current;
        };
        sources.ShownBackground = [feature]() -> std::shared_ptr<const Tillora::WordGameBackgrounds> {
            const auto held = feature();
            return held ? held->PreviousBackground() : nullptr;
        };
        sources.SetShownBackground = [feature](std::shared_ptr<const Tillora::WordGameBackgrounds> background) {
            if (const auto held = feature()) {
                held->SetNewBackground(std::move(background));
            }
        };
        sources.DefaultBackgroundKey = []() -> std::string {
            const auto farms = FindPart<Tillora::FarmDataCollection_SO>();
            const auto player = FindPart<Tillora::Player>();
            if (!farms || !player) {
                return {};
            }
            const std::string& farm = player->CurrentFarm();
            for (const auto& data : farms->CombinedData()) {
                if (data && data->FarmStringType() == farm) {
                    return data->DefaultBackgroundSprite().RuntimeKey();
                }
            }
            return {};
        };
        sources.QueueAction = [](Tillora::UiActionPtr action) {
            const auto registrations = FindPart<GamePlacementRegistrations>();
            if (!registrations || !registrations->Placements()) {
                return false;
            }
            registrations->Placements()->Invoke(std::move(action), 0);
            return true;
        };
        // The game has no saga.
        sources.SagaBackgroundUrl = [] { return std::optional<std::string>(); };
        return MakeGameBackgrounds(install.Facts().Resources, std::move(sources), std::make_shared<NoRemoteImages>(),
                                   install.Logger("UIController"));
    }

    std::shared_ptr<Modes::GameManager> manager_;
    std::shared_ptr<Modes::WordGameBackgrounds> backgrounds_;
    EventSubscription backSubscription_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeGameModesInstaller() {
    return std::make_unique<GameModesInstaller>();
}

} // namespace Corvella::App
