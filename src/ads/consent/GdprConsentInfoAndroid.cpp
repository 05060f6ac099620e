/*
 * Reads consent values from the shared preferences object fetched once at construction; each read
 * goes to that object, so nothing is cached here.
 */
#include "ads/consent/GdprConsentInfoAndroid.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

GdprConsentInfoAndroid::GdprConsentInfoAndroid() {
    Engine::AndroidJavaClass manager(PreferenceManagerClass);
    preferences_ = manager.CallStatic<Engine::AndroidJavaObjectPtr>("getDefaultSharedPreferences",
                                                                    Engine::AndroidEngine::CurrentActivity());
    // Checked once here, so the reads can use the pointer without a test.
    if (!preferences_) {
        throw NullReferenceException("The device has no default shared preferences.");
    }
}

std::optional<std::string> GdprConsentInfoAndroid::GetString(std::string_view key) const {
    if (key.empty()) {
        return std::nullopt;
    }
    return preferences_->Call<std::optional<std::string>>("getString", key, nullptr);
}

std::int32_t GdprConsentInfoAndroid::GetInt(std::string_view key) const {
    if (key.empty()) {
        return 0;
    }
    // A missing key gives 0, which GdprApplies takes as GDPR not applying.
    return preferences_->Call<std::int32_t>("getInt", key, std::int32_t{0});
}

} // namespace Corvella::Ads
