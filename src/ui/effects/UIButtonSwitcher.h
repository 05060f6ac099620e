#pragma once

// Two-state toggle buttons (the sound button, the settings popup's switches): the switcher listens to its
// button's clicks and raises ClickedEvent; its owner shows the state with SetState, as a sprite of the
// button's image (UIButtonSwitcher) or by switching one of two objects on (UIButtonSwitcherObject). Removing
// the subscription removes only the switcher's own click handler: other handlers of the button (its sound)
// stay. The subscription goes when the component is destroyed.

#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/RunTime.h"

#include <string>

namespace Corvella::Effects {

// What both switchers share: the button, the subscription and the event.
class ButtonSwitcherBase : public Engine::UI::UIBehaviour {
public:
    Engine::ObjectPtr<Engine::UI::Button> button;

    // Replaces the switcher's click handler on the button.
    void AddSubscription();
    void RemoveSubscription();
    bool IsSubscribed() const noexcept { return clicked_.IsActive(); }

    // Raised on each click of the button while subscribed.
    Event<> ClickedEvent;

protected:
    ButtonSwitcherBase() = default;
    // A copy has no subscription and no event handlers of its own yet.
    ButtonSwitcherBase(const ButtonSwitcherBase& other) : UIBehaviour(other), button(other.button) {}

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<EventSubscription> clicked_;
};

class UIButtonSwitcher : public ButtonSwitcherBase {
public:
    UIButtonSwitcher() = default;
    UIButtonSwitcher(const UIButtonSwitcher&) = default;

    std::string onSprite;
    std::string offSprite;

    // Puts the on (true) or off (false) sprite on the button's image; "State Sprites is NULL" when that sprite,
    // the button or its image is missing.
    void SetState(bool state);
};

class UIButtonSwitcherObject : public ButtonSwitcherBase {
public:
    UIButtonSwitcherObject() = default;
    UIButtonSwitcherObject(const UIButtonSwitcherObject&) = default;

    Engine::ObjectPtr<Engine::GameObject> on;
    Engine::ObjectPtr<Engine::GameObject> off;

    // `on` is active exactly when `state`, `off` exactly when not; "State Sprites is NULL" when either is missing.
    void SetState(bool state);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Effects
