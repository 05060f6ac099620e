// The consent provider over our consent SDK stand-in on a simulated device: the call rules of the base, the
// Android provider's mappings, update failures, the form and its errors, and the flow of the start-up.

#include "ads/consent/ConsentException.h"
#include "ads/consent/ConsentProviderFactory.h"
#include "ads/consent/GdprConsentInfo.h"
#include "ads/consent/GoogleConsentProviderAndroid.h"
#include "ads/consent/NullConsentProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/consent/SimulatedConsentSdk.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Ads {
namespace {

using Engine::SimulatedConsentSdk;
using ::testing::ElementsAre;

// Sets up a simulated device, the SDK on it, a recording logger and a provider that is not yet
// initialized. Each test drives the provider, advances frames so that the SDK can answer, then
// reads the statuses and the recorded lines.
class ConsentProviderTest : public Engine::Testing::EngineTest {
protected:
    explicit ConsentProviderTest(bool insideRegion = false)
        : device(Engine::SimulatedAndroidDevice::CreateVm({})), sdk(*device, {.InsideRegion = insideRegion}),
          scope(device) {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        records = recorder;
        // The provider is made in the body, once the device, the SDK and the scope exist. Its last
        // argument ends up as the under-age tag that the SDK receives with an update.
        provider = std::make_shared<GoogleConsentProviderAndroid>(loggers->CreateLogger("ConsentManager"), false);
    }
    // Runs before any member is destroyed, so the provider is disposed while the device and the
    // SDK still exist. One test disposes the provider itself, so Dispose has to accept a second
    // call.
    ~ConsentProviderTest() override { provider->Dispose(); }

