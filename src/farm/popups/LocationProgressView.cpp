/*
 * Keeps a progress bar, a progress text and a reward chest in step with the farm's current task
 * group. UpdateView does all the drawing; the other methods decide when it runs: at start, on
 * enabling, after a delay that follows a completion message, when the lobby shows, or when polling
 * sees another group name. Services have to be set before Start, which is where the view registers
 * for messages. If no group name is available yet, an active view keeps retrying on a short timer.
 */
#include "farm/popups/LocationProgressView.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Copies references, settings and services but leaves the running state at its defaults. With
// `started_` copied as true, the clone's Start would return at once and the clone would have
// neither a chest listener nor message registrations.
LocationProgressView::LocationProgressView(const LocationProgressView& other)
    : Behaviour(other), _progressBar(other._progressBar), _locationProgressText(other._locationProgressText),
      _locationRewardChest(other._locationRewardChest), _chestButton(other._chestButton),
      _chestTooltip(other._chestTooltip), _isLobbyTaskButton(other._isLobbyTaskButton), _minClamp(other._minClamp),
      _maxClamp(other._maxClamp), services_(other.services_) {}

// After the copy the pointers still name the source view's objects. Without the remapping a clone
// would draw into the original's bar and text. A new ObjectPtr member needs a line here and one in
// the copy constructor.
void LocationProgressView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _locationProgressText.Reset(map.Remap(_locationProgressText.Get()));
    _locationRewardChest.Reset(map.Remap(_locationRewardChest.Get()));
    _chestButton.Reset(map.Remap(_chestButton.Get()));
    _chestTooltip.Reset(map.Remap(_chestTooltip.Get()));
}

void LocationProgressView::Start() {
    // A second run would add another click listener and register for the messages again.
    if (started_) {
        return;
    }
    started_ = true;
    Engine::ObjectPtr<LocationProgressView> self(this);
    UISafeTool::AddListenerToButton(_chestButton.Get(), [self] {
        if (LocationProgressView* view = self.Get(); view != nullptr && view->_chestTooltip) {
            view->_chestTooltip->ShowTooltip(true, false, 0.0f);
        }
    });
    if (services_ && services_->Messenger) {
        MessengerExtensions::Register<VistaraTaskCompletedMessage>(*services_->Messenger, *this);
        MessengerExtensions::Register<VistaraLocationCompletedMessage>(*services_->Messenger, *this);
        if (_isLobbyTaskButton) {
            MessengerExtensions::Register<LobbyUIVisibilityChangedMessage>(*services_->Messenger, *this);
        }
    }
    // A value of zero or more switches on the polling in Update; the default of -1 keeps it off.
    if (_isLobbyTaskButton) {
        _updateInterval = 1.0f;
    }
    UpdateView();
}

void LocationProgressView::OnDestroy() {
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
    Behaviour::OnDestroy();
}

void LocationProgressView::OnEnable() {
    Behaviour::OnEnable();
    // Before Start there is nothing to refresh, as Start draws the view itself. Later this catches
    // up on completions that the Receive methods ignored while the object was inactive.
    if (started_) {
        UpdateView();
    }
}

void LocationProgressView::Update() {
    if (_updateInterval < 0.0f) {
        return;
    }
    _updateStateTimer += Engine::Time::DeltaTime();
    // The comparison is strict and the surplus is dropped. With frames of 0.25 s the timer reaches
    // exactly 1.0 on the fourth frame without firing, fires on the fifth at 1.25 and restarts from
    // 0.
    if (_updateStateTimer > 1.0f) {
        _updateStateTimer = 0.0f;
        UpdateStateIfTaskGroupChanged();
    }
}

void LocationProgressView::UpdateStateIfTaskGroupChanged() {
    std::string name;
    // Notices a change of group only. Progress inside the same group arrives through the
    // completion messages.
    if (TryGetCurrentTaskGroupName(name) && name != _lastUpdateTaskGroupName) {
        UpdateView();
    }
}

// Use `name` only when the answer is true. An empty name counts as no group, whether it came from
// the group or from the task category.
bool LocationProgressView::TryGetCurrentTaskGroupName(std::string& name) const {
    if (!services_ || !services_->CurrentTaskGroupName) {
        return false;
    }
    const auto group = services_->CurrentTaskGroupName();
    if (!group) {
        return false;
    }
    name = *group;
    if (name == FarmEntrance && services_->IsFirstLocationSkipped && services_->IsFirstLocationSkipped() &&
        services_->CurrentTaskCategory) {
        name = services_->CurrentTaskCategory();
    }
    return !name.empty();
}

void LocationProgressView::UpdateView() {
    std::string location;
    if (!TryGetCurrentTaskGroupName(location)) {
        // Retries every 0.3 s until a name is there. An inactive view starts no timer, since
        // OnEnable calls UpdateView again.
        if (GetGameObject()->ActiveInHierarchy()) {
            UpdateLater(RetryDelay);
        }
        return;
    }
    // `services_` needs no check from here on: the name lookup above fails without it.
    const bool seasonal = services_->IsSeasonalFarm && services_->IsSeasonalFarm();
    GetGameObject()->SetActive(!seasonal);
    _lastUpdateTaskGroupName = location;
    const IntProgress progress = services_->LocationProgress ? services_->LocationProgress(location) : IntProgress();
    UISafeTool::SetLocalizedText(_locationProgressText.Get(), progress.ToString());
    if (Engine::UI::Slider* bar = _progressBar.Get()) {
        // Maps progress 0..1 onto the clamp range. With the defaults, half done gives 0.126 + 0.5
        // * 0.874 = 0.563.
        bar->SetValue(_minClamp + progress.Normalized() * (_maxClamp - _minClamp));
    }
    if (_chestButton && _chestTooltip) {
        std::shared_ptr<const SkuBundle> reward;
        const bool hasReward = services_->Rewards && services_->Rewards->IsInitializedAndEnabled() &&
                               services_->Rewards->TryGetRewardBundle(location, reward);
        if (hasReward) {
            _chestTooltip->SetSkuBundle(reward.get());
        }
        // Without a reward the chest's image stops taking clicks, so the tooltip cannot be opened
        // with the bundle of an earlier location.
        if (auto* image = _chestButton->GetGameObject()->GetComponent<Engine::UI::Image>()) {
            image->SetRaycastTarget(hasReward);
        }
    }
}

void LocationProgressView::UpdateLater(float seconds) {
    // The callback looks the view up again, so a view destroyed during the wait is left alone.
    Engine::ObjectPtr<LocationProgressView> self(this);
    delayed_ = ComponentUtility::DelayedCall(*this, seconds, [self] {
        if (LocationProgressView* view = self.Get()) {
            view->UpdateView();
        }
    });
}

void LocationProgressView::Receive(VistaraTaskCompletedMessage&) {
    if (GetGameObject()->ActiveInHierarchy()) {
        UpdateLater(RefreshDelay);
    }
}

void LocationProgressView::Receive(VistaraLocationCompletedMessage&) {
    if (GetGameObject()->ActiveInHierarchy()) {
        UpdateLater(RefreshDelay);
    }
}

// Unlike the two completion handlers, this one does not ask whether the object is active. A view
// that hid itself on a seasonal farm can therefore come back through the SetActive call in
// UpdateView.
void LocationProgressView::Receive(LobbyUIVisibilityChangedMessage& message) {
    if (message.IsVisible()) {
        UpdateView();
    }
}

} // namespace Corvella::Tillora
