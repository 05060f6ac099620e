#pragma once

// The view of a presentation that has none: nothing to subscribe to, never dismissible, nothing to dispose.

#include "ads/core/IAdView.h"

#include <memory>

namespace Corvella::Ads {

class NullAdView final : public IAdView {
public:
    static const std::shared_ptr<NullAdView>& Instance();

    EventSubscription SubscribeDismissed(std::function<void()>) override { return {}; }
    bool CanBeDismissed() const override { return false; }
    void Dispose() override {}
};

} // namespace Corvella::Ads
