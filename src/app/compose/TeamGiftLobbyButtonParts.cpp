/*
 * Builds the attention mark and the offline overlay under the host's "Button" child, then adds the
 * view to the host itself and hands it both shapes. The returned view belongs to the host, and
 * null means that the child was missing and nothing was changed.
 */
#include "app/compose/TeamGiftLobbyButtonParts.h"

#include "app/CodeBuiltUi.h"

#include "promotions/popups/TeamsGiftLobbyButtonView.h"

#include "platform/ui/Image.h"

namespace Corvella::App {

Tillora::TeamsGiftLobbyButtonView* AddTeamGiftLobbyButtonParts(Engine::GameObject& host) {
    using CodeBuiltUi::Box;
    using CodeBuiltUi::Label;
    Engine::GameObject* root = host.FindChild("Button");
    if (root == nullptr) {
        return nullptr;
    }
    Engine::GameObject* attention = Box("Attention", root, {1, 1}, {-12, -12}, {36, 36});
    attention->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.85f, 0.1f, 0.1f, 1});
    Label("Mark", attention, "!", 26, {0, 0}, {36, 36});
    Engine::GameObject* offline = Box("Offline", root, {0.5f, 0.5f}, {0, 0}, {240, 80});
    offline->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.3f, 0.3f, 0.8f});
    Label("Text", offline, "Offline", 26, {0, 0}, {240, 80});
    // Hidden here directly, while the mark is hidden through the view once the view holds it.
    offline->SetActive(false);
    auto* view = host.AddComponent<Tillora::TeamsGiftLobbyButtonView>();
    view->_attentionIcon.Reset(attention);
    view->_offlineView.Reset(offline);
    // Added after its parts: the view hides the mark when it wakes, on an active host at once.
    view->SetAttentionIconActive(false);
    return view;
}

} // namespace Corvella::App