    // Frames until the task ends (the SDK answers a frame late).
    void Run(const Task<>& task) {
        // The limit of 20 frames turns a task that never ends into a failed expectation instead of
        // a hanging test.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
            Frame();
        }
        // Holds for failed and cancelled operations too: the provider logs those and completes its
        // task normally, so tests look for failures in the log and the statuses.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    // Messages of exactly this level, not of higher ones, in the order they were recorded.
    std::vector<std::string> Lines(Logging::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& entry : records->Entries()) {
            if (entry.Level == level) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    // Declared first because the SDK and the scope are built from it. Members are destroyed in
    // reverse order, so the provider goes before the scope, the SDK and this pointer.
    std::shared_ptr<Engine::JavaVm> device;
    SimulatedConsentSdk sdk;
    Engine::JavaVmScope scope;
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> records;
    std::shared_ptr<GoogleConsentProviderAndroid> provider;
};

// The same setup on a device inside the consent region, where the update leaves consent required
// and a form available.
class RegionConsentProviderTest : public ConsentProviderTest {
protected:
    RegionConsentProviderTest() : ConsentProviderTest(true) {}
};

// Both mappings read the same numbers but differ at 3, which is Obtained as a consent status and
// Unknown as a privacy options status. Values outside the known range, here 4 and -1, read as
// Unknown in both.
TEST(ConsentMappingTest, TheSdksStatusesReadAsTheProvidersOnes) {
    struct Case {
        std::int32_t value;
        ConsentStatus consent;
        PrivacyOptionsRequirementStatus options;
    };
    const Case cases[] = {
        {0, ConsentStatus::Unknown, PrivacyOptionsRequirementStatus::Unknown},
        {1, ConsentStatus::NotRequired, PrivacyOptionsRequirementStatus::NotRequired},
        {2, ConsentStatus::Required, PrivacyOptionsRequirementStatus::Required},
        {3, ConsentStatus::Obtained, PrivacyOptionsRequirementStatus::Unknown},
        {4, ConsentStatus::Unknown, PrivacyOptionsRequirementStatus::Unknown},
        {-1, ConsentStatus::Unknown, PrivacyOptionsRequirementStatus::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GoogleConsentProviderAndroid::MapConsentStatus(c.value), c.consent) << c.value;
        EXPECT_EQ(GoogleConsentProviderAndroid::MapPrivacyOptionsStatus(c.value), c.options) << c.value;
    }
    EXPECT_EQ(ConsentException("Form failed", 7).ErrorCode(), 7);
    // The message carries the code in brackets after the text, the form the warnings in the tests
    // below are compared with.
    EXPECT_STREQ(ConsentException("Form failed", 7).what(), "Form failed (7)");
}

TEST_F(ConsentProviderTest, BeforeInitializationTheStatusesAreZeroAndTheRequestsAreRefused) {
    EXPECT_EQ(provider->GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(provider->PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::Unknown);
    EXPECT_EQ(provider->GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotDetermined);
    EXPECT_EQ(provider->GetConsentFormStatus(), ConsentFormStatus::Unknown);
    EXPECT_FALSE(provider->CanRequestAds());
    // The requests must throw from the call itself: the returned task is dropped, so an error
    // stored in it would go unseen and reach ADD_FAILURE.
    for (const auto& request : std::vector<std::function<Task<>()>>{
             [&] { return provider->ShowConsentFormIfRequiredAsync({}); },
             [&] { return provider->RequestTrackingAuthorizationIfRequiredAsync({}); }}) {
        try {
            request();
            ADD_FAILURE() << "refused before initialization";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "ConsentProvider is not initialized.");
        }
    }
    // Neither reading the statuses nor the refused requests may start an update in the SDK.
    EXPECT_EQ(sdk.UpdateRequests(), 0);
}

TEST_F(ConsentProviderTest, OutsideTheRegionTheUpdateAnswersNotRequiredWithoutAForm) {
    Run(provider->InitializeAsync({}));
    EXPECT_EQ(sdk.UpdateRequests(), 1);
    EXPECT_EQ(sdk.TagForUnderAgeOfConsent(), false);
    EXPECT_EQ(provider->GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(provider->PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::NotRequired);
    EXPECT_EQ(provider->GetConsentFormStatus(), ConsentFormStatus::Unavailable);
    EXPECT_TRUE(provider->CanRequestAds());
    // Asking for a form when none is available is not an error: the call logs an information line
    // and completes, and the SDK sees no form request.
    Run(provider->ShowConsentFormIfRequiredAsync({}));
    Run(provider->RequestTrackingAuthorizationIfRequiredAsync({}));
    EXPECT_EQ(sdk.FormRequests(), 0);
    // The whole list is compared in order, so an extra, absent or reordered information line fails
    // the test.
    EXPECT_THAT(Lines(Logging::LogLevel::Information),
                ElementsAre("InitializeAsync", "InitializeAsync completed", "ShowConsentFormIfRequiredAsync",
                            "Consent form is not available, probably personalized ads are disabled.",
                            "ShowConsentFormIfRequiredAsync completed", "RequestTrackingAuthorizationIfRequiredAsync",
                            "RequestTrackingAuthorizationIfRequiredAsync completed"));
    // The count returns to zero once the SDK has answered, which shows that no callback is left
    // registered.
    EXPECT_EQ(provider->PendingListeners(), 0u);
}

// An update error and a raised exception end differently. Error 3 is logged as a warning and the
// provider still counts as initialized; a request that raises is logged as an error and leaves it
// uninitialized. In both cases the one permitted call is used up.
TEST_F(ConsentProviderTest, InitializationHappensOnceEvenAfterAFailureAndAFailingPlatformLeavesZeroStatuses) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool initialized;
        // Null when the case expects no particular line.
        const char* logged;
    };
    const Case cases[] = {
        {"a success", [] {}, true, nullptr},
        {"an update that fails: a warning, and the provider answers what the SDK reports",
         [&] { sdk.FailNextUpdate(3, "Network error"); }, true, "requestConsentInfoUpdate failed: Network error (3)"},
        {"a request that raises", [&] { sdk.RaiseOnNextUpdate("no activity"); }, false, "InitializeAsync failed"},
    };
    for (const Case& c : cases) {
        // Each case needs its own provider, since an instance can be initialized once. The true is
        // the under-age tag checked after the loop, where the fixture's own provider passes false.
        provider = std::make_shared<GoogleConsentProviderAndroid>(loggers->CreateLogger("ConsentManager"), true);
        // Without this, a line logged by an earlier case could satisfy the search below.
        records->Clear();
        // Must precede InitializeAsync, because the arranged failure applies to the next update.
        c.arrange();
        Run(provider->InitializeAsync({}));
        EXPECT_EQ(provider->IsInitialized(), c.initialized) << c.name;
        if (c.logged) {
            const auto warnings = Lines(Logging::LogLevel::Warning);
            const auto errors = Lines(Logging::LogLevel::Error);
            // The update error is a warning and the raised one an error, so both lists are
            // searched.
            const bool found = std::find(warnings.begin(), warnings.end(), c.logged) != warnings.end() ||
                               std::find(errors.begin(), errors.end(), c.logged) != errors.end();
            EXPECT_TRUE(found) << c.name;
        }
        if (!c.initialized) {
            EXPECT_EQ(provider->GetConsentStatus(), ConsentStatus::Unknown) << c.name;
            EXPECT_FALSE(provider->CanRequestAds()) << c.name;
        }
        EXPECT_EQ(provider->PendingListeners(), 0u) << c.name;
        try {
            // Refused even after the failed case, so a caller cannot retry on the same instance
            // and has to create a new provider.
            provider->InitializeAsync({});
            ADD_FAILURE() << c.name << ": a second initialization";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "InitializeAsync can only be called once.") << c.name;
        }
    }
    EXPECT_EQ(sdk.TagForUnderAgeOfConsent(), true);
}

