#pragma once

// Our stand-in of the platform's privacy consent SDK, installed on a simulated device's Java VM (as the scripted
// sign-in services are). It defines:
//
// | Java class or object                                       | members                                         |
// | "com.corvella.consent.UserConsent"                         | static getConsentInformation(activity), static   |
// |                                                            | loadAndShowConsentFormIfRequired(activity, l)   |
// | "com.corvella.consent.ConsentRequestParameters$Builder"    | new, setTagForUnderAgeOfConsent(bool), build()  |
// | the consent information                                    | requestConsentInfoUpdate(activity, parameters,  |
// |                                                            | success, failure), getConsentStatus() (0 before |
// |                                                            | the first update, then 1 not required, 2        |
// |                                                            | required, 3 obtained), getPrivacyOptions-       |
// |                                                            | RequirementStatus() (ordinal 1 or 2),           |
// |                                                            | isConsentFormAvailable(), canRequestAds()       |
// | a form error                                               | getErrorCode(), getMessage()                    |
// | "android.preference.PreferenceManager"                     | static getDefaultSharedPreferences(context):    |
// |                                                            | getInt(key, default), getString(key, default)   |
// | the activity                                               | runOnUiThread(Runnable)                         |
//
// The default shared preferences are the engine's stored preferences, so what the form writes lasts across
// runs. Inside the consent region (SimulatedConsentSdkOptions::InsideRegion), a first start answers Required and
// has a form: a full-screen overlay over an input blocker ("Privacy", "Consent", "Do not consent"). "Consent"
// writes IABTCF_gdprApplies 1 and ten "1" purposes, "Do not consent" ten "0"; both make the status Obtained,
// and a later start shows no form. Outside the region (the default) the answer is NotRequired, without a form.
//
// Every answer comes one frame late (posted to the engine's main thread); the form runs on the main thread. The
// test handle scripts update failures, held updates and form errors.
//
//   auto vm = SimulatedAndroidDevice::CreateVm({});
//   SimulatedConsentSdk consent(*vm, {.InsideRegion = true});   // before the VM is installed or used
//   JavaVmScope scope(vm);

#include "platform/android/JavaVm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {

struct SimulatedConsentSdkOptions {
    bool InsideRegion = false;
};

class SimulatedConsentSdk {
public:
    static constexpr const char* EntryClass = "com.corvella.consent.UserConsent";
    static constexpr const char* ParametersBuilderClass = "com.corvella.consent.ConsentRequestParameters$Builder";
    static constexpr const char* PreferenceManagerClass = "android.preference.PreferenceManager";
    // The stand-in's own record of the answer in the stored preferences.
    static constexpr const char* StatusKey = "consent_sdk_status";
    static constexpr std::int32_t PurposeCount = 10;
    static constexpr const char* FormName = "Privacy";
    static constexpr const char* ConsentButton = "Consent";
    static constexpr const char* RefuseButton = "Do not consent";

    // Installs the SDK on the VM (a simulated device: the activity is its AndroidEngine::PlayerClass
    // "currentActivity"). The classes stay on the VM; once this object is gone they answer nothing.
    SimulatedConsentSdk(JavaVm& vm, SimulatedConsentSdkOptions options);
    ~SimulatedConsentSdk();
    SimulatedConsentSdk(const SimulatedConsentSdk&) = delete;
    SimulatedConsentSdk& operator=(const SimulatedConsentSdk&) = delete;

    // --- the test handle ---
    // The next update answers its failure listener with this error.
    void FailNextUpdate(std::int32_t code, std::string message);
    // The next update request raises (java.lang.IllegalStateException with the message) instead of answering.
    void RaiseOnNextUpdate(std::string message);
    // While held, updates wait without answer until ReleaseHeldUpdates.
    void HoldUpdates(bool hold);
    // Answers the updates that were held; how many.
    std::int32_t ReleaseHeldUpdates();
    // The next form request ends with this error, without showing anything.
    void FailNextForm(std::int32_t code, std::string message);
    // Presses the shown form's button; false without a form.
    bool Answer(bool consent);

    bool IsFormShowing() const;
    std::int32_t UpdateRequests() const;
    std::int32_t FormRequests() const;
    std::optional<bool> TagForUnderAgeOfConsent() const;
    // The status the SDK answers now (0 before the first update).
    std::int32_t Status() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Engine
