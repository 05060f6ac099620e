/*
 * Starts the claim's counters and effect together, hides the claim button and schedules the
 * popup's hiding for the end of the coin count.
 */
#include "ui/popups/shared/ClaimAnimation.h"

#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

void ClaimAnimation::Play(Popups::APopup& popup, Effects::UITextCounterEffect* rewardCounter,
                          Effects::UITextCounterEffect* coinCounter, Effects::BaseEffect* coinEffect,
                          Engine::UI::Button* claimButton) {
    if (rewardCounter != nullptr) {
        rewardCounter->Play();
    }
    // Without a coin counter the delay stays 0; the lengths of the other effects do not count.
    float duration = 0;
    if (coinCounter != nullptr) {
        coinCounter->Play();
        duration = coinCounter->Duration();
    }
    if (coinEffect != nullptr) {
        coinEffect->Play();
    }
    Widgets::UISafeTool::SetSceneItemActive(claimButton, false);
    // The call may run after the popup is gone, so it holds an object pointer and checks it
    // instead of keeping the reference.
    Engine::ObjectPtr<Popups::APopup> self(&popup);
    Popups::PopupEnvironment::CallAfter(duration, [self] {
        if (Popups::APopup* shown = self.Get()) {
            shown->Hide(false);
        }
    });
}

} // namespace Corvella::Tillora
