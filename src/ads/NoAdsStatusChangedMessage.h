/*
 * Carries the two ownership flags, fixed when the message is built, and gives them to listeners
 * singly, combined or as text. There is no setter, so a later change of ownership needs a new
 * message.
 */
#pragma once

// Sent on the default messenger when the player's no-ads or no-interstitials ownership changes.

#include "framework/app/Message.h"

#include <string>

namespace Corvella::Tillora {

class NoAdsStatusChangedMessage : public Message {
public:
    NoAdsStatusChangedMessage(bool haveNoAds, bool haveNoInterstitials)
        : haveNoAds_(haveNoAds), haveNoInterstitials_(haveNoInterstitials) {}

    bool HaveNoAds() const noexcept { return haveNoAds_; }
    bool HaveNoInterstitials() const noexcept { return haveNoInterstitials_; }
    // Either flag is enough: (false, true) gives true, and only (false, false) gives false.
    bool HaveAnyNoAds() const noexcept { return haveNoAds_ || haveNoInterstitials_; }
    // "NoAdsStatusChangedMessage(HaveNoAds=True HaveNoInterstitials=False)".
    std::string ToString() const override {
        return std::string("NoAdsStatusChangedMessage(HaveNoAds=") + (haveNoAds_ ? "True" : "False") +
               " HaveNoInterstitials=" + (haveNoInterstitials_ ? "True" : "False") + ")";
    }

private:
    bool haveNoAds_;
    bool haveNoInterstitials_;
};

} // namespace Corvella::Tillora
