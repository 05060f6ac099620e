#pragma once

// Refreshes a set of badges once a second of game time, and at once when the store or the personal offer
// shows. The next refresh time advances by one second per refresh, so after a stall it refreshes on
// consecutive frames until it has caught up. It listens to the shown popups from its start to its
// destruction. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "store/badges/UIBadge.h"

#include <vector>

namespace Corvella::Tillora {

class UIBadgeMenuController : public Engine::Behaviour {
public:
    static constexpr double Interval = 1.0;

    UIBadgeMenuController() = default;
    UIBadgeMenuController(const UIBadgeMenuController& other) : Behaviour(other), uiBadges(other.uiBadges) {}

    std::vector<Engine::ObjectPtr<UIBadge>> uiBadges;

    // SetupItem on every badge that exists.
    void UpdateBadges();
    // Game time (seconds) of the next refresh.
    double NextTime() const noexcept { return _nextTime; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    double _nextTime = 0;
    EventSubscription popupShown_;
};

} // namespace Corvella::Tillora
