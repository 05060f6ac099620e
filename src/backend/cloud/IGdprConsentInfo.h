#pragma once

// The platform's privacy consent as the analytics start-up reads it: when GDPR applies each signal comes
// from the stored consent purposes, otherwise all four are allowed. The advertising module serves it.

namespace Corvella::Cloud {

class IGdprConsentInfo {
public:
    virtual ~IGdprConsentInfo() = default;
    virtual void GetGoogleAnalyticsSignals(bool& analyticsStorage, bool& adStorage, bool& adUserData,
                                           bool& adPersonalization) const = 0;
};

} // namespace Corvella::Cloud
