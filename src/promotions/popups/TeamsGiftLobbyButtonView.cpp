/*
 * Shows and hides two optional parts of a lobby button, with two null-checked helpers behind its
 * setters and getters, so a missing part reads as not shown.
 */
#include "promotions/popups/TeamsGiftLobbyButtonView.h"

namespace Corvella::Tillora {

namespace {

void TeamsGiftButtonPartShown(const Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* held = part.Get()) {
        held->SetActive(shown);
    }
}

bool TeamsGiftButtonPartIsShown(const Engine::ObjectPtr<Engine::GameObject>& part) {
    const Engine::GameObject* held = part.Get();
    return held != nullptr && held->ActiveSelf();
}

} // namespace

// Hides the attention mark whatever its state, so a request to show it has to come after Start;
// the offline overlay keeps its state.
void TeamsGiftLobbyButtonView::Start() {
    SetAttentionIconActive(false);
}

void TeamsGiftLobbyButtonView::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor leaves both pointers on the original's objects.
    _attentionIcon.Reset(map.Remap(_attentionIcon.Get()));
    _offlineView.Reset(map.Remap(_offlineView.Get()));
}

void TeamsGiftLobbyButtonView::SetAttentionIconActive(bool active) {
    TeamsGiftButtonPartShown(_attentionIcon, active);
}

void TeamsGiftLobbyButtonView::SetOffline(bool offline) {
    TeamsGiftButtonPartShown(_offlineView, offline);
}

bool TeamsGiftLobbyButtonView::AttentionShown() const {
    return TeamsGiftButtonPartIsShown(_attentionIcon);
}

bool TeamsGiftLobbyButtonView::OfflineShown() const {
    return TeamsGiftButtonPartIsShown(_offlineView);
}

} // namespace Corvella::Tillora
