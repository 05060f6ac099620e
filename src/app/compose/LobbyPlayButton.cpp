#include "app/compose/LobbyPlayButton.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/FarmRechoice.h"
#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/LevelPopups.h"
#include "app/LobbyScreen.h"
#include "app/modes/GameManager.h"

#include "dailypuzzle/DailyWordCalendarFeature.h"
#include "dailypuzzle/DailyWordFeature.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "player/profile/Player.h"
#include "player/tools/AppTools.h"
#include "wordgame/endlevel/LevelCompletedPopupSkippedMessage.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/lobby/DailyWordButtonController.h"
#include "wordgame/lobby/LobbyPlayButtonAction.h"
#include "wordgame/lobby/PlayButtonUI.h"

namespace Corvella::App {

namespace {

using namespace Tillora;

// The number change of the button: its clip lasts as long as the action holds the queue.
constexpr float LevelSwitchSeconds = 0.25f;

Engine::ObjectPtr<Engine::GameObject> ChildOf(Engine::GameObject& parent, const char* path) {
    return Engine::ObjectPtr<Engine::GameObject>(parent.FindChild(path));
}

std::shared_ptr<WordGameLevelController> LevelController() {
    const auto level = FindPart<GameLevel>();
    return level ? level->Controller() : nullptr;
}

std::shared_ptr<PlacementCollection> Placements() {
    const auto registrations = FindPart<GamePlacementRegistrations>();
    return registrations ? registrations->Placements() : nullptr;
}

void BuildDailyWordButton(LobbyScreen& screen, const GameFacts& facts, const LobbyServices& lobby) {
    Engine::GameObject* root = screen.FindPart("DailyWordButton");
    if (root == nullptr) {
        return;
    }
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    auto* view = root->AddComponent<Presentation::DailyWordButtonView>();
    view->_dailyWordButton.Reset(root->GetComponent<Engine::UI::Button>());
    view->_timerView = ChildOf(*root, "Timer");
    if (view->_timerView) {
        view->_timerText.Reset(view->_timerView->GetComponent<Engine::UI::TextLabel>());
    }
    view->_playView = ChildOf(*root, "Play");
    view->_playViewCalendar = ChildOf(*root, "PlayCalendar");
    view->_lockObject = ChildOf(*root, "Lock");
    view->_offlineView = ChildOf(*root, "Offline");
    view->_dailyWordIcon = ChildOf(*root, "Icon");
    view->_dailyWordCalendarIcon = ChildOf(*root, "CalendarIcon");
    if (Engine::GameObject* tooltip = root->FindChild("Tooltip")) {
        view->_tooltipRect.Reset(tooltip->GetComponent<Engine::UI::RectTransform>());
        if (Engine::GameObject* text = tooltip->FindChild("Text")) {
            view->_tooltipText.Reset(text->GetComponent<Engine::UI::TextLabel>());
        }
        if (Engine::GameObject* close = tooltip->FindChild("Close")) {
            view->_tooltipCloseButton.Reset(close->GetComponent<Engine::UI::Button>());
        }
    }

    // No daily puzzle runs in the game yet: the composition's stand-ins keep the button hidden.
    const auto seams = FindPart<GameFeatureSeams>();
    Presentation::DailyWordButtonServices services;
    services.Feature = seams ? seams->DailyWord() : nullptr;
    services.Calendar = seams ? seams->DailyWordCalendar() : nullptr;
    services.Messenger = facts.Messenger;
    services.PlayerLevel = [] {
        const auto player = FindPart<Player>();
        return player ? player->LastLevelWon() : 0;
    };
    services.IsPlacementBusy = lobby.PlacementsBusy;
    services.InvokePlacement = [](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
        if (const auto placements = Placements()) {
            placements->Invoke(placement, std::make_shared<PlacementArgs>(std::move(funnel)));
        }
    };
    const std::shared_ptr<Logging::ILogger> logger = facts.LoggerFactory->CreateLogger("DailyWord");
    services.ShowNoConnectionPopup = [logger](std::shared_ptr<const Funnel>) {
        logger->LogWarning("The daily puzzle needs a connection");
    };
    services.Localize = lobby.Localize;
    services.TimerText = [](std::chrono::seconds left) {
        const auto settings = FindPart<GameSettings>();
        const auto texts = settings ? settings->Texts() : nullptr;
        return AppTools::GetLocalizedTimerString(left, texts.get());
    };
    Engine::GameObject* holder = screen.GetGameObject();
    auto* controller = holder->AddComponent<Presentation::DailyWordButtonController>();
    controller->_dailyWordRoot.Reset(root);
    controller->SetView(view);
    controller->SetServices(std::move(services));
    root->SetActive(wasActive);
}

} // namespace

void BuildLobbyPlayButton(LobbyScreen& screen, const GameFacts& facts, const LobbyServices& lobby,
                          EventSubscription& modeChanged) {
    Engine::GameObject* buttonGo = screen.FindPart("PlayButton");
    if (buttonGo == nullptr || !screen.playButton_) {
        return;
    }
    // The button's component takes its taps: the start screen's own click listener goes before the button starts.
    screen.playButton_->OnClick().RemoveAllListeners();

    Presentation::PlayButtonServices services;
    services.Messenger = facts.Messenger;
    services.LastLevelWon = [] {
        const auto player = FindPart<Player>();
        return player ? player->LastLevelWon() : 0;
    };
    services.Localize = lobby.Localize;
    const std::weak_ptr<WordGameLevelController> levels = LevelController();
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
    services.IsRechoiceBlockerActive = [] {
        const auto rechoice = FindPart<FarmRechoice>();
        const Rechoice::ChangeChoiceController* controller = rechoice ? rechoice->Controller() : nullptr;
        return controller != nullptr && controller->RechoicesBlokerActive();
    };
    // A game whose farm could not be composed has no farm switch: its level then starts straight away, as the lobby's
    // play did before.
    services.HasLobbySwitchController = [] {
        const auto farms = FindPart<GameFarmSwitch>();
        return (farms && farms->Controller()) || FindPart<Modes::GameManager>();
    };
    services.PlayGame = [](bool allowClose) {
        const auto farms = FindPart<GameFarmSwitch>();
        if (const auto switcher = farms ? farms->Controller() : nullptr) {
            switcher->PlayGame(allowClose);
            return true;
        }
        if (const auto manager = FindPart<Modes::GameManager>()) {
            manager->GameModeTransition(GameMode::Word);
            return true;
        }
        return false;
    };
    const std::weak_ptr<GameApplicationInfo> application = FindPart<GameApplicationInfo>();
    services.LogErrorEvent = [application](std::int32_t code, const std::string& message) {
        if (const auto app = application.lock()) {
            app->LogErrorEvent(code, message);
        }
    };
    services.ShowNextLevelLoadingErrorPopup = [] {
        if (const auto popups = FindPart<LevelPopups>()) {
            popups->ShowMessage("Loading Error", "Levels are being downloaded.", "Ok");
        }
    };
    services.Logger = facts.LoggerFactory->CreateLogger("PlayButton");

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
    animator->GetAnimator().AddState({Presentation::PlayButtonUI::LevelSwitchState, 30, LevelSwitchSeconds, false});
    animator->GetAnimator().SetDefaultState("Idle");
    button->_buttonAnimator.Reset(animator);
    button->SetServices(std::move(services));

    // The level end tells the button that it went straight back to the lobby; the button's destruction ends this
    // registration with its others.
    MessengerExtensions::Register<LevelCompletedPopupSkippedMessage, Presentation::PlayButtonUI>(
        *facts.Messenger, *button,
        [](Presentation::PlayButtonUI& ui, LevelCompletedPopupSkippedMessage&) { ui.OnLevelCompletedPopupSkipped(); });

    if (const auto registrations = FindPart<GamePlacementRegistrations>()) {
        registrations->Add("LobbyPlayButtonAction", [](PlacementCollection& placements) {
            Presentation::LobbyPlayButtonAction::RegisterPlacements(placements);
        });
    }
    BuildDailyWordButton(screen, facts, lobby);
    if (FindPart<Modes::GameManager>()) {
        // The game manager's farm reload runs "BackToLobby" after a level; a level giving way to a room runs it here.
        modeChanged = Modes::GameManager::GameModSwitched().Subscribe([](GameMode from, GameMode to) {
            const auto placements = Placements();
            if (placements && from == GameMode::Word && to == GameMode::SeasonRoom) {
                placements->Invoke(Presentation::LobbyPlayButtonAction::BackToLobbyPlacement);
            }
        });
    }
}

} // namespace Corvella::App
