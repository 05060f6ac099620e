// The cloud client of a game without a cloud backend: every refusal is an answer (no hang, no crash), nothing
// is raised, and the log says what was refused at Debug only (the analytics consent it takes is Information).

#include "backend/cloud/FirebaseException.h"
#include "backend/cloud/FirebaseExtensions.h"
#include "backend/cloud/OfflineFirebaseApi.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Cloud {
namespace {

// Each test gets a client whose log is recorded and whose sign-in completions are counted, so
// silence can be checked as well as answers.
class OfflineFirebaseApiTest : public ::testing::Test {
protected:
    OfflineFirebaseApiTest() {
        auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory();
        factory_ = factory;
        log_ = target;
        client_ = std::make_shared<OfflineFirebaseApi>(factory_->CreateLogger(OfflineFirebaseApi::Tag));
        // The subscription is kept in a member for the whole test, so a completion raised by any
        // later call shows up in raised_.
        signIns_ =
            client_->SignInCompleted().Subscribe([this](ISignInApi&, const SignInCompletedEventArgs&) { ++raised_; });
    }

    // Nothing above Debug was written, but the analytics consent of the initialization.
    void ExpectOnlyDebugLines() const {
        for (const auto& entry : log_->Entries()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the same words further inside a message exempt nothing.
            if (entry.Message.rfind("[Firebase] Analytics consent: ", 0) == 0) {
                continue;
            }
            // Levels compare by severity: Debug and anything below it pass, and the message is
            // printed to show which line was too loud.
            EXPECT_LE(entry.Level, Logging::LogLevel::Debug) << entry.Message;
        }
    }

    std::shared_ptr<Logging::ILoggerFactory> factory_;
    std::shared_ptr<Logging::RecordingLoggerTarget> log_;
    std::shared_ptr<OfflineFirebaseApi> client_;
    EventSubscription signIns_;
    int raised_ = 0;
};

// The refusal travels inside the result, not as a failed task. Code that only catches exceptions
// from the task would take the sign-in for a success, so it has to look at IsSignedIn() or
// Error().
TEST_F(OfflineFirebaseApiTest, EverySignInEndsAtOnceNotSignedInWithTheRefusalAndRaisesNothing) {
    using SignIn = std::function<Task<SignInResultPtr>(OfflineFirebaseApi&)>;
    // The mode is what the result must report even though nobody was signed in: the provider asked
    // for, or Anonimous for the automatic path.
    const struct {
        const char* name;
        SignIn signIn;
        PlayerSignInMode mode;
    } cases[] = {
        {"automatic", [](OfflineFirebaseApi& c) { return c.AuthenticateAsync({}); }, PlayerSignInMode::Anonimous},
        {"Apple", [](OfflineFirebaseApi& c) { return c.SignInAppleAsync({}); }, PlayerSignInMode::AppleId},
        {"Google", [](OfflineFirebaseApi& c) { return c.SignInGoogleAsync({}); }, PlayerSignInMode::Google},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Task<SignInResultPtr> task = c.signIn(*client_);
        // A pending or failed task ends the test here, before its result is taken.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const SignInResultPtr result = GetResult(task);
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->IsSignedIn());
        EXPECT_EQ(result->SignInMode(), c.mode);
        // This has to stop the test on failure, because rethrowing a null exception pointer in the
        // next line is undefined behaviour.
        ASSERT_TRUE(result->Error());
        EXPECT_THROW(std::rethrow_exception(result->Error()), FirebaseException);
    }
    EXPECT_FALSE(client_->IsSignedIn());
    // Checked after the loop, so it covers all three sign-ins together.
    EXPECT_EQ(raised_, 0);
    ExpectOnlyDebugLines();
}

