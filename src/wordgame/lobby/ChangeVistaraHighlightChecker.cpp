/*
 * Restores a button's highlight from the local preferences on waking and keeps that button in one
 * shared handle, so the static methods work without a checker at hand.
 */
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"

#include "platform/engine/PlayerPrefs.h"

namespace Corvella::Tillora::Presentation {

void ChangeVistaraHighlightChecker::Awake() {
    if (!highlightable) {
        return;
    }
    highlightedButton_ = highlightable;
    if (IsStoredHighlighted()) {
        highlightable->OnHighlight();
    } else {
        highlightable->OffHighlight();
    }
}

// Changes only the visible highlight; the stored value stays until SaveButtonState writes it.
void ChangeVistaraHighlightChecker::HighlightOff() {
    if (Highlightable* button = highlightedButton_.Get()) {
        button->OffHighlight();
    }
}

void ChangeVistaraHighlightChecker::SaveButtonState(bool enabled) {
    Engine::PlayerPrefs::SetInt(PreferenceKey, enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

bool ChangeVistaraHighlightChecker::IsStoredHighlighted() {
    return Engine::PlayerPrefs::GetInt(PreferenceKey, 0) != 0;
}

} // namespace Corvella::Tillora::Presentation
