#pragma once

// The base of the lobby map's navigation item transitions. The carousel tells each item how close it is to
// its centre (1 = centred) through SetCentred; the item counts as centred while that value lies within
// [minValue, maxValue]. Entering the band marks it centred and, when Enabled(), calls Centred once; leaving
// the band clears the mark and calls NotCentred once, whatever Enabled() says.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class NavigationItemTransitionBase : public Engine::Behaviour {
public:
    NavigationItemTransitionBase() = default;
    NavigationItemTransitionBase(const NavigationItemTransitionBase&) = default;

    float minValue = 0.9f;
    float maxValue = 1.0f;

    virtual bool Enabled() const { return true; }
    virtual void SetCentred(float value);
    virtual void Centred() {}
    virtual void NotCentred() {}
    virtual bool IsValid() const { return true; }

    bool IsCentred() const noexcept { return centred_; }

private:
    bool centred_ = false;
};

} // namespace Corvella::Tillora
