#pragma once

// The claim of a reward popup: the reward counter counts down, the coin counter counts up and the coin effect
// plays (each when set), the claim button goes, and the popup hides (not cancelled) once the coin count is
// done, through the application root's delayed calls so that it also ends when the caller is gone.

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/APopup.h"

namespace Corvella::Tillora {

struct ClaimAnimation {
    static void Play(Popups::APopup& popup, Effects::UITextCounterEffect* rewardCounter,
                     Effects::UITextCounterEffect* coinCounter, Effects::BaseEffect* coinEffect,
                     Engine::UI::Button* claimButton);
};

} // namespace Corvella::Tillora
