/*
 * Turns stored purpose strings into yes or no answers. All lookups end in one helper that reads a
 * single character, and a purpose counts when either of the two strings grants it.
 */
#include "ads/consent/GdprConsentInfo.h"

namespace Corvella::Ads {
namespace {

// The range tests come before the index: purpose 0 or a negative one stops at the first, and
// purpose 7 in a string of 4 at the size.
bool IsGrantedIn(const std::optional<std::string>& purposes, std::int32_t purpose) {
    return purpose >= 1 && purposes && purposes->size() >= static_cast<std::size_t>(purpose) &&
           (*purposes)[static_cast<std::size_t>(purpose - 1)] == '1';
}

} // namespace

const std::shared_ptr<GdprConsentInfo>& GdprConsentInfo::Null() {
    static const std::shared_ptr<GdprConsentInfo> instance = std::make_shared<NullConsentInfo>();
    return instance;
}

bool GdprConsentInfo::IsPurposeGranted(std::int32_t purpose) const {
    return IsGrantedIn(PurposeConsents(), purpose) || IsGrantedIn(PurposeLegitimateInterests(), purpose);
}

void GdprConsentInfo::GetGoogleAnalyticsSignals(bool& allowAnalyticsStorage, bool& allowAdStorage,
                                                bool& allowAdUserData, bool& allowAdPersonalization) const {
    if (!GdprApplies()) {
        allowAnalyticsStorage = allowAdStorage = allowAdUserData = allowAdPersonalization = true;
        return;
    }
    // Read once for all lookups below. Consents "1011" without interests allow both storages and
    // personalization, but not user data, as character 7 is absent.
    const std::optional<std::string> consents = PurposeConsents();
    const std::optional<std::string> interests = PurposeLegitimateInterests();
    const auto granted = [&](std::int32_t purpose) {
        return IsGrantedIn(consents, purpose) || IsGrantedIn(interests, purpose);
    };
    allowAnalyticsStorage = granted(1);
    allowAdStorage = granted(1);
    allowAdUserData = granted(1) && granted(7);
    allowAdPersonalization = granted(3) && granted(4);
}

} // namespace Corvella::Ads
