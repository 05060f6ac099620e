#pragma once

// Base of the interactive widgets: an interactable flag combined with the canvas groups above, and the
// pressed state between pointer down and up.

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value) noexcept { interactable_ = value; }
    // Interactable, active and enabled, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    bool IsPressed() const noexcept { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) : UIBehaviour(other), interactable_(other.interactable_) {}
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace Corvella::Engine::UI