// Reads answer with empty values, and removals and the push complete as if done, so callers carry
// on. The token requests are the calls here that end in an exception.
TEST_F(OfflineFirebaseApiTest, TheStartUpSignInEndsNormallyAndTheDataAndTokensAreRefusedWithoutAnError) {
    // The start-up routine over it, as the reachable desktop runs it: initialized, not signed in, no error.
    Task<> startUp = FirebaseExtensions::InitializeAndSignInAsync(
        client_, [] { return Engine::NetworkReachability::ReachableViaLocalAreaNetwork; },
        factory_->CreateLogger("Start"), {});
    ASSERT_TRUE(startUp.IsCompleted());
    EXPECT_NO_THROW(GetResult(startUp));

    EXPECT_TRUE(GetResult(client_->GetUserInboxMessagesAsync({})).empty());
    EXPECT_TRUE(GetResult(client_->GetGiftsAsync({})).empty());
    EXPECT_FALSE(GetResult(client_->GetUserProfileAsync("someone", {})).has_value());
    EXPECT_TRUE(client_->RemoveInboxMessageAsync("m1", {}).IsCompletedSuccessfully());
    EXPECT_TRUE(client_->RemoveGiftAsync("g1", {}).IsCompletedSuccessfully());
    EXPECT_TRUE(client_->PushUserDataAsync(std::make_shared<DatabaseUserDataDto>(), {}).IsCompletedSuccessfully());

    const Task<std::string> token = client_->GetTokenAsync(false, {});
    // A failed task counts as completed too, so this proves only that nothing is pending; the
    // error comes out when the result is taken.
    ASSERT_TRUE(token.IsCompleted());
    EXPECT_THROW(GetResult(token), FirebaseException);
    ASSERT_NE(client_->CvTokenProvider(), nullptr);
    // The token provider must refuse in the same way as the client's own method, here with the
    // flag set the other way.
    EXPECT_THROW(GetResult(client_->CvTokenProvider()->GetTokenAsync(true, {})), FirebaseException);
    EXPECT_EQ(raised_, 0);
    ExpectOnlyDebugLines();
}

// The consent as the cloud SDK's analytics would be given it: from the privacy consent handed in, everything
// granted without one, a reader that fails logged.
TEST_F(OfflineFirebaseApiTest, ItsInitializationTakesTheAnalyticsConsentFromThePrivacyConsent) {
    // The signals come back through four references, told apart only by position. Granting just
    // the last one makes a swapped or merged flag visible in the checks and in the logged text.
    struct Denied final : IGdprConsentInfo {
        void GetGoogleAnalyticsSignals(bool& analytics, bool& ads, bool& userData,
                                       bool& personalization) const override {
            analytics = ads = userData = personalization = false;
            personalization = true;
        }
    };
    struct Broken final : IGdprConsentInfo {
        void GetGoogleAnalyticsSignals(bool&, bool&, bool&, bool&) const override {
            throw InvalidOperationException("no preferences");
        }
    };
    // The fixture's client was built without a consent reader, which is the case where everything
    // is granted.
    EXPECT_TRUE(client_->InitializeAsync({}).IsCompletedSuccessfully());
    ASSERT_TRUE(client_->Consent().has_value());
    EXPECT_TRUE(client_->Consent()->AnalyticsStorage && client_->Consent()->AdPersonalization);

    auto denied = std::make_shared<OfflineFirebaseApi>(factory_->CreateLogger(OfflineFirebaseApi::Tag),
                                                       std::make_shared<Denied>());
    // Both clients write to the same recorded log, so it is emptied to make the count below cover
    // this initialization alone.
    log_->Clear();
    EXPECT_TRUE(denied->InitializeAsync({}).IsCompletedSuccessfully());
    EXPECT_FALSE(denied->Consent()->AnalyticsStorage);
    EXPECT_FALSE(denied->Consent()->AdUserData);
    EXPECT_TRUE(denied->Consent()->AdPersonalization);
    ASSERT_EQ(log_->Messages().size(), 1u);
    EXPECT_EQ(log_->Messages()[0], "[Firebase] Analytics consent: analytics storage denied, ad storage denied, ad user "
                                   "data denied, ad personalization granted");

    auto broken = std::make_shared<OfflineFirebaseApi>(factory_->CreateLogger(OfflineFirebaseApi::Tag),
                                                       std::make_shared<Broken>());
    log_->Clear();
    EXPECT_TRUE(broken->InitializeAsync({}).IsCompletedSuccessfully());
    // A reader that throws is not treated like a missing one: the consent stays unset instead of
    // falling back to granted. The initialization still succeeds, so the Error entry is what
    // reveals the failure.
    EXPECT_FALSE(broken->Consent().has_value());
    ASSERT_EQ(log_->Entries().size(), 1u);
    EXPECT_EQ(log_->Entries()[0].Level, Logging::LogLevel::Error);
}

} // namespace
} // namespace Corvella::Cloud
