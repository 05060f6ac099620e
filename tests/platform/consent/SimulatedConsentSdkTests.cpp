// The consent SDK stand-in through the engine's Java bridge: its answers a frame late, the form as a player reads
// and presses it, the values it stores for the next run, and the failures a test scripts.

#include "platform/consent/SimulatedConsentSdk.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/UISystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Engine {
namespace {

using ::testing::HasSubstr;

// A Java listener that notes the calls it gets (with the error code of a form error).
class NotingListener final : public AndroidJavaProxy {
public:
    explicit NotingListener(std::string javaInterface) : AndroidJavaProxy(std::move(javaInterface)) {}
    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        std::string call(method);
        if (const auto error = ObjectArg(args, 0)) {
            call += " " + std::to_string(error->Call<std::int32_t>("getErrorCode")) + " " +
                    error->Call<std::string>("getMessage");
        }
        calls.push_back(call);
        return {};
    }
    std::vector<std::string> calls;
};

class SimulatedConsentSdkTest : public Testing::EngineTest {
protected:
    void Install(bool insideRegion) {
        device = SimulatedAndroidDevice::CreateVm({});
        sdk = std::make_unique<SimulatedConsentSdk>(*device, SimulatedConsentSdkOptions{.InsideRegion = insideRegion});
        scope = std::make_unique<JavaVmScope>(device);
        activity = AndroidEngine::CurrentActivity();
        AndroidJavaClass entry(SimulatedConsentSdk::EntryClass);
        information = entry.CallStatic<AndroidJavaObjectPtr>("getConsentInformation", activity);
    }
    ~SimulatedConsentSdkTest() override {
        information.reset();
        activity.reset();
        scope.reset();
        sdk.reset();
    }
    // A new run on the same device: the stored preferences are saved and read again.
    void Restart() {
        information.reset();
        activity.reset();
        scope.reset();
        sdk.reset();
        runtime.reset();
        runtime = std::make_unique<EngineRuntime>(Options());
    }
    void Update() {
        auto builder = AndroidJavaObject::New(SimulatedConsentSdk::ParametersBuilderClass);
        builder->Call<AndroidJavaObjectPtr>("setTagForUnderAgeOfConsent", true);
        const auto parameters = builder->Call<AndroidJavaObjectPtr>("build");
        information->Call("requestConsentInfoUpdate", activity, parameters, success, failure);
    }
    void ShowForm() {
        AndroidJavaClass entry(SimulatedConsentSdk::EntryClass);
        entry.CallStatic("loadAndShowConsentFormIfRequired", activity, dismissed);
    }

    std::shared_ptr<JavaVm> device;
    std::unique_ptr<SimulatedConsentSdk> sdk;
    std::unique_ptr<JavaVmScope> scope;
    AndroidJavaObjectPtr activity;
    AndroidJavaObjectPtr information;
    std::shared_ptr<NotingListener> success = std::make_shared<NotingListener>("success");
    std::shared_ptr<NotingListener> failure = std::make_shared<NotingListener>("failure");
    std::shared_ptr<NotingListener> dismissed = std::make_shared<NotingListener>("dismissed");
};

TEST_F(SimulatedConsentSdkTest, OutsideTheRegionTheUpdateAnswersNotRequiredAFrameLateWithoutAForm) {
    Install(false);
    EXPECT_EQ(information->Call<std::int32_t>("getConsentStatus"), 0) << "before the first update";
    Update();
    EXPECT_TRUE(success->calls.empty()) << "a frame late";
    Frame();
    EXPECT_THAT(success->calls, ::testing::ElementsAre("onConsentInfoUpdateSuccess"));
    EXPECT_EQ(sdk->TagForUnderAgeOfConsent(), true);
    EXPECT_EQ(information->Call<std::int32_t>("getConsentStatus"), 1);
    EXPECT_FALSE(information->Call<bool>("isConsentFormAvailable"));
    EXPECT_TRUE(information->Call<bool>("canRequestAds"));
    EXPECT_EQ(
        information->Call<AndroidJavaObjectPtr>("getPrivacyOptionsRequirementStatus")->Call<std::int32_t>("ordinal"),
        1);
    ShowForm();
    Frame();
    EXPECT_THAT(dismissed->calls, ::testing::ElementsAre("onConsentFormDismissed"));
    EXPECT_FALSE(sdk->IsFormShowing());
}

