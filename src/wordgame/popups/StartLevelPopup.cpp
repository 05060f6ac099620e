/*
 * Runs one start-level popup from show to hide. A show fetches fresh services, attaches the button
 * listeners, works out the level and the mode to start, and leaves the header text, funnel id and
 * events to StartLevelPopupSteps. The play and close clicks both hide the popup first and then
 * move the game on, using the mode and screen source remembered from the show. Cloning copies the
 * wiring and the services, but none of the state of a show.
 */
#include "wordgame/popups/StartLevelPopup.h"

#include "wordgame/popups/StartLevelPopupSteps.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <utility>

namespace Corvella::Tillora {

using Popups::PopupEnvironment;
using Widgets::UISafeTool;

// level_, modeToStart_, screenSource_ and closeListened_ are left at their defaults on purpose. A
// copied closeListened_ of true would keep the clone from ever attaching its own close listener.
StartLevelPopup::StartLevelPopup(const StartLevelPopup& other)
    : GenericPopup(other), _headerText(other._headerText), _closePopupButton(other._closePopupButton),
      _playLevelButton(other._playLevelButton), services_(other.services_), servicesSource_(other.servicesSource_) {}

// After the copy constructor the pointers still name the source's labels and buttons. Remapping
// turns them to the clone's own, without which a show would write to and listen on the source's
// widgets.
void StartLevelPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    for (auto& label : _headerText) {
        label.Reset(map.Remap(label.Get()));
    }
    _closePopupButton.Reset(map.Remap(_closePopupButton.Get()));
    _playLevelButton.Reset(map.Remap(_playLevelButton.Get()));
}

void StartLevelPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_closePopupButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_playLevelButton.Get());
    GenericPopup::OnDestroy();
}

void StartLevelPopup::OnShowing(std::shared_ptr<StartLevelPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    // This comes before everything else in the show, since the level, the funnel and the later
    // clicks all read services_. Without a source, the bundle given to SetServices stays in use.
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    GenericPopup::OnShowing(inData, completionAware);
    Engine::ObjectPtr<StartLevelPopup> self(this);
    // The close listener is attached once per instance, because OnShowing runs at every show and a
    // second listener would handle one click twice. The play button reaches the same result by
    // clearing its listeners first.
    if (!closeListened_) {
        closeListened_ = true;
        UISafeTool::AddListenerToButton(_closePopupButton.Get(), [self] {
            // The listener holds an ObjectPtr instead of a bare this, and a click does nothing
            // when that pointer yields null.
            if (StartLevelPopup* popup = self.Get()) {
                popup->OnCloseXClicked();
            }
        });
    }
    UISafeTool::RemoveAllListenersFromButton(_playLevelButton.Get());
    UISafeTool::AddListenerToButton(_playLevelButton.Get(), [self] {
        if (StartLevelPopup* popup = self.Get()) {
            popup->PlayGame();
        }
    });
    const std::int32_t lastWon = StartLevelPopupSteps::LastLevelWon(services_);
    // With 41 as the last level won, a show from Vistara gives 42 and a show from another mode
    // gives 41.
    level_ = PopupEnvironment::Current().CurrentGameMode() == GameMode::Vistara ? lastWon + 1 : lastWon;
    bool bonus = false;
    if (inData) {
        screenSource_ = inData->ScreenSource;
        modeToStart_ = inData->GameMode;
        if (modeToStart_ == GameMode::Bonus) {
            bonus = true;
            // Bonus levels have their own count, so this replaces the level computed above: 3
            // bonus levels won gives 4, and no source gives 1.
            level_ = (services_.lastBonusLevelWon ? services_.lastBonusLevelWon() : 0) + 1;
        }
        AllowClosure(inData->AllowClosure);
    }
    StartLevelPopupSteps::SetHeaders(_headerText, StartLevelPopupSteps::Header(level_, bonus));
    StartLevelPopupSteps::Start(services_, level_);
}

// Both close buttons and the dismiss flag change together, so that a popup that may not be closed
// offers no visible way to do it.
void StartLevelPopup::AllowClosure(bool allow) {
    isDissmissable = allow;
    UISafeTool::SetSceneItemActive(closeButton.Get(), allow);
    UISafeTool::SetSceneItemActive(_closePopupButton.Get(), allow);
}

void StartLevelPopup::PlayGame() {
    // A click that arrives when the popup is no longer showing is dropped, so it cannot start the
    // level again.
    if (!IsShowing()) {
        return;
    }
    Hide(false);
    // The popup is already hidden at this point, so a refusal leaves the loading-error popup in
    // its place.
    if (StartLevelPopupSteps::RefuseLevelNotLoaded(services_)) {
        return;
    }
    const auto& boosters = services_.boosters;
    if (boosters && !boosters->IsPreGameBoostersReady() && services_.isPlayerInSegments &&
        services_.isPlayerInSegments(UnlimitedWhenPreGameDisabledKey)) {
        boosters->ActivateUnlimitedPregameBoosters();
    }
    const Popups::PopupServices& environment = PopupEnvironment::Current();
    // The mode is still the one the player came from, because the switch happens last. Word here
    // therefore means a level is being restarted, and a start from Vistara sends nothing.
    if (environment.CurrentGameMode() == GameMode::Word && environment.eventManager && services_.screens) {
        if (const std::optional<RunningLevel> level = services_.screens->CurrentLevel()) {
            Analytics::AnalyticsExtensions::GetEventBuilder(*environment.eventManager, RestartEvent)
                .AddParameter("level_config_id", level->levelConfigId)
                .AddParameter("level_id", level->levelId)
                .AddParameter("game_funnel_id", level->gameFunnelId)
                .Send();
        }
    }
    StartLevelPopupSteps::SwitchToWordGame(services_, modeToStart_, false);
}

void StartLevelPopup::OnCloseXClicked() {
    if (!IsShowing()) {
        return;
    }
    // Passing false keeps this path out of the leaving-scene navigation in Hide, and the forced
    // switch below moves the player instead.
    Hide(false);
    if (PopupEnvironment::Current().CurrentGameMode() != GameMode::Vistara && services_.gameModeTransition) {
        GameModeSwitch flags;
        flags.force = true;
        services_.gameModeTransition(GameMode::Vistara, flags);
    }
}

void StartLevelPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                           Popups::PopupCloseCompleted customCloseCompleted) {
    // Read before the base call, which can change the answer. Hiding a popup that was not showing
    // still reaches the base class but sends no close event and starts no navigation.
    const bool wasShowing = IsShowing();
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
    if (!wasShowing) {
        return;
    }
    StartLevelPopupSteps::SendClose();
    if (screenSource_ == ScreenSource::Game && cancelled) {
        StartLevelPopupSteps::NavigateToLeavingScene(services_, animDuration);
    }
}

} // namespace Corvella::Tillora
