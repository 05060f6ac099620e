#pragma once

// Calls a named operation of a loaded popup, `delay` seconds (game time) after it is played. The name comes
// from content: only operations allowed by the installed SceneOperationRegistry run; any other name is
// logged and skipped. A popup that is not loaded is left alone.

#include "ui/effects/BaseEffect.h"
#include "ui/popups/PopupID.h"

#include <string>

namespace Corvella::Effects {

class PopupEffectPlayEffect : public BaseEffect {
public:
    PopupEffectPlayEffect() = default;
    PopupEffectPlayEffect(const PopupEffectPlayEffect& other)
        : BaseEffect(other), popupID(other.popupID), popupMethodName(other.popupMethodName) {}

    Popups::PopupID popupID{};
    std::string popupMethodName = "NULL";

    using BaseEffect::Play;
    void Play() override;

    // True when the last play found its popup.
    bool NullChecks() const { return static_cast<bool>(popup_); }
    Engine::Behaviour* Popup() const { return popup_.Get(); }

protected:
    // Does nothing: `autostart` has no effect here.
    void Start() override {}

private:
    Engine::ObjectPtr<Engine::Behaviour> popup_;
};

} // namespace Corvella::Effects
