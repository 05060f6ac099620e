/*
 * The delay given to Destroy counts from Start, not from the object's creation.
 */
#include "farm/scene/switching/SwitchToNextFarmEffect.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

void SwitchToNextFarmEffect::Start() {
    Engine::Object::Destroy(GetGameObject(), LifetimeSeconds);
}

} // namespace Corvella::Tillora
