// The lobby's play button: "Level N" for the next main level with the ribbon of a hard or extreme level, its
// taps routed to the lobby's play path (or, with the next level not on the device, to the loading-error popup
// and the download retry), and the number change after a won level whose level-completed popup was skipped:
// the won level stays until a level gives way to the lobby again, which raises "BackToLobby".

#include "app/PlayGame.h"

#include "app/FarmRechoice.h"
#include "app/LevelPopups.h"

#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "wordgame/endlevel/LevelCompletedPopupSkippedMessage.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/lobby/LobbyPlayButtonAction.h"
#include "wordgame/lobby/PlayButtonUI.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/animation/engine/AnimatorComponent.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The number change of the button: its clip lasts as long as the action holds the queue.
constexpr float LevelSwitchSeconds = 0.25f;

} // namespace

void PlayGame::CreateLobbyPlayButton(StartScreen& screen) {
    Engine::GameObject* buttonGo = screen.FindPart("PlayButton");
    if (buttonGo == nullptr || !screen.playButton_) {
        return;
    }
    // The button's component takes its taps: the start screen's own listener goes before the button starts.
    screen.playButton_->OnClick().RemoveAllListeners();

    std::weak_ptr<PlayGame> weak = weak_from_this();
    Presentation::PlayButtonServices services;
    services.Messenger = context_.Messenger;
    services.LastLevelWon = [weak] {
        const auto self = weak.lock();
        return self && self->player_ ? self->player_->LastLevelWon() : 0;
    };
    services.Localize = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        std::string value;
        if (self && self->localization_ && self->localization_->TryGetString(key, value) && !value.empty()) {
            return value;
        }
        return fallback;
    };
    const std::weak_ptr<WordGameLevelController> levels = levelController_;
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
            self && self->rechoice_ ? self->rechoice_->Controller() : nullptr;
        return controller != nullptr && controller->RechoicesBlokerActive();
    };
    services.PlayGame = [weak](bool allowClose) {
        const auto self = weak.lock();
        if (!self || !self->switchController_) {
            return false;
        }
        self->switchController_->PlayGame(allowClose);
        return true;
    };
    const std::weak_ptr<PlayAppInfo> application = appInfo_;
    services.LogErrorEvent = [application](std::int32_t code, const std::string& message) {
        if (const auto app = application.lock()) {
            app->LogErrorEvent(code, message);
        }
    };
    services.ShowNextLevelLoadingErrorPopup = [weak] {
        if (const auto self = weak.lock(); self && self->popups_) {
            self->popups_->ShowMessage("Loading Error", "Levels are being downloaded.", "Ok");
        }
    };
    services.Logger = context_.LoggerFactory->CreateLogger("PlayButton");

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

    // The level end tells the button that it went straight back to the lobby; the button's destruction ends
    // this registration with its others.
    MessengerExtensions::Register<LevelCompletedPopupSkippedMessage, Presentation::PlayButtonUI>(
        *context_.Messenger, *button,
        [](Presentation::PlayButtonUI& ui, LevelCompletedPopupSkippedMessage&) { ui.OnLevelCompletedPopupSkipped(); });

    if (placements_) {
        Presentation::LobbyPlayButtonAction::RegisterPlacements(*placements_);
    }
    if (gameManager_) {
        lobbyPlayButtonModeChanged_ = gameManager_->GameModeChanged().Subscribe([weak](GameMode from, GameMode to) {
            const auto self = weak.lock();
            if (self && self->placements_ && from == GameMode::Word &&
                (to == GameMode::Vistara || to == GameMode::SeasonRoom)) {
                self->placements_->Invoke(Presentation::LobbyPlayButtonAction::BackToLobbyPlacement);
            }
        });
    }
}

} // namespace Corvella::App
