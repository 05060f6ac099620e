/*
 * Turns the yes button, the close button and the back key into one of two outcomes: play again or
 * leave the level. PlayOn decides between restarting and the out-of-lives popup, while
 * CloseAndFail and OnHideButton share SendEndLevelEvent and LeaveLevel. The back key is polled in
 * Update and watched between OnEnable and OnDisable. The handlers begin with an IsShowing check,
 * so input that arrives while the popup is not showing changes nothing.
 */
#include "wordgame/popups/LevelFailedPopup.h"

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/popups/QuitPopupServices.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/framework/ScreenManager.h"
#include "ui/widgets/UISafeTool.h"

#include <utility>

namespace Corvella::Tillora {

using Popups::PopupEnvironment;
using Widgets::UISafeTool;

// The back key watch is not copied: a clone begins with a fresh one and starts it in its own
// OnEnable.
LevelFailedPopup::LevelFailedPopup(const LevelFailedPopup& other)
    : DummyPopup(other), _yesButton(other._yesButton), services_(other.services_) {}

void LevelFailedPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _yesButton.Reset(map.Remap(_yesButton.Get()));
}

void LevelFailedPopup::Awake() {
    // The back key leaves the level, so the base's plain cancelled hide is off.
    isDissmissable = false;
    DummyPopup::Awake();
    Engine::ObjectPtr<LevelFailedPopup> self(this);
    UISafeTool::AddListenerToButton(_yesButton.Get(), [self] {
        if (LevelFailedPopup* popup = self.Get()) {
            popup->PlayOn();
        }
    });
}

void LevelFailedPopup::OnEnable() {
    DummyPopup::OnEnable();
    backKey_.Start();
}

void LevelFailedPopup::OnDisable() {
    backKey_.Stop();
    DummyPopup::OnDisable();
}

void LevelFailedPopup::Update() {
    DummyPopup::Update();
    // Take stands before the showing test, so it is called on every update, including those where
    // the popup is not showing.
    if (backKey_.Take() && IsShowing()) {
        CloseAndFail();
    }
}

void LevelFailedPopup::OnDestroy() {
    backKey_.Stop();
    UISafeTool::RemoveAllListenersFromButton(_yesButton.Get());
    DummyPopup::OnDestroy();
}

void LevelFailedPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    if (services_.looseProgressHint) {
        services_.looseProgressHint->Setup();
    }
}

void LevelFailedPopup::PlayOn() {
    if (!IsShowing()) {
        return;
    }
    const bool inLevel = services_.screens && services_.screens->CurrentScreen() != nullptr;
    // The life check counts only inside a level. Without a current screen the test short-circuits
    // and play goes on; with a screen and canUserPlayLevel returning false, control falls through
    // to the out-of-lives popup.
    if (!inLevel || !services_.canUserPlayLevel || services_.canUserPlayLevel()) {
        Hide(false);
        if (const auto& switchController = PopupEnvironment::Current().switchController) {
            switchController->PlayGame(false);
        }
        Larkspire::ScreenManager::OnLoadScreenID = Larkspire::ScreenManager::ScreenIDGame;
        return;
    }
    // This popup is not hidden on this path, so it is still there when out-of-lives closes.
    // OutOfLivesPopup::RestartLevel hides it by its ID once a refill restarts the level.
    Popups::PopupManager* manager = PopupEnvironment::Manager();
    if (manager == nullptr) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = Popups::PopupIDs::ToString(Popups::PopupID::out_of_lives);
    eventData->IsInapp = false;
    eventData->TriggerPlace = OutOfLivesTriggerPlace;
    manager->Show(Popups::PopupID::out_of_lives, std::make_shared<OutOfLivesPopupInData>(ScreenSource::Game), nullptr,
                  nullptr, nullptr, nullptr, eventData);
}

void LevelFailedPopup::CloseAndFail() {
    if (!IsShowing()) {
        return;
    }
    // The event reads the running level from the screen provider, so it is sent before LeaveLevel
    // switches the game mode.
    if (PopupEnvironment::Current().CurrentGameMode() == GameMode::Word) {
        SendEndLevelEvent();
    }
    Hide(true);
    LeaveLevel();
}

void LevelFailedPopup::OnHideButton() {
    if (!IsShowing()) {
        return;
    }
    // Unlike the back key path, this one asks for a running level instead of the word mode.
    // Without a level there is neither an event nor a mode switch, just the base handling of the
    // close button.
    if (services_.screens && services_.screens->CurrentLevel()) {
        SendEndLevelEvent();
        LeaveLevel();
    }
    DummyPopup::OnHideButton();
}

void LevelFailedPopup::SendEndLevelEvent() const {
    Analytics::IAnalyticsProvider* provider = PopupEnvironment::Current().eventManager.get();
    if (provider == nullptr) {
        return;
    }
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*provider, EndLevelEvent);
    // The event goes out even when no level is running, then without the three level parameters.
    if (const std::optional<RunningLevel> level =
            services_.screens ? services_.screens->CurrentLevel() : std::nullopt) {
        event.AddParameter("level_config_id", level->levelConfigId)
            .AddParameter("level_id", level->levelId)
            .AddParameter("game_funnel_id", level->gameFunnelId);
    }
    event.Send();
}

void LevelFailedPopup::LeaveLevel() const {
    if (!services_.gameModeTransition) {
        return;
    }
    const auto& gameManager = PopupEnvironment::Current().gameManager;
    // A missing game manager counts as not coming from the season room, so the level is left for
    // GameMode::Vistara.
    const bool fromSeasonRoom = gameManager && gameManager->PreviousGameMode() == GameMode::SeasonRoom;
    services_.gameModeTransition(fromSeasonRoom ? GameMode::SeasonRoom : GameMode::Vistara);
}

} // namespace Corvella::Tillora
