// The lobby's play button: "Level N" for the next main level with the ribbon of a hard or extreme level, its
// taps routed to the lobby's play path (or, with the next level not on the device, to the loading-error popup
// and the download retry), and the number change after a won level whose level-completed popup was skipped:
// the won level stays until a level gives way to the lobby again, which raises "BackToLobby". Beside it, the
// daily puzzle's button, which stays hidden while no puzzle runs.

#include "app/compose/LobbyParts.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "ui/popups/framework/PopupManager.h"

#include "app/FarmRechoice.h"
#include "app/LevelPopups.h"
#include "app/compose/IGamePopups.h"

#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "tasks/lobby/LobbyServices.h"
#include "wordgame/endlevel/LevelCompletedPopupSkippedMessage.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/lobby/DailyWordButtonController.h"
#include "wordgame/lobby/LobbyPlayButtonAction.h"
#include "wordgame/lobby/PlayButtonUI.h"

#include "player/tools/AppTools.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/animation/engine/AnimatorComponent.h"

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The number change of the button: its clip lasts as long as the action holds the queue.
constexpr float LobbyLevelSwitchSeconds = 0.25f;

Engine::ObjectPtr<Engine::GameObject> LobbyChildOf(Engine::GameObject& parent, const char* path) {
    return Engine::ObjectPtr<Engine::GameObject>(parent.FindChild(path));
}

} // namespace

void GameLobby::BuildDailyWordButton(LobbyScreen& screen) {
    Engine::GameObject* root = screen.FindPart("DailyWordButton");
    if (root == nullptr) {
        return;
    }
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    auto* view = root->AddComponent<Presentation::DailyWordButtonView>();
    view->_dailyWordButton.Reset(root->GetComponent<Engine::UI::Button>());
    view->_timerView = LobbyChildOf(*root, "Timer");
    if (view->_timerView) {
        view->_timerText.Reset(view->_timerView->GetComponent<Engine::UI::TextLabel>());
    }
    view->_playView = LobbyChildOf(*root, "Play");
    view->_playViewCalendar = LobbyChildOf(*root, "PlayCalendar");
    view->_lockObject = LobbyChildOf(*root, "Lock");
    view->_offlineView = LobbyChildOf(*root, "Offline");
    view->_dailyWordIcon = LobbyChildOf(*root, "Icon");
    view->_dailyWordCalendarIcon = LobbyChildOf(*root, "CalendarIcon");
    if (Engine::GameObject* tooltip = root->FindChild("Tooltip")) {
        view->_tooltipRect.Reset(tooltip->GetComponent<Engine::UI::RectTransform>());
        if (Engine::GameObject* text = tooltip->FindChild("Text")) {
            view->_tooltipText.Reset(text->GetComponent<Engine::UI::TextLabel>());
        }
        if (Engine::GameObject* close = tooltip->FindChild("Close")) {
            view->_tooltipCloseButton.Reset(close->GetComponent<Engine::UI::Button>());
        }
    }

    // The composition's daily puzzle (its installer's), or the stand-in that keeps the button hidden.
    const std::weak_ptr<PlayGame> weak = game_;
    const auto game = game_.lock();
    const LobbyServices lobby = Services();
    Presentation::DailyWordButtonServices services;
    services.Feature = game ? FoundDailyWord() : nullptr;
    services.Calendar = game ? FoundDailyWordCalendar() : nullptr;
    services.Messenger = facts_.Messenger;
    services.PlayerLevel = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->LastLevelWon() : 0;
    };
    services.IsPlacementBusy = lobby.PlacementsBusy;
    services.InvokePlacement = [weak](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
        if (const auto self = weak.lock(); self && self->Data()->Placements()) {
            self->Data()->Placements()->Invoke(placement, std::make_shared<PlacementArgs>(std::move(funnel)));
        }
    };
    const std::shared_ptr<Logging::ILogger> logger = facts_.LoggerFactory->CreateLogger("DailyWord");
    services.ShowNoConnectionPopup = [logger](std::shared_ptr<const Funnel>) {
        Popups::PopupManager* popups = GamePopupManager();
        if (popups == nullptr || !popups->ShowNoInternetPopup(nullptr)) {
            logger->LogWarning("The daily puzzle needs a connection");
        }
    };
    services.Localize = lobby.Localize;
    services.TimerText = [weak](std::chrono::seconds left) {
        const auto self = weak.lock();
        return AppTools::GetLocalizedTimerString(left, self ? self->Data()->Texts().get() : nullptr);
    };
    Engine::GameObject* holder = screen.GetGameObject();
    auto* controller = holder->AddComponent<Presentation::DailyWordButtonController>();
    controller->_dailyWordRoot.Reset(root);
    controller->SetView(view);
    controller->SetServices(std::move(services));
    root->SetActive(wasActive);
}

