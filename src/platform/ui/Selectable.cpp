/*
 * Decides whether a widget takes input and latches that answer as the pressed state on pointer
 * down.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace Corvella::Engine::UI {

bool Selectable::IsInteractable() const {
    // The object is dereferenced only after the active check has passed.
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

} // namespace Corvella::Engine::UI
