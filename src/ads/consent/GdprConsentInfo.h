#pragma once

// The consent strings of the IAB Transparency and Consent Framework that the consent SDK leaves in the device's
// default shared preferences, and the analytics consent signals they give: without GDPR (no stored
// "IABTCF_gdprApplies" of 1) every signal is allowed; with it, a purpose p is granted when character p (from 1) of
// "IABTCF_PurposeConsents" or of "IABTCF_PurposeLegitimateInterests" is "1" (a missing or shorter text grants
// nothing). Analytics and ad storage need purpose 1, ad user data purposes 1 and 7, ad personalization 3 and 4.

#include "backend/cloud/IGdprConsentInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Ads {

class GdprConsentInfo : public Cloud::IGdprConsentInfo {
public:
    static constexpr const char* GdprAppliesKey = "IABTCF_gdprApplies";
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* PurposeLegitimateInterestsKey = "IABTCF_PurposeLegitimateInterests";

    // Stores nothing, allows everything.
    static const std::shared_ptr<GdprConsentInfo>& Null();

    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key) const = 0;

    bool GdprApplies() const { return GetInt(GdprAppliesKey) == 1; }
    std::optional<std::string> PurposeConsents() const { return GetString(PurposeConsentsKey); }
    std::optional<std::string> PurposeLegitimateInterests() const { return GetString(PurposeLegitimateInterestsKey); }
    // Purpose p (from 1) by consent or legitimate interest.
    bool IsPurposeGranted(std::int32_t purpose) const;

    void GetGoogleAnalyticsSignals(bool& allowAnalyticsStorage, bool& allowAdStorage, bool& allowAdUserData,
                                   bool& allowAdPersonalization) const override;
};

// GetInt gives 0, GetString none.
class NullConsentInfo final : public GdprConsentInfo {
public:
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    std::int32_t GetInt(std::string_view) const override { return 0; }
};

} // namespace Corvella::Ads
