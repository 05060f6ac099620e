// The game's presentation objects: the root's four, made once the features are composed (the indicators read
// the seasonal rooms the features step made), then the screens over the boosters, the bonus words and the
// seasonal rooms, and the scene components among them registered with the root.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/GamePresentation.h"
#include "app/GameStory.h"
#include "app/PlayGame.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/ISeasonalRooms.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/level/WordGameLevelController.h"

#include "account/IngameNotificationManager.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "framework/logging/ILogger.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/screens/IndicatorsController.h"

#include <exception>
#include <functional>

#include "app/compose/ILevelServices.h"
#include "app/compose/ISharedPopups.h"

namespace Corvella::App {

namespace {

// Makes one object in its own guard; true once it is made.
bool Guarded(Logging::ILogger& logger, const char* name, const std::function<bool()>& create) {
    try {
        if (!create()) {
            return false;
        }
        logger.LogDebug("Presentation: {Object}", std::string(name));
        return true;
    } catch (const std::exception& error) {
        logger.LogError("The presentation's {Object} could not be created: {Error}", std::string(name),
                        std::string(error.what()));
    }
    return false;
}

template <typename T> bool IsRegistered(AM& root) {
    return root.GetServiceObject(typeid(T)).Pointer() != nullptr;
}

} // namespace

bool GameScreensPlayer::FirstRun() const {
    const auto game = game_.lock();
    return !game || !game->Data()->Profile() || game->Data()->Profile()->FirstRun();
}

std::string GameScreensPlayer::LanguageCode() const {
    const auto game = game_.lock();
    return game && game->Data()->Record() ? game->Data()->Record()->Language() : std::string();
}

std::int32_t GameScreensPlayer::LastLevelWon() const {
    const auto game = game_.lock();
    return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
}

bool GameScreensPlayer::DidCompleteOrHasTasksForFarm(const std::string& farm) const {
    const auto game = game_.lock();
    return game && game->Data()->Profile() && game->Data()->Profile()->DidCompleteOrHasTasksForFarm(farm);
}

void GamePresentation::CreateRootObjects(AM& root, const std::shared_ptr<PlayGame>& game, Logging::ILogger& logger) {
    Guarded(logger, IngameNotifications, [&root] {
        if (root.IngameNotifications()) {
            return false;
        }
        root.SetIngameNotifications(std::make_shared<Tillora::Presentation::IngameNotificationManager>());
        return true;
    });
    if (!game) {
        logger.LogWarning("The presentation has no game: no {Object} and no {Other}", std::string(Indicators),
                          std::string(WordGameLevelController));
    } else {
        Guarded(logger, Indicators, [&root, &game] {
            if (IsRegistered<Screens::IndicatorsController>(root)) {
                return false;
            }
            const auto rooms = FindSeasonalRooms();
            root.Register<Screens::IndicatorsController>(std::make_shared<Screens::IndicatorsController>(
                std::make_shared<GameScreensPlayer>(game), rooms ? rooms->Feature() : nullptr,
                game->Data()->ScreensFarmData()));
            return true;
        });
        // Made with the level services, whose puzzle loader holds it; the root reads it from here on.
        Guarded(logger, WordGameLevelController, [&root, &game] {
            if (!FoundLevelController() || IsRegistered<Tillora::WordGameLevelController>(root)) {
                return false;
            }
            root.Register<Tillora::WordGameLevelController>(FoundLevelController());
            return true;
        });
    }
    Guarded(logger, DeepLinkResolver, [&root] {
        if (IsRegistered<Tillora::ChallengeCenterDeeplinkResolver>(root)) {
            return false;
        }
        root.Register<Tillora::ChallengeCenterDeeplinkResolver>(
            std::make_shared<Tillora::ChallengeCenterDeeplinkResolver>());
        return true;
    });
}

bool GamePresentation::CreateScreens(const std::shared_ptr<PlayGame>& game, Logging::ILogger& logger) {
    if (!game || !game->ManagerSide()->Manager()) {
        logger.LogError("The game's screens are not built: {Reason}",
                        std::string(game ? "the services step made no level services" : "the start-up made no game"));
        return false;
    }
    return Guarded(logger, Screens, [&game] { return game->CreatePresentation(); });
}

bool PlayGame::CreatePresentation() {
    if (disposed_ || !modes_->Manager() || uiRoot_) {
        // Without the level services there is nothing to present; and the presentation is built once.
        return false;
    }
    CreateScreens();
    // The board's tile styles are the ones the level's plugins report.
    if (const auto tiles = FoundTiles()) {
        shell_->PluginServices().Add<Tillora::ITileFeature>(tiles);
    }
    if (installers_) {
        installers_->InstallFarm(*uiRoot_);
        installers_->PresentOverFarm();
    }
    if (installers_) {
        installers_->Present();
    }

    // The scene components the root reaches, registered as they would register themselves when their scene
    // loads: the farm HUD and the farm UI controller, each initialised on the argument (both were initialised
    // as they were built: a second Init changes nothing). The lives logic, the popup manager, the game
    // manager, the story layer's controllers, the farm switch controller, the re-choice controller, the
    // tutorial controllers, the music switcher, the moves and the out-of-moves controllers register where they
    // are made.
    const auto lobby = FindLobby();
    if (Tillora::UIVistaraHUD* hud = lobby ? lobby->Hud() : nullptr) {
        AM::Register(hud);
    }
    if (Tillora::VistaraUIController* farmUi = lobby ? lobby->FarmUi() : nullptr) {
        AM::Register(farmUi);
    }
    return true;
}

} // namespace Corvella::App
