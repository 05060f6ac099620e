#pragma once

// The farm lobby's HUD over two effects: the whole HUD and its bottom group. Showing plays an effect backward
// and hiding plays it forward (the effects are authored from shown to hidden); a missing effect does nothing.
// The top, left and right groups and the subscriptions are not part of this HUD. Main thread only.

#include "wordgame/screen/A_UI_HUD.h"

#include "ui/effects/BaseEffect.h"

#include "platform/engine/Object.h"

namespace Corvella::Tillora::Presentation {

class ButtonsHudCollector : public A_UI_HUD {
public:
    // Scene references.
    Engine::ObjectPtr<Effects::BaseEffect> _HUDAll;
    Engine::ObjectPtr<Effects::BaseEffect> _HUDChoices;

    void ShowHUD() override { Play(_HUDAll, false); }
    void HideHUD() override { Play(_HUDAll, true); }
    void ShowBottom() override { Play(_HUDChoices, false); }
    void HideBottom() override { Play(_HUDChoices, true); }

private:
    static void Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect, bool forward) {
        if (Effects::BaseEffect* played = effect.Get()) {
            played->Play(forward);
        }
    }
};

} // namespace Corvella::Tillora::Presentation
