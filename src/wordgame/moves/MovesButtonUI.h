#pragma once

// The moves counter as a button: a tap opens the moves introduction ("moves_intro"). While active it
// listens to the button of its own object, and on activation it puts back the drawing order a tutorial may
// have lifted.

#include "wordgame/screen/UISortingChangeble.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

namespace Corvella::Tillora {

class MovesButtonUI : public Engine::Behaviour {
public:
    static constexpr const char* TriggerPlace = "MovesButtonClick";
    static constexpr const char* Trigger = "icon_clicked";

    MovesButtonUI() = default;
    MovesButtonUI(const MovesButtonUI&) = delete;
    MovesButtonUI& operator=(const MovesButtonUI&) = delete;

    // The button of its own object, taken on activation.
    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Presentation::UISortingChangeble> sortingChangeble;

    // Shows "moves_intro" with no in-data through the installed popup manager.
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override { click_.Dispose(); }

private:
    EventSubscription click_;
};

} // namespace Corvella::Tillora
