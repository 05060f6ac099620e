#pragma once

// The engine's tweens as the end-level views use them: a kill that is safe once the tweens are gone (a view
// destroyed at shutdown), and a popup hidden (not cancelled) after a delay, at once without tweens.

#include "ui/popups/framework/GenericPopup.h"

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/engine/EngineTweens.h"

#include <memory>

namespace Corvella::Tillora::Presentation::EndLevelTweens {

template <typename TTween> void Kill(TTween& tween) {
    if (Engine::EngineTweens::IsInstalled()) {
        tween.Kill();
    }
    tween = TTween();
}

// The popup's hide after `seconds`; the popup may be gone by then.
template <typename TPopup> Engine::Tween HideLater(TPopup& popup, float seconds) {
    Engine::ObjectPtr<TPopup> self(&popup);
    auto hide = [self] {
        if (TPopup* target = self.Get()) {
            target->Hide(false, std::shared_ptr<typename TPopup::OutData>(), Popups::PopupCloseCompleted());
        }
    };
    if (!Engine::EngineTweens::IsInstalled()) {
        hide();
        return Engine::Tween();
    }
    return Engine::EngineTweens::Manager().DelayedCall(seconds, hide);
}

} // namespace Corvella::Tillora::Presentation::EndLevelTweens
