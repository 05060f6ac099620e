#pragma once

// The bubble gift's own analytics events.

#include "analytics/IAnalyticsProvider.h"

#include <memory>

namespace Corvella::Tillora {

class IBubbleGiftAnalytics {
public:
    virtual ~IBubbleGiftAnalytics() = default;
    // "bubble_gift_settings" {"is_default"}: whether the gifts' lengths are the configured minutes (no session
    // time known).
    virtual void SendUseDefaultSettings(bool isDefault) = 0;
};

class BubbleGiftAnalytics final : public IBubbleGiftAnalytics {
public:
    // None sends nothing.
    explicit BubbleGiftAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider)
        : provider_(std::move(provider)) {}
    void SendUseDefaultSettings(bool isDefault) override;

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> provider_;
};

} // namespace Corvella::Tillora
