/*
 * Asks about leaving the level and makes sure that merely closing the question cannot skip the
 * out-of-moves offer. Button listeners live from OnShowing to Hide rather than for the popup's
 * whole life. The quitting_ flag joins the paths: OnShowing clears it, OnExitClick and
 * OnConfirmClicked set it before hiding, and Hide reads it to decide on the offer. DoTransition is
 * a separate step that uses backSceneOnQuit, which OnConfirmClicked may overwrite.
 */
#include "wordgame/popups/QuitGamePopup.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Popups::PopupEnvironment;
using Widgets::UISafeTool;

// Click subscriptions and quitting_ are not copied: a clone subscribes to its own buttons when
// shown and starts as not quitting.
QuitGamePopup::QuitGamePopup(const QuitGamePopup& other)
    : DummyPopup(other), _quitButton(other._quitButton), _keepButton(other._keepButton),
      backSceneOnQuit(other.backSceneOnQuit), _iconImage(other._iconImage),
      _brokenHeartSprite(other._brokenHeartSprite), _text(other._text), _iconText(other._iconText),
      _hearthHandler(other._hearthHandler), failed(other.failed), services_(other.services_) {}

// Scene references are remapped to the clone's objects. The sprite and scene names are plain
// strings, so their copies need no remapping.
void QuitGamePopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _quitButton.Reset(map.Remap(_quitButton.Get()));
    _keepButton.Reset(map.Remap(_keepButton.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _text.Reset(map.Remap(_text.Get()));
    _iconText.Reset(map.Remap(_iconText.Get()));
    _hearthHandler.Reset(map.Remap(_hearthHandler.Get()));
}

void QuitGamePopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                              std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    // The same popup can be shown again after a quit. A flag left at true would suppress the offer
    // in Hide for a level that is not being quit.
    quitting_ = false;
    // Drops subscriptions left from an earlier show, so a click is not handled twice.
    RemoveListeners();
    Engine::ObjectPtr<QuitGamePopup> self(this);
    if (Engine::UI::Button* quit = _quitButton.Get()) {
        quitClick_ = quit->OnClick().Subscribe([self] {
            if (QuitGamePopup* popup = self.Get()) {
                popup->OnExitClick();
            }
        });
    }
    if (Engine::UI::Button* keep = _keepButton.Get()) {
        keepClick_ = keep->OnClick().Subscribe([self] {
            if (QuitGamePopup* popup = self.Get()) {
                popup->OnKeepClick();
            }
        });
    }
    SetupPopup();
}

void QuitGamePopup::SetupPopup() {
    UISafeTool::SetSceneItemActive(_hearthHandler.Get(), false);
    UISafeTool::SetSceneItemActive(_text.Get(), true);
    // An empty sprite name keeps the image the layout already has.
    if (Engine::UI::Image* icon = _iconImage.Get(); icon != nullptr && !_brokenHeartSprite.empty()) {
        icon->SetSprite(_brokenHeartSprite);
    }
    const auto* lives = services_.lives.Get();
    // Without a lives object the label stays visible; it is hidden only when lives are known to be
    // unlimited.
    UISafeTool::SetSceneItemActive(_iconText.Get(), lives == nullptr || !lives->IsUnlimitedLives());
    if (services_.looseProgressHint) {
        services_.looseProgressHint->Setup();
    }
}

void QuitGamePopup::OnKeepClick() {
    Hide(true);
}

void QuitGamePopup::OnExitClick() {
    // Must be set before Hide: with 0 turns left, Hide would otherwise open the out-of-moves offer
    // over a level that is about to be left.
    quitting_ = true;
    Hide(true);
    QuitLevel(false);
}

void QuitGamePopup::Hide(bool cancelled) {
    // Read before the base hide, which ends the showing state. A second Hide on a closed popup
    // then stops at the check below and brings no second offer.
    const bool wasShowing = IsShowing();
    DummyPopup::Hide(cancelled);
    RemoveListeners();
    if (!wasShowing || quitting_) {
        return;
    }
    const Popups::PopupServices& popupServices = PopupEnvironment::Current();
    if (popupServices.CurrentGameMode() != GameMode::Word) {
        return;
    }
    const std::optional<RunningLevel> level = CurrentLevel();
    Popups::PopupManager* manager = PopupEnvironment::Manager();
    // With turnsLeft at 0 the offer is shown; with 1 or more the player can still move, so closing
    // simply returns to the level.
    if (!level || level->turnsLeft >= 1 || manager == nullptr) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = Popups::PopupIDs::ToString(Popups::PopupID::out_of_moves);
    eventData->IsInapp = false;
    eventData->TriggerPlace = OutOfMovesTriggerPlace;
    manager->Show(Popups::PopupID::out_of_moves, nullptr, nullptr, nullptr, nullptr, nullptr, eventData);
}

void QuitGamePopup::OnConfirmClicked() {
    // The flag is static, so it applies to every instance. It replaces the scene set by the
    // layout, and that change stays on this popup for later shows.
    if (GoBackToVistara) {
        backSceneOnQuit = FarmScene;
    }
    quitting_ = true;
    // Here the level is quit first and the popup hidden afterwards, the reverse of OnExitClick.
    // The flag set above keeps Hide from making the offer in either order.
    QuitLevel(PopupEnvironment::Current().gameManager &&
              PopupEnvironment::Current().gameManager->PreviousGameMode() == GameMode::SeasonRoom);
    Hide(false);
}

void QuitGamePopup::DoTransition() {
    // An empty name or "main" goes back one screen and sends no event. A name such as "Vistara1"
    // skips this branch, reports the quit and then navigates to that scene.
    if (backSceneOnQuit.empty() || backSceneOnQuit == HomeScene) {
        if (services_.navigation) {
            services_.navigation->Back();
        }
        return;
    }
    if (Analytics::IAnalyticsProvider* provider = PopupEnvironment::Current().eventManager.get()) {
        auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*provider, QuitEvent);
        // The level is read before navigation starts. When none is running the event is still
        // sent, without level parameters.
        if (const std::optional<RunningLevel> level = CurrentLevel()) {
            event.AddParameter("level_config_id", level->levelConfigId)
                .AddParameter("level_id", level->levelId)
                .AddParameter("level_df", level->difficulty);
        }
        event.Send();
    }
    if (services_.navigation) {
        services_.navigation->NavigateToScene(backSceneOnQuit);
    }
}

void QuitGamePopup::SetupLostSkuItem(const SkuItem& item) {
    if (services_.skuView) {
        services_.skuView->SetState(item);
    }
}

std::optional<RunningLevel> QuitGamePopup::CurrentLevel() const {
    return services_.screens ? services_.screens->CurrentLevel() : std::nullopt;
}

void QuitGamePopup::QuitLevel(bool isSeasonalTransition) {
    // Without a provider or a current screen there is no level to leave, and the call does
    // nothing.
    if (IWordGameScreen* screen = services_.screens ? services_.screens->CurrentScreen() : nullptr) {
        screen->QuitLevel(isSeasonalTransition);
    }
}

void QuitGamePopup::RemoveListeners() {
    quitClick_.Dispose();
    keepClick_.Dispose();
}

} // namespace Corvella::Tillora