TEST_F(SimulatedConsentSdkTest, InsideTheRegionTheFormReadsAsAPrivacyQuestionAndItsAnswerIsStoredForTheNextRun) {
    struct Case {
        const char* line;
        const char* purposes;
    };
    const Case cases[] = {{"Consent", "1111111111"}, {"2", "0000000000"}};
    for (const Case& c : cases) {
        Restart();
        PlayerPrefs::DeleteAll();
        Install(true);
        {
            UI::UISystem ui(*runtime);
            std::ostringstream out;
            Frontend::TextFrontEnd frontEnd(ui, out);
            Update();
            Frame();
            EXPECT_EQ(information->Call<std::int32_t>("getConsentStatus"), 2) << c.line;
            EXPECT_FALSE(information->Call<bool>("canRequestAds"));
            ShowForm();
            Frames(4);
            EXPECT_TRUE(sdk->IsFormShowing());
            EXPECT_THAT(out.str(), HasSubstr("Privacy")) << out.str();
            EXPECT_THAT(out.str(), HasSubstr("[1] Consent\n")) << out.str();
            EXPECT_THAT(out.str(), HasSubstr("[2] Do not consent\n")) << out.str();
            EXPECT_TRUE(frontEnd.Execute(c.line)) << c.line;
            Frames(3);
        }
        EXPECT_THAT(dismissed->calls, ::testing::ElementsAre("onConsentFormDismissed")) << c.line;
        EXPECT_FALSE(sdk->IsFormShowing());
        EXPECT_EQ(information->Call<std::int32_t>("getConsentStatus"), 3);
        EXPECT_TRUE(information->Call<bool>("canRequestAds"));
        EXPECT_EQ(PlayerPrefs::GetInt("IABTCF_gdprApplies"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("IABTCF_PurposeConsents"), c.purposes);
        const auto preferences = AndroidJavaClass(SimulatedConsentSdk::PreferenceManagerClass)
                                     .CallStatic<AndroidJavaObjectPtr>("getDefaultSharedPreferences", activity);
        EXPECT_EQ(preferences->Call<std::optional<std::string>>("getString", "IABTCF_PurposeConsents", nullptr),
                  c.purposes);
        EXPECT_EQ(preferences->Call<std::int32_t>("getInt", "IABTCF_gdprApplies", std::int32_t{0}), 1);
        EXPECT_EQ(preferences->Call<std::optional<std::string>>("getString", "missing", nullptr), std::nullopt);
        dismissed->calls.clear();
        success->calls.clear();

        // The next run (the same data folder) keeps the answer: no form.
        Restart();
        Install(true);
        Update();
        Frame();
        EXPECT_EQ(information->Call<std::int32_t>("getConsentStatus"), 3) << c.line;
        ShowForm();
        Frame();
        EXPECT_FALSE(sdk->IsFormShowing());
        EXPECT_THAT(dismissed->calls, ::testing::ElementsAre("onConsentFormDismissed"));
        dismissed->calls.clear();
        success->calls.clear();
    }
}

TEST_F(SimulatedConsentSdkTest, TheTestHandleScriptsFailuresHeldAnswersAndFormErrors) {
    Install(true);
    sdk->FailNextUpdate(3, "Network error");
    Update();
    Frame();
    EXPECT_THAT(failure->calls, ::testing::ElementsAre("onConsentInfoUpdateFailure 3 Network error"));
    EXPECT_TRUE(success->calls.empty());

    sdk->HoldUpdates(true);
    Update();
    Frames(3);
    EXPECT_TRUE(success->calls.empty()) << "held";
    EXPECT_EQ(sdk->ReleaseHeldUpdates(), 1);
    Frame();
    EXPECT_EQ(success->calls.size(), 1u);

    sdk->RaiseOnNextUpdate("no activity");
    try {
        Update();
        ADD_FAILURE() << "the request raises";
    } catch (const AndroidJavaException& error) {
        EXPECT_THAT(error.what(), HasSubstr("no activity"));
    }
    EXPECT_EQ(sdk->UpdateRequests(), 3);

    sdk->FailNextForm(7, "Form failed");
    ShowForm();
    Frame();
    EXPECT_THAT(dismissed->calls, ::testing::ElementsAre("onConsentFormDismissed 7 Form failed"));
    EXPECT_FALSE(sdk->IsFormShowing());
    EXPECT_FALSE(sdk->Answer(true)) << "no form to answer";
}

} // namespace
} // namespace Corvella::Engine
