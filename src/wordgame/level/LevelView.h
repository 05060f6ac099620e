#pragma once

// A scene component of the level screen that holds what other parts of the screen reach through the shared
// view: the object the in-app badge is shown in. When created it becomes the current SharedView<LevelView> of
// the nearest service provider among its object and parents (none there: it stays unregistered); when it is
// destroyed the registration ends.

#include "backend/assets/SharedView.h"

#include "framework/app/DisposableCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <memory>

namespace Corvella::Tillora {

class LevelView : public Engine::Behaviour {
public:
    LevelView() = default;
    // A copy registers itself when it is created, with a collection of its own.
    LevelView(const LevelView& other) : Behaviour(other), inAppBadgeContainer_(other.inAppBadgeContainer_) {}

    // The object that holds the level screen's in-app badge; scene set-up.
    Engine::GameObject* InAppBadgeContainer() const { return inAppBadgeContainer_.Get(); }
    void SetInAppBadgeContainer(Engine::GameObject* container) { inAppBadgeContainer_.Reset(container); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ObjectPtr<Engine::GameObject> inAppBadgeContainer_;
    std::unique_ptr<DisposableCollection> disposables_ = std::make_unique<DisposableCollection>();
};

} // namespace Corvella::Tillora
