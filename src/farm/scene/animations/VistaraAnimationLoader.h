#pragma once

// Loads the farm scene's list of task animations (an addressable object template carrying a
// VistaraAnimationsListHolder) when it wakes, and publishes the list once its instance is placed. While no
// list is published, task objects play no generic animation. Giving the template back withdraws the list.
// Main thread only.

#include "backend/assets/AddressablePrefabLoader.h"

namespace Corvella::Tillora {

class VistaraAnimationsListHolder;

class VistaraAnimationLoader : public Assets::AddressablePrefabLoader {
public:
    VistaraAnimationLoader() = default;
    VistaraAnimationLoader(const VistaraAnimationLoader&) = default;
    ~VistaraAnimationLoader() override;

    // The published list, or null.
    static VistaraAnimationsListHolder* Animations();

protected:
    void Release(Engine::GameObject* prefab) override;
    void OnPrefabInstantiated(Engine::GameObject* instance) override;
};

} // namespace Corvella::Tillora
