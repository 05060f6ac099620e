/*
 * Pointer clicks and calls from code share Press, which ignores them unless the button is
 * interactable.
 */
#include "platform/ui/Button.h"

namespace Corvella::Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

} // namespace Corvella::Engine::UI
