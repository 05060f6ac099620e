/*
 * Fills the tooltip's text, places it at the lobby button and turns its two buttons into ways out.
 * Awake sets the text; OnShowing first decides whether the popup may stay, and only then records
 * the showing, hooks up the buttons and lifts the icon. OnPlay and OnClose end the showing, and
 * OnHiding takes the listeners off again. SetServices has to come before the showing, since the
 * empty default set knows no mode, icon or recorder.
 */
#include "wordgame/dailychase/DailyChaseLobbyTooltip.h"

#include "wordgame/dailychase/DailyChaseLobbyPlay.h"

#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Debug.h"
#include "ui/popups/framework/PopupServices.h"

#include <array>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

// The copied pointers still name the original's parts until OnCloned maps them to the copy's own.
DailyChaseLobbyTooltip::DailyChaseLobbyTooltip(const DailyChaseLobbyTooltip& other)
    : DummyPopup(other), _close(other._close), _dcButton(other._dcButton), _mover(other._mover),
      _tooltipText(other._tooltipText), _mainAnimator(other._mainAnimator), services_(other.services_) {}

void DailyChaseLobbyTooltip::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _close.Reset(map.Remap(_close.Get()));
    _dcButton.Reset(map.Remap(_dcButton.Get()));
    _mover.Reset(map.Remap(_mover.Get()));
    _tooltipText.Reset(map.Remap(_tooltipText.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void DailyChaseLobbyTooltip::SetServices(std::shared_ptr<const DailyChaseLobbyServices> services) {
    // Keeps services_ non-null, which OnShowing and the button handlers rely on.
    services_ = services ? std::move(services) : std::make_shared<const DailyChaseLobbyServices>();
}

void DailyChaseLobbyTooltip::Awake() {
    DummyPopup::Awake();
    const auto& environment = Popups::PopupEnvironment::Current();
    // The array's single entry fills {0} in the sentence, so only the name is coloured and bold
    // and a translation can place it anywhere.
    const std::array<std::string, 1> name{std::string("<color=") + NameColor + "><b>" +
                                          environment.Localized("daily_chase.name", "Daily Chase") + "</b></color>"};
    const std::string text = environment.Localized("daily_chase.lobby_remember.tooltip",
                                                   "Try the {0}! Can you catch all the Spelling Diamonds?");
    UISafeTool::SetText(_tooltipText.Get(), Engine::Debug::Format(text, name));
}

void DailyChaseLobbyTooltip::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    // None is let through, so the tooltip also shows when the services give no mode.
    const GameMode mode = services_->CurrentMode ? services_->CurrentMode() : GameMode::None;
    if (mode != GameMode::None && mode != GameMode::Vistara) {
        Hide(false);
        return;
    }
    // Has to stand before the recording: a tooltip that gave way would otherwise use up its day
    // unseen.
    if (GivesWayToAStory(*this, *services_)) {
        return;
    }
    if (services_->RecordTooltipShown) {
        services_->RecordTooltipShown();
    }
    // The listeners hold a handle in place of this and test it on each click, so a click after the
    // popup has gone does nothing.
    Engine::ObjectPtr<DailyChaseLobbyTooltip> self(this);
    UISafeTool::AddListenerToButton(_dcButton.Get(), [self] {
        if (DailyChaseLobbyTooltip* popup = self.Get()) {
            popup->OnPlay();
        }
    });
    UISafeTool::AddListenerToButton(_close.Get(), [self] {
        if (DailyChaseLobbyTooltip* popup = self.Get()) {
            popup->OnClose();
        }
    });
    IDailyChaseLobbyIcon* icon = services_->Icon ? services_->Icon() : nullptr;
    // The icon is optional: without it the tooltip stays where the layout puts it and its buttons
    // still work.
    if (icon != nullptr) {
        icon->SetTutorialState(true);
        if (Engine::Transform* target = icon->IconTransform(); target != nullptr && _mover) {
            _mover->SetPosition(target->Position());
        }
    }
}

void DailyChaseLobbyTooltip::OnPlay() {
    PlayChaseFromLobbyPopup(*this, services_);
}

void DailyChaseLobbyTooltip::OnClose() {
    // Undoes the lift made in OnShowing; without it the lobby button would stay in its tutorial
    // state after the close.
    PutLobbyIconBack(*services_);
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    Hide(false);
}

void DailyChaseLobbyTooltip::OnHiding() {
    // OnShowing adds the listeners at each showing, so leaving them on would make one click act
    // twice the next time.
    UISafeTool::RemoveAllListenersFromButton(_dcButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_close.Get());
    DummyPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
