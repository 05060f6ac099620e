#pragma once

// Remembers whether the lobby's change-farm button is highlighted, across restarts (the local preference
// "ChangeVistaraButtonIsHighlighted", non-zero: highlighted). A checker on the button makes it the remembered
// button when it wakes and sets its highlight from the stored value. Main thread only.

#include "farm/scene/containers/Highlightable.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace Corvella::Tillora::Presentation {

class ChangeVistaraHighlightChecker : public Engine::Behaviour {
public:
    static constexpr const char* PreferenceKey = "ChangeVistaraButtonIsHighlighted";

    // Scene reference: this button's highlight.
    Engine::ObjectPtr<Highlightable> highlightable;

    // Switches the remembered button's highlight off (nothing when no checker has woken).
    static void HighlightOff();
    // Stores whether the button is highlighted and saves the preferences.
    static void SaveButtonState(bool enabled);
    // The stored state.
    static bool IsStoredHighlighted();
    static Highlightable* HighlightedButton() { return highlightedButton_.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::ObjectPtr<Highlightable> highlightedButton_;
};

} // namespace Corvella::Tillora::Presentation
