// The consent strings the consent SDK leaves in the device's preferences (the GDPR flag, the purposes consented
// to, the purposes of legitimate interest) read into the analytics consent signals: any stored texts give an
// answer, and it is the one the rules give: everything allowed without GDPR; with it, analytics and ad storage
// for purpose 1, ad user data for purposes 1 and 7, ad personalization for purposes 3 and 4, a purpose granted
// by a "1" at its place in either text.
//
// Input: the stored gdprApplies (a decimal number; anything else stores none), then the purpose consents, then
// the legitimate interests, separated by line breaks (a missing part stores none).

#include "FuzzSupport.h"

#include "ads/consent/GdprConsentInfo.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

using namespace Corvella;

namespace {

class StoredValues final : public Ads::GdprConsentInfo {
public:
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto found = texts.find(std::string(key));
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::int32_t GetInt(std::string_view key) const override {
        const auto found = numbers.find(std::string(key));
        return found == numbers.end() ? 0 : found->second;
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> numbers;
};

bool Granted(const std::optional<std::string>& text, std::size_t purpose) {
    return text && text->size() >= purpose && (*text)[purpose - 1] == '1';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 12) {
        return 0;
    }
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\n', 3);
    StoredValues stored;
    std::optional<std::int32_t> gdprApplies;
    if (!parts.empty()) {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), number);
        if (error == std::errc{} && end == parts[0].data() + parts[0].size()) {
            gdprApplies = number;
            stored.numbers[Ads::GdprConsentInfo::GdprAppliesKey] = number;
        }
    }
    std::optional<std::string> consents;
    std::optional<std::string> interests;
    if (parts.size() > 1) {
        consents = std::string(parts[1]);
        stored.texts[Ads::GdprConsentInfo::PurposeConsentsKey] = *consents;
    }
    if (parts.size() > 2) {
        interests = std::string(parts[2]);
        stored.texts[Ads::GdprConsentInfo::PurposeLegitimateInterestsKey] = *interests;
    }

    bool analytics = false;
    bool adStorage = false;
    bool adUserData = false;
    bool adPersonalization = false;
    stored.GetGoogleAnalyticsSignals(analytics, adStorage, adUserData, adPersonalization);

    if (gdprApplies != 1) {
        Fuzz::Check(analytics && adStorage && adUserData && adPersonalization, "without GDPR not everything allowed");
        return 0;
    }
    const auto purpose = [&](std::size_t p) { return Granted(consents, p) || Granted(interests, p); };
    Fuzz::Check(analytics == purpose(1), "analytics storage is not purpose 1");
    Fuzz::Check(adStorage == purpose(1), "ad storage is not purpose 1");
    Fuzz::Check(adUserData == (purpose(1) && purpose(7)), "ad user data is not purposes 1 and 7");
    Fuzz::Check(adPersonalization == (purpose(3) && purpose(4)), "ad personalization is not purposes 3 and 4");
    for (std::int32_t p = -1; p <= 12; ++p) {
        Fuzz::Check(stored.IsPurposeGranted(p) == (p >= 1 && purpose(static_cast<std::size_t>(p))),
                    "a purpose granted otherwise");
    }
    return 0;
}
