#pragma once

// The delayed calls of the popups as frame routines of one long-lived behaviour (the application root's):
// each callback runs once after its seconds of game time, whatever became of the object that asked for it.
// While the host is gone or inactive nothing is scheduled.

#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Behaviour.h"

namespace Corvella::Popups {

class BehaviourCoroutines final : public ICoroutinesUtil {
public:
    explicit BehaviourCoroutines(Engine::Behaviour& host) : host_(&host) {}

    // An error thrown by the callback is logged and goes no further.
    void CallAfter(float seconds, std::function<void()> callback) override;

private:
    Engine::ObjectPtr<Engine::Behaviour> host_;
};

} // namespace Corvella::Popups
