#include "ui/effects/SceneEvent.h"

#include "platform/engine/Debug.h"
#include "ui/effects/EffectEnvironment.h"

namespace Corvella::Effects {

void SceneEvent::Invoke(const Engine::Object* context) const {
    const auto copy = bindings;
    for (const auto& binding : copy) {
        Engine::Object* target = binding.target.Get();
        if (target == nullptr) {
            continue;
        }
        const EffectServices* services = EffectEnvironment::Current();
        const SceneOperationRegistry* registry = services ? services->operations.get() : nullptr;
        if (registry == nullptr || !registry->TryInvoke(binding.operation, *target)) {
            Engine::Debug::LogWarning("Scene event operation \"" + binding.operation + "\" of " + target->Name() +
                                          " is not an allowed operation; skipped",
                                      context);
        }
    }
}

} // namespace Corvella::Effects
