#pragma once

// Sent on the default messenger by the house banner whenever it reports whether it is enabled; the no-ads
// close-banner button remembers the last flag.

#include "framework/app/Message.h"

#include <string>

namespace Corvella::Tillora {

class DefaultBannerMessage : public Message {
public:
    explicit DefaultBannerMessage(bool isEnable) : isEnable_(isEnable) {}

    bool IsEnable() const noexcept { return isEnable_; }
    // "DefaultBannerMessage(True)".
    std::string ToString() const override {
        return std::string("DefaultBannerMessage(") + (isEnable_ ? "True" : "False") + ")";
    }

private:
    bool isEnable_;
};

} // namespace Corvella::Tillora
