#pragma once

// A scene component of the lobby that holds what other parts of the lobby reach through the shared view: the
// object the in-app badge is shown in. When created it becomes the current SharedView<LobbyView> of the
// nearest service provider among its object and parents (none there: it stays unregistered); when it is
// destroyed the registration ends.

#include "backend/assets/SharedView.h"

#include "framework/app/DisposableCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <memory>

namespace Corvella::Tillora {

class LobbyView : public Engine::Behaviour {
public:
    LobbyView() = default;
    // A copy registers itself when it is created, with a collection of its own.
    LobbyView(const LobbyView& other) : Behaviour(other), _inAppBadgeContainer(other._inAppBadgeContainer) {}

    // The object that holds the lobby's in-app badge; scene set-up.
    Engine::GameObject* InAppBadgeContainer() const { return _inAppBadgeContainer.Get(); }
    void SetInAppBadgeContainer(Engine::GameObject* container) { _inAppBadgeContainer.Reset(container); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ObjectPtr<Engine::GameObject> _inAppBadgeContainer;
    std::unique_ptr<DisposableCollection> _disposables = std::make_unique<DisposableCollection>();
};

} // namespace Corvella::Tillora