TEST_F(RegionConsentProviderTest, ACallWhileAnotherRunsIsRefusedAtOnceAndTheBusyFlagIsFreedAfterwards) {
    // Holding the answer keeps the initialization running, so the calls below meet a provider that
    // is still at work.
    sdk.HoldUpdates(true);
    const Task<> initializing = provider->InitializeAsync({});
    Frame();
    EXPECT_THROW(provider->InitializeAsync({}), InvalidOperationException) << "once only, whatever runs";
    EXPECT_THROW(provider->ShowConsentFormIfRequiredAsync({}), InvalidOperationException) << "not initialized yet";
    sdk.ReleaseHeldUpdates();
    Run(initializing);

    const Task<> form = provider->ShowConsentFormIfRequiredAsync({});
    Frames(3);
    // The overlap below needs a form that is really open; otherwise the calls could be refused for
    // another reason or be accepted.
    ASSERT_TRUE(sdk.IsFormShowing());
    // Both the other request and a repeat of the same one are refused while the form is open, and
    // the message tells this from the uninitialized refusal.
    for (const auto& overlapping :
         std::vector<std::function<Task<>()>>{[&] { return provider->RequestTrackingAuthorizationIfRequiredAsync({}); },
                                              [&] { return provider->ShowConsentFormIfRequiredAsync({}); }}) {
        try {
            overlapping();
            ADD_FAILURE() << "an overlapping call";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "ConsentProvider is busy.");
        }
    }
    sdk.Answer(true);
    Run(form);
    // Succeeds only if finishing the form has freed the busy flag.
    Run(provider->RequestTrackingAuthorizationIfRequiredAsync({}));
    // Still one: the refused second request never reached the SDK.
    EXPECT_EQ(sdk.FormRequests(), 1);
    provider->Dispose();
    EXPECT_THROW(provider->ShowConsentFormIfRequiredAsync({}), ObjectDisposedException);
}

// Cancelling is the way out when the SDK stays silent. The task then completes normally, the
// failure is logged as an error, and the listener is removed so that a late answer finds nothing
// to call.
TEST_F(ConsentProviderTest, AnUpdateThatNeverAnswersEndsWithTheTokenAndLeavesTheProviderUninitialized) {
    sdk.HoldUpdates(true);
    CancellationTokenSource startUp;
    const Task<> initializing = provider->InitializeAsync(startUp.Token());
    Frames(3);
    EXPECT_FALSE(initializing.IsCompleted()) << "the SDK holds its answer";
    startUp.Cancel();
    Run(initializing);
    EXPECT_FALSE(provider->IsInitialized());
    EXPECT_THAT(Lines(Logging::LogLevel::Error), ElementsAre("InitializeAsync failed"));
    EXPECT_EQ(provider->PendingListeners(), 0u);
    // A late answer changes nothing.
    sdk.ReleaseHeldUpdates();
    Frames(2);
    EXPECT_FALSE(provider->IsInitialized());
    // The released answer does not initialize the provider afterwards, so requests stay refused.
    EXPECT_THROW(provider->ShowConsentFormIfRequiredAsync({}), InvalidOperationException);
}

