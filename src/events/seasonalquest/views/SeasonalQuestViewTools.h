#pragma once

// What the seasonal quest's views share: an object shown or hidden only when it is not so already (a repeated
// SetActive would run its enable or disable again). None: nothing.

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

inline void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace Corvella::Tillora::Presentation
