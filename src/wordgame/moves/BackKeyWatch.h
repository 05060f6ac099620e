#pragma once

// The device back key as a popup that takes it itself sees it: watched while the popup is enabled, and
// taken at most once per press from the popup's per-frame update.

#include "framework/core/Event.h"

namespace Corvella::Tillora {

class BackKeyWatch {
public:
    BackKeyWatch() = default;
    // A copy (a cloned popup) watches nothing until started.
    BackKeyWatch(const BackKeyWatch&) {}
    BackKeyWatch& operator=(const BackKeyWatch&) = delete;

    // Watches the current UI system's back key (nothing without one).
    void Start();
    void Stop();
    // Whether the key was pressed since the last call.
    bool Take();

private:
    EventSubscription subscription_;
    bool pressed_ = false;
};

} // namespace Corvella::Tillora
