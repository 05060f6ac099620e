#pragma once

// The lobby button of the active seasonal room (or, as a secondary button, of another active room). Its
// content shows while the room is active, the feature on, the button enabled in the game mode and the player's
// last won level at least the feature's `MinLevel`; it refreshes its timer and state once a second and loads
// the room's small icon ("seasonal_small_icon") once it shows. A press (not while placements run) applies the
// room tutorial rule, sends "seasonal_room_opened" and moves into the room. After a task is selected on the
// farm it takes no press until 2.5 s after the task completed. Main thread only.

#include "tasks/seasonal/SeasonalIcon.h"
#include "tasks/seasonal/SeasonalLobbyButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class SeasonalRoomButton : public SeasonalLobbyButton {
public:
    static constexpr float ReenableSeconds = 2.5f;
    static constexpr float IconDelaySeconds = 0.1f;

    SeasonalRoomButton() = default;
    SeasonalRoomButton(const SeasonalRoomButton& other);

    Engine::ObjectPtr<Engine::UI::Button> _seasonRoomButton;
    Engine::ObjectPtr<Engine::GameObject> _content;
    Engine::ObjectPtr<Engine::UI::Image> _seasonRoomImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> timerText;
    bool _isSecondaryRoom = false;
    float _interval = 1.0f;

    void SetupSeasonalRoom();
    bool IsFeatureEnabledAndSeasonRoomValid() const;
    void UpdateTimerText();
    void UpdateFeatureEnabled();
    void OnSeasonRoomIconLoaded(bool loaded);
    void OnClickSeasonRoom();

    const SeasonalRoomPtr& ActiveSeasonalRoom() const noexcept { return _activeSeasonalRoom; }
    bool IsContentShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool ShouldShow() const;
    void PreloadIcon();

    std::shared_ptr<SeasonalRoomsFeature> _feature;
    SeasonalRoomPtr _activeSeasonalRoom;
    double _nextTime = 0.0;
    SeasonalIcon _sprite;
    bool _refreshedIcon = false;
    EventSubscription changed_;
    EventSubscription taskSelected_;
    EventSubscription taskCompleted_;
};

// Subscribes the press blocker of a room button to the farm's task events: a selected task makes it
// non-interactable, a completed one interactable again 2.5 s later (a delayed call that outlives the button).
void FollowTaskEvents(const SeasonalServices& services, std::function<void(bool interactable)> setInteractable,
                      EventSubscription& selected, EventSubscription& completed);

} // namespace Corvella::Tillora
