/*
 * Keeps a lobby button in step with a seasonal room: it picks the room, shows or hides the content
 * and timer, loads the icon and turns a press into a move. Awake reads the feature, subscribes to
 * its changes and to the task events, and chooses the room; after that Update polls at the set
 * interval, and a change event chooses the room again. The visibility test, the timer, the icon
 * and the press all read that one held room. The services must be in place before Awake, since a
 * feature missing there is not looked up again.
 */
#include "tasks/seasonal/SeasonalRoomButton.h"

#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

// Both hooks are optional, and a subscription whose hook is unset stays as the caller passed it.
// The callback is copied into the delayed call, so it must check for itself that its button still
// exists; the room button and the controller both do so through an object handle.
void FollowTaskEvents(const SeasonalServices& services, std::function<void(bool interactable)> setInteractable,
                      EventSubscription& selected, EventSubscription& completed) {
    if (services.SubscribeTaskSelected) {
        selected = services.SubscribeTaskSelected([setInteractable] { setInteractable(false); });
    }
    if (services.SubscribeTaskCompleted) {
        completed = services.SubscribeTaskCompleted([setInteractable] {
            Popups::PopupEnvironment::CallAfter(SeasonalRoomButton::ReenableSeconds,
                                                [setInteractable] { setInteractable(true); });
        });
    }
}

// Takes over the layout references and settings but no running state: the feature, room, deadline,
// icon and subscriptions start fresh, so a copy does not share them with its source. The
// references point at the source's objects until OnCloned maps them.
SeasonalRoomButton::SeasonalRoomButton(const SeasonalRoomButton& other)
    : SeasonalLobbyButton(other), _seasonRoomButton(other._seasonRoomButton), _content(other._content),
      _seasonRoomImage(other._seasonRoomImage), timerText(other.timerText), _isSecondaryRoom(other._isSecondaryRoom),
      _interval(other._interval) {}

void SeasonalRoomButton::OnCloned(const Engine::CloneMap& map) {
    SeasonalLobbyButton::OnCloned(map);
    _seasonRoomButton.Reset(map.Remap(_seasonRoomButton.Get()));
    _content.Reset(map.Remap(_content.Get()));
    _seasonRoomImage.Reset(map.Remap(_seasonRoomImage.Get()));
    timerText.Reset(map.Remap(timerText.Get()));
}

void SeasonalRoomButton::Awake() {
    _feature = services_ ? services_->FeatureOrNull() : nullptr;
    const Engine::ObjectPtr<SeasonalRoomButton> self(this);
    if (_feature) {
        if (Event<>* changed = _feature->ChangedEvent()) {
            changed_ = changed->Subscribe([self] {
                if (SeasonalRoomButton* button = self.Get()) {
                    // The room is chosen before the icon is requested, because PreloadIcon takes
                    // the picture's address from the held room.
                    button->SetupSeasonalRoom();
                    if (button->IsFeatureEnabledAndSeasonRoomValid()) {
                        button->PreloadIcon();
                    }
                }
            });
        }
    }
    Widgets::UISafeTool::AddListenerToButton(_seasonRoomButton.Get(), [self] {
        if (SeasonalRoomButton* button = self.Get()) {
            button->OnClickSeasonRoom();
        }
    });
    if (services_) {
        FollowTaskEvents(
            *services_,
            [self](bool interactable) {
                if (SeasonalRoomButton* button = self.Get(); button != nullptr && button->_seasonRoomButton) {
                    button->_seasonRoomButton->SetInteractable(interactable);
                }
            },
            taskSelected_, taskCompleted_);
    }
    SetupSeasonalRoom();
    // A feature that was ready before the subscription above may raise no further change, so its
    // icon is requested here.
    if (_feature && _feature->IsInitialized() && IsFeatureEnabledAndSeasonRoomValid()) {
        PreloadIcon();
    }
}

// A main button takes the feature's active room even when it is null, which hides the content at
// the next refresh. A secondary one takes the first active room of another farm: with farm A
// active and the rooms A, B and C all running, it holds B. When it finds none, it keeps the room
// it had.
void SeasonalRoomButton::SetupSeasonalRoom() {
    if (!_feature) {
        return;
    }
    const SeasonalRoomPtr active = _feature->ActiveSeasonalRoom();
    if (!_isSecondaryRoom) {
        _activeSeasonalRoom = active;
        return;
    }
    if (!active) {
        return;
    }
    for (const auto& room : _feature->SeasonalRooms()) {
        if (room && room->FarmId() != active->FarmId() && room->IsActive()) {
            _activeSeasonalRoom = room;
            return;
        }
    }
}

