#pragma once

// The placement queue lets go of an action once it has started it, and a popup action hears of its popup's close
// only while it is alive. The end-of-level actions route on that close, so each one keeps itself alive until its
// popup has closed.

#include "framework/core/Task.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

struct ClosingPopupAction {
    // Completes with `shown`, holding `action` until then.
    static Task<> HoldUntilClosed(std::shared_ptr<Popups::PopupAction> action, Task<> shown) {
        co_await shown;
        action.reset();
    }
};

} // namespace Corvella::Tillora
