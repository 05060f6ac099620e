#pragma once

// The TCF values of the device's default shared preferences, read through the engine's Java bridge
// ("android.preference.PreferenceManager".getDefaultSharedPreferences of the current activity, taken at
// construction): getInt(key, 0) and getString(key, null); an empty key answers 0 or none without asking.

#include "ads/consent/GdprConsentInfo.h"
#include "platform/android/AndroidJava.h"

namespace Corvella::Ads {

class GdprConsentInfoAndroid final : public GdprConsentInfo {
public:
    static constexpr const char* PreferenceManagerClass = "android.preference.PreferenceManager";

    // The bridge error when the preferences cannot be reached.
    GdprConsentInfoAndroid();

    std::optional<std::string> GetString(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key) const override;

private:
    Engine::AndroidJavaObjectPtr preferences_;
};

} // namespace Corvella::Ads