bool SeasonalRoomButton::IsFeatureEnabledAndSeasonRoomValid() const {
    return _feature && _feature->IsInitializedAndEnabled() && _activeSeasonalRoom && _activeSeasonalRoom->IsActive();
}

// Needs services_ to be set, so callers test that first. The order of the terms matters too: the
// feature is asked for its level only after the room check has proved it non-null. The level bound
// is inclusive: with a MinLevel of 10, a last won level of 10 passes and 9 does not.
bool SeasonalRoomButton::ShouldShow() const {
    return IsEnabledInCurrentGameMode() && IsFeatureEnabledAndSeasonRoomValid() &&
           services_->LastLevelWon() >= _feature->MinLevel();
}

bool SeasonalRoomButton::IsContentShown() const {
    const Engine::GameObject* content = _content.Get();
    return content != nullptr && content->ActiveSelf();
}

void SeasonalRoomButton::OnEnable() {
    Widgets::UISafeTool::SetSceneItemActive(_content.Get(), services_ && ShouldShow());
}

void SeasonalRoomButton::Update() {
    const double now = Engine::Time::ScaledTime();
    if (now < _nextTime) {
        return;
    }
    UpdateTimerText();
    UpdateFeatureEnabled();
    _nextTime += _interval;
}

void SeasonalRoomButton::UpdateTimerText() {
    if (_feature) {
        // The base call comes first, so that the hiding below has the last word on the label.
        SeasonalLobbyButton::UpdateTimerText(timerText.Get(), _activeSeasonalRoom.get(), services_.get());
        // The room's time left goes with its button: none for a player below the rooms' level, in a level, or
        // while the loading screen is up.
        if (!services_ || !ShouldShow()) {
            Widgets::UISafeTool::SetSceneItemActive(timerText.Get(), false);
        }
    }
}

void SeasonalRoomButton::UpdateFeatureEnabled() {
    Engine::GameObject* content = _content.Get();
    if (content == nullptr || !services_) {
        return;
    }
    if (!ShouldShow()) {
        Widgets::UISafeTool::SetSceneItemActive(content, false);
        return;
    }
    // The flag is set before the wait, so later refreshes start no second coroutine. It also ends
    // a loop: PreloadIcon leads to OnSeasonRoomIconLoaded, which calls this method again.
    if (!_refreshedIcon) {
        _refreshedIcon = true;
        const Engine::ObjectPtr<SeasonalRoomButton> self(this);
        StartCoroutine([self]() -> Engine::Routine {
            Engine::WaitForSeconds wait{IconDelaySeconds};
            co_await wait;
            if (SeasonalRoomButton* button = self.Get()) {
                button->PreloadIcon();
            }
        });
    }
    Widgets::UISafeTool::SetSceneItemActive(content, true);
}

void SeasonalRoomButton::OnSeasonRoomIconLoaded(bool) {
    UpdateFeatureEnabled();
    UpdateTimerText();
}

void SeasonalRoomButton::PreloadIcon() {
    if (!_activeSeasonalRoom) {
        return;
    }
    const Engine::ObjectPtr<SeasonalRoomButton> self(this);
    // The first callback puts the sprite on the image and returns whether that worked, or false
    // once the button is gone. The second refreshes the content and timer at once instead of at
    // the next interval.
    _sprite.Load(
        services_, "seasonal_small_icon", _activeSeasonalRoom->SmallIconUrl(),
        [self](const std::string& sprite) {
            SeasonalRoomButton* button = self.Get();
            return button != nullptr && SeasonalIcon::Show(button->_seasonRoomImage.Get(), sprite);
        },
        [self] {
            if (SeasonalRoomButton* button = self.Get()) {
                button->OnSeasonRoomIconLoaded(true);
            }
        });
}

void SeasonalRoomButton::OnClickSeasonRoom() {
    if (!services_ || (services_->Lobby.PlacementsBusy && services_->Lobby.PlacementsBusy())) {
        return;
    }
    // Without a held room the farm id stays empty and the parameters built here are passed on.
    // With one, the result of OpenRoomFromButton replaces them, so that call has to come before
    // the move.
    const std::string farm = _activeSeasonalRoom ? _activeSeasonalRoom->FarmId() : std::string();
    SeasonalServices::EventParams parameters{{"trigger", std::string("icon_button")}, {"seasonal_name", farm}};
    if (_activeSeasonalRoom) {
        parameters = services_->OpenRoomFromButton(farm);
    }
    if (services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(farm, false, parameters);
    }
}

// A delayed enabling started by FollowTaskEvents is not cancelled here; its handle check turns it
// into a no-op once the button is gone.
void SeasonalRoomButton::OnDestroy() {
    changed_.Dispose();
    taskSelected_.Dispose();
    taskCompleted_.Dispose();
    _sprite.Release();
}

} // namespace Corvella::Tillora
