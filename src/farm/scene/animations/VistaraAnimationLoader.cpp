/*
 * Keeps one static, checked pointer to the current animation list: placing the prefab instance
 * sets it and releasing the prefab clears it.
 */
#include "farm/scene/animations/VistaraAnimationLoader.h"

#include "farm/scene/animations/VistaraAnimationsListHolder.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

namespace {

// Checked: a list destroyed with its instance reads as none.
Engine::ObjectPtr<VistaraAnimationsListHolder>& Published() {
    static Engine::ObjectPtr<VistaraAnimationsListHolder> holder;
    return holder;
}

} // namespace

VistaraAnimationLoader::~VistaraAnimationLoader() = default;

VistaraAnimationsListHolder* VistaraAnimationLoader::Animations() {
    return Published().Get();
}

void VistaraAnimationLoader::OnPrefabInstantiated(Engine::GameObject* instance) {
    AddressablePrefabLoader::OnPrefabInstantiated(instance);
    // Inactive children are searched too. A missing instance or one without a list publishes null,
    // replacing any earlier list.
    Published().Reset(instance ? instance->GetComponentInChildren<VistaraAnimationsListHolder>(true) : nullptr);
}

void VistaraAnimationLoader::Release(Engine::GameObject* prefab) {
    // Withdrawn before the base class releases the prefab, so nobody is handed a list that is
    // going away.
    Published().Reset(nullptr);
    AddressablePrefabLoader::Release(prefab);
}

} // namespace Corvella::Tillora
