#pragma once

// The team gift lobby button's own parts beside the three-parted promotion button it sits on (whose rules show it
// for a TeamGift campaign): its attention mark, hidden when the button is made and shown only when asked, and its
// no-connection overlay, switched on and off when asked (nothing when the button has none). Layout members
// `_attentionIcon` and `_offlineView` (objects, both optional). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

class TeamsGiftLobbyButtonView final : public Engine::Behaviour {
public:
    TeamsGiftLobbyButtonView() = default;
    TeamsGiftLobbyButtonView(const TeamsGiftLobbyButtonView& other)
        : Behaviour(other), _attentionIcon(other._attentionIcon), _offlineView(other._offlineView) {}

    Engine::ObjectPtr<Engine::GameObject> _attentionIcon;
    Engine::ObjectPtr<Engine::GameObject> _offlineView;

    void SetAttentionIconActive(bool active);
    void SetOffline(bool offline);
    bool AttentionShown() const;
    bool OfflineShown() const;

protected:
    // Before its first frame, once its parts are set.
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
