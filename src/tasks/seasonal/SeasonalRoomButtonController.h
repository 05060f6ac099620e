#pragma once

// The simpler form of the lobby's room button, over the feature-controller base: its view hides while the
// feature is off; a press applies the room tutorial rule and sends "seasonal_room_opened" for the active room,
// then switches the game mode to `SeasonRoom` without naming a room (the game manager enters the room it last
// moved to, else the active one). It follows the farm's task events like SeasonalRoomButton.
// Main thread only.

#include "tasks/seasonal/SeasonalServices.h"

#include "features/framework/product/FeatureController.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Tillora {

class SeasonalRoomButtonView : public Engine::Behaviour {
public:
    SeasonalRoomButtonView() = default;
    SeasonalRoomButtonView(const SeasonalRoomButtonView& other) : Behaviour(other), _button(other._button) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Event<> Pressed;

    void SetEnabled(bool enabled);
    void SetInteractable(bool interactable);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override { _button.Reset(map.Remap(_button.Get())); }
};

class SeasonalRoomButtonController : public FeatureController<SeasonalRoomsFeature, SeasonalRoomButtonView> {
public:
    SeasonalRoomButtonController() = default;
    SeasonalRoomButtonController(const SeasonalRoomButtonController& other)
        : FeatureController(other), services_(other.services_) {}

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    void OnPressed();
    void UpdateState() override;

protected:
    std::shared_ptr<SeasonalRoomsFeature> InitFeature() override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const SeasonalServices> services_;
    EventSubscription pressed_;
    EventSubscription changed_;
    EventSubscription taskSelected_;
    EventSubscription taskCompleted_;
};

} // namespace Corvella::Tillora
