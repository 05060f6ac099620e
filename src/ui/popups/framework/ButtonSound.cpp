/*
 * Ties a button's click event to the popup environment's sound player.
 */
#include "ui/popups/framework/ButtonSound.h"

#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Larkspire {

void ButtonSound::Awake() {
    button_.Reset(GetComponent<Engine::UI::Button>());
    if (Engine::UI::Button* button = button_.Get()) {
        // Capturing an ObjectPtr instead of this lets a late click find null.
        Engine::ObjectPtr<ButtonSound> self(this);
        button->OnClick().AddListener([self] {
            if (ButtonSound* sound = self.Get()) {
                // soundId is read at click time, so a changed value applies from the next click.
                Popups::PopupEnvironment::Current().PlaySound(sound->soundId);
            }
        });
    }
}

void ButtonSound::OnDestroy() {
    if (Engine::UI::Button* button = button_.Get()) {
        button->OnClick().RemoveAllListeners();
    }
}

} // namespace Corvella::Larkspire
