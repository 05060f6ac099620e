#pragma once

// The farm scene's pointer input module: the standard one, plus the object hit by the last pointer event of
// a pointer (what the re-choice and the camera ask to tell a tap on the farm from one on the UI).

#include "platform/engine/GameObject.h"
#include "platform/ui/StandaloneInputModule.h"

#include <cstdint>

namespace Corvella::Tillora {

class StandaloneInputModuleV2 : public Engine::UI::StandaloneInputModule {
public:
    static constexpr std::int32_t MousePointerId = -1;

    StandaloneInputModuleV2() = default;
    StandaloneInputModuleV2(const StandaloneInputModuleV2&) = default;

    // The object hit by that pointer's last event, or null.
    Engine::GameObject* SceneItemUnderPointer(std::int32_t pointerId) const;
    Engine::GameObject* SceneItemUnderPointer() const { return SceneItemUnderPointer(MousePointerId); }
};

} // namespace Corvella::Tillora
