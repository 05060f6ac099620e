#pragma once

#include "framework/core/Event.h"
#include "framework/core/IDisposable.h"

#include <functional>

namespace Corvella::Ads {

// The view an adapter puts under or around a shown ad (made by the view factory).
class IAdView : public IDisposable {
public:
    // Called when the player closes the view; the subscription ends with its handle.
    [[nodiscard]] virtual EventSubscription SubscribeDismissed(std::function<void()> handler) = 0;
    virtual bool CanBeDismissed() const = 0;
};

} // namespace Corvella::Ads
