#pragma once

// The base of views that follow something while they exist (the piggy-bank break award view, the
// multiple-promotion offer item): the two hooks where a view starts and stops following it.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class BaseView : public Engine::Behaviour {
public:
    BaseView() = default;
    BaseView(const BaseView&) = default;

    virtual void AddSubscription() = 0;
    virtual void RemoveSubscription() = 0;
};

} // namespace Corvella::Tillora