// Follows the statuses from Required, with ads not allowed, to Obtained, with ads allowed. The
// task stays open for as long as the player has not answered.
TEST_F(RegionConsentProviderTest, InsideTheRegionTheFormIsShownAndItsAnswerIsObtained) {
    Run(provider->InitializeAsync({}));
    EXPECT_EQ(provider->GetConsentStatus(), ConsentStatus::Required);
    EXPECT_EQ(provider->GetConsentFormStatus(), ConsentFormStatus::Available);
    EXPECT_EQ(provider->PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::Required);
    EXPECT_FALSE(provider->CanRequestAds());
    const Task<> form = provider->ShowConsentFormIfRequiredAsync({});
    Frames(5);
    EXPECT_TRUE(sdk.IsFormShowing());
    EXPECT_FALSE(form.IsCompleted()) << "the player answers the form";
    // A refusal is still an answer: the status becomes Obtained and ads may be requested, while
    // the stored purposes are all zeros.
    EXPECT_TRUE(sdk.Answer(false));
    Run(form);
    EXPECT_EQ(provider->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(provider->CanRequestAds());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IABTCF_gdprApplies"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("IABTCF_PurposeConsents"), "0000000000");
    EXPECT_EQ(provider->PendingListeners(), 0u);
}

// Each failure logs a warning with its code, and the quiet ones, 2 and 4, log nothing more. Code 7
// also adds one error entry that carries the exception.
TEST_F(RegionConsentProviderTest, FormErrors2And4EndQuietlyAndOthersAreLoggedAsAConsentException) {
    struct Case {
        std::int32_t code;
        bool quiet;
    };
    const Case cases[] = {{2, true}, {4, true}, {7, false}};
    for (const Case& c : cases) {
        provider = std::make_shared<GoogleConsentProviderAndroid>(loggers->CreateLogger("ConsentManager"), false);
        Run(provider->InitializeAsync({}));
        // Drops the lines of the initialization, so that the exact lists below hold the form's
        // lines alone.
        records->Clear();
        sdk.FailNextForm(c.code, "Form failed");
        Run(provider->ShowConsentFormIfRequiredAsync({}));
        EXPECT_THAT(
            Lines(Logging::LogLevel::Warning),
            ElementsAre("loadAndShowConsentFormIfRequired failed: Form failed (" + std::to_string(c.code) + ")"))
            << c.code;
        const auto failures = Lines(Logging::LogLevel::Error);
        EXPECT_EQ(failures.size(), c.quiet ? 0u : 1u) << c.code;
        if (!c.quiet) {
            // Kept as one local list, because the iterators compared below must come from the same
            // container.
            const auto entries = records->Entries();
            const auto failed = std::find_if(entries.begin(), entries.end(),
                                             [](const auto& e) { return e.Level == Logging::LogLevel::Error; });
            // Guards the dereference of the found entry that follows.
            ASSERT_NE(failed, entries.end());
            try {
                // The entry stores the exception, so it is rethrown to check its type; any type
                // other than ConsentException escapes the catch and fails the test.
                std::rethrow_exception(failed->Exception);
            } catch (const ConsentException& error) {
                EXPECT_EQ(error.ErrorCode(), 7);
            }
        }
        EXPECT_FALSE(sdk.IsFormShowing()) << c.code;
        EXPECT_EQ(provider->PendingListeners(), 0u) << c.code;
    }
}

TEST_F(RegionConsentProviderTest, TheFlowInitializesShowsTheFormThenAsksForTracking) {
    auto logger = loggers->CreateLogger("ConsentManager");
    const Task<> flow = ConsentProviderExtensions::InitializeAndRequestConsentAsync(provider, {});
    // Waits up to 10 frames, since the flow has to finish the update before it can open the form.
    for (int i = 0; i < 10 && !sdk.IsFormShowing(); ++i) {
        Frame();
    }
    ASSERT_TRUE(sdk.IsFormShowing());
    // Accepting stores ones for all the purposes, where the refusal in the earlier test stored
    // zeros.
    sdk.Answer(true);
    Run(flow);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("IABTCF_PurposeConsents"), "1111111111");
    const auto lines = Lines(Logging::LogLevel::Information);
    // The tracking request logs the last line, so it ran after the form was answered.
    EXPECT_EQ(lines.back(), "RequestTrackingAuthorizationIfRequiredAsync completed");

    // A later start: the stored answer is kept and no form is shown.
    auto later = std::make_shared<GoogleConsentProviderAndroid>(logger, false);
    // Nobody answers a form here, so a flow that opened one would not finish within the frames Run
    // allows.
    Run(ConsentProviderExtensions::InitializeAndRequestConsentAsync(later, {}));
    EXPECT_EQ(later->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(sdk.IsFormShowing());
    // The fixture disposes only its own provider, so this one is disposed here.
    later->Dispose();
}

// A null logger is refused with an exception, so the factory never returns a provider without one.
TEST(ConsentFactoryTest, TheFactoryGivesTheAndroidProviderAndTheNullProviderAllowsEverything) {
    EXPECT_THROW(ConsentProviderFactory::CreateConsentProvider(nullptr, false), ArgumentNullException);
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto provider = ConsentProviderFactory::CreateConsentProvider(factory->CreateLogger("Consent"), false);
    EXPECT_NE(std::dynamic_pointer_cast<GoogleConsentProviderAndroid>(provider), nullptr);
    const auto& null = NullConsentProvider::Instance();
    EXPECT_EQ(null->GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(null->PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::NotRequired);
    // Allowing ads does not imply tracking permission: that status stays undetermined, just as the
    // form status stays unknown.
    EXPECT_EQ(null->GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotDetermined);
    EXPECT_EQ(null->GetConsentFormStatus(), ConsentFormStatus::Unknown);
    EXPECT_TRUE(null->CanRequestAds());
    // Already complete on return, with no frames run, so callers can await it without an engine.
    EXPECT_TRUE(null->InitializeAsync({}).IsCompletedSuccessfully());
}

} // namespace
} // namespace Corvella::Ads
