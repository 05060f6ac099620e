/*
 * Asks the event system for the object under a pointer, and answers null without an event system.
 */
#include "farm/camera/StandaloneInputModuleV2.h"

namespace Corvella::Tillora {

Engine::GameObject* StandaloneInputModuleV2::SceneItemUnderPointer(std::int32_t pointerId) const {
    const Engine::UI::EventSystem* events = Events();
    return events != nullptr ? events->ObjectUnderPointer(pointerId) : nullptr;
}

} // namespace Corvella::Tillora
