#pragma once

// The user consent the mediation SDK has recorded, as the start-up's "session" event reports it. Until the SDK
// stand-in answers it, UnknownAdsUserConsent stands in: no consent recorded, geography "Unknown".

#include <optional>
#include <string>

namespace Corvella::Tillora {

class IAdsUserConsent {
public:
    virtual ~IAdsUserConsent() = default;
    // None while the SDK has no consent of the user recorded; otherwise whether the user consented.
    virtual std::optional<bool> HasUserConsent() const = 0;
    // The consent flow's user geography as the SDK names it.
    virtual std::string ConsentFlowUserGeography() const = 0;
};

class UnknownAdsUserConsent final : public IAdsUserConsent {
public:
    std::optional<bool> HasUserConsent() const override { return std::nullopt; }
    std::string ConsentFlowUserGeography() const override { return "Unknown"; }
};

} // namespace Corvella::Tillora
