#pragma once

// What the effects use of the popup manager: the popup of an id when it is loaded. PopupManager
// (ui/popups/framework) implements it.

#include "ui/popups/PopupID.h"

namespace Corvella::Engine {
class Behaviour;
}

namespace Corvella::Popups {

class IPopupManager {
public:
    virtual ~IPopupManager() = default;
    // The popup component registered under `id`, or null while it is not loaded. An id without a registry
    // entry also gives null (the manager logs its warning).
    virtual Engine::Behaviour* GetPopupByIdIfLoaded(PopupID id) = 0;
};

} // namespace Corvella::Popups