void GameLobby::BuildPlayButton(LobbyScreen& screen, GamePlacementRegistrations* registrations) {
    Engine::GameObject* buttonGo = screen.FindPart("PlayButton");
    if (buttonGo == nullptr || !screen.playButton_) {
        return;
    }
    // The button's component takes its taps: the start screen's own listener goes before the button starts.
    screen.playButton_->OnClick().RemoveAllListeners();

    const std::weak_ptr<PlayGame> weak = game_;
    const auto game = game_.lock();
    const LobbyServices lobby = Services();
    Presentation::PlayButtonServices services;
    services.Messenger = facts_.Messenger;
    services.LastLevelWon = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->LastLevelWon() : 0;
    };
    services.Localize = lobby.Localize;
    const std::weak_ptr<WordGameLevelController> levels = game ? FoundLevelController() : nullptr;
    services.GetLevelDifficultyAsync = [levels](std::int32_t level, CancellationToken token) {
        if (const auto controller = levels.lock()) {
            return controller->GetLevelDifficultyAsync(level, token);
        }
        return Task<WordGameLevelDifficultyStates>::FromResult(WordGameLevelDifficultyStates::Normal);
    };
    services.IsNextLevelLoaded = [levels] {
        const auto controller = levels.lock();
        return controller && controller->IsNextLevelLoaded();
    };
    services.RetryNextLevelDownloading = [levels] {
        if (const auto controller = levels.lock()) {
            controller->RetryNextLevelDownloading();
        }
    };
    services.IsRechoiceBlockerActive = [weak] {
        const auto self = weak.lock();
        const Rechoice::ChangeChoiceController* controller =
            self && FoundFarmRechoice() ? FoundFarmRechoice()->Controller() : nullptr;
        return controller != nullptr && controller->RechoicesBlokerActive();
    };
    // A game whose farm could not be composed has no farm switch: its level then starts straight away, as the
    // lobby's play did before.
    services.HasLobbySwitchController = [weak] {
        const auto self = weak.lock();
        return self && (FoundFarmSwitch() || self->ManagerSide()->Manager());
    };
    services.PlayGame = [weak](bool allowClose) {
        const auto self = weak.lock();
        if (self && FoundFarmSwitch()) {
            FoundFarmSwitch()->PlayGame(allowClose);
            return true;
        }
        if (self && self->ManagerSide()->Manager()) {
            self->ManagerSide()->Manager()->GameModeTransition(GameMode::Word);
            return true;
        }
        return false;
    };
    const std::weak_ptr<GameApplicationInfo> application = game ? game->Data()->ApplicationInfo() : nullptr;
    services.LogErrorEvent = [application](std::int32_t code, const std::string& message) {
        if (const auto app = application.lock()) {
            app->LogErrorEvent(code, message);
        }
    };
    services.ShowNextLevelLoadingErrorPopup = [weak] {
        if (const auto self = weak.lock(); self && FoundGamePopups()) {
            FoundGamePopups()->ShowMessage("Loading Error", "Levels are being downloaded.", "Ok");
        }
    };
    services.Logger = facts_.LoggerFactory->CreateLogger("PlayButton");

    auto* button = buttonGo->AddComponent<Presentation::PlayButtonUI>();
    if (Engine::GameObject* label = buttonGo->FindChild("Label")) {
        button->_levelCounterText.Reset(label->GetComponent<Engine::UI::TextLabel>());
    }
    if (Engine::GameObject* ribbon = buttonGo->FindChild("Ribbon")) {
        button->_badgeImage.Reset(ribbon->GetComponent<Engine::UI::Image>());
        if (Engine::GameObject* text = ribbon->FindChild("Label")) {
            button->_levelTypeText.Reset(text->GetComponent<Engine::UI::TextLabel>());
        }
    }
    // The ribbon is the layout's plain colour for both kinds: the game ships no ribbon pictures.
    auto* animator = buttonGo->AddComponent<Engine::AnimatorComponent>();
    animator->GetAnimator().AddState({"Idle", 30, 1, true});
    animator->GetAnimator().AddState(
        {Presentation::PlayButtonUI::LevelSwitchState, 30, LobbyLevelSwitchSeconds, false});
    animator->GetAnimator().SetDefaultState("Idle");
    button->_buttonAnimator.Reset(animator);
    button->SetServices(std::move(services));

    // The level end tells the button that it went straight back to the lobby; the button's destruction ends
    // this registration with its others.
    MessengerExtensions::Register<LevelCompletedPopupSkippedMessage, Presentation::PlayButtonUI>(
        *facts_.Messenger, *button,
        [](Presentation::PlayButtonUI& ui, LevelCompletedPopupSkippedMessage&) { ui.OnLevelCompletedPopupSkipped(); });

    if (registrations) {
        registrations->Add("LobbyPlayButtonAction", [](Tillora::PlacementCollection& placements) {
            Presentation::LobbyPlayButtonAction::RegisterPlacements(placements);
        });
    }
    BuildDailyWordButton(screen);
    if (game && game->ManagerSide()->Manager()) {
        // The game manager's farm reload runs "BackToLobby" after a level; a level giving way to a room runs it here.
        playButtonModeChanged_ = Modes::GameManager::GameModSwitched().Subscribe([weak](GameMode from, GameMode to) {
            const auto self = weak.lock();
            if (self && self->Data()->Placements() && from == GameMode::Word && to == GameMode::SeasonRoom) {
                self->Data()->Placements()->Invoke(Presentation::LobbyPlayButtonAction::BackToLobbyPlacement);
            }
        });
    }
}

} // namespace Corvella::App
