// Sign-in with a Google account over the scripted native plug-in of the device.

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/GoogleAuthErrorCodes.h"
#include "backend/signin/GoogleAuthProvider.h"
#include "backend/signin/GoogleAuthResult.h"
#include "backend/signin/PlayGamesAuthResult.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/ScriptedGoogleSignIn.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::SignIn::Google {
namespace {

using Answer = Engine::ScriptedGoogleSignIn::Answer;

constexpr const char* ServerClientId = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";

// The fields are user id, display name, e-mail, ID token and server code, in the order in which
// the first test reads them back.
Engine::ScriptedGoogleSignIn::Account Account() {
    return {"1077", "Ann Example", "ann@example.com", "google-id-token", "4/server-code"};
}

class GoogleAuthProviderTest : public ::testing::Test {
protected:
    // Varies just the flags. Without a funnel or a token, a cancellation in these tests has to
    // come from the device or from Dispose.
    Task<AuthResultPtr> SignIn(AuthFlags flags = AuthFlags::None) {
        return provider_->AuthenticateAsync(flags, nullptr, {});
    }
    // Handles of the bridge this test holds open.
    std::int64_t OpenHandles() const { return Engine::AndroidJavaObject::LiveReferences() - handlesBefore_; }

    // The count of references is shared by the whole process, so OpenHandles subtracts this
    // starting value. It is declared first so that it is taken before other members can open a
    // handle.
    std::int64_t handlesBefore_ = Engine::AndroidJavaObject::LiveReferences();
    std::shared_ptr<Engine::JavaVm> vm_ = Engine::SimulatedAndroidDevice::CreateVm({});
    Engine::ScriptedGoogleSignIn device_{*vm_};
    // Directs bridge calls to this machine while it lives. It is declared before the provider and
    // is therefore destroyed after it, so handles are still given back under the right machine.
    Engine::JavaVmScope scope_{vm_};
    std::shared_ptr<GoogleAuthProvider> provider_ = std::make_shared<GoogleAuthProvider>(
        Logging::RecordingLoggerTarget::CreateFactory().first, ServerClientId, std::make_shared<ManualClock>());
};

TEST_F(GoogleAuthProviderTest, ASuccessCallbackGivesTheAccountWithItsTokenAndCode) {
    // With the answer queued beforehand, the sign-in completes inside the call and needs no
    // waiting.
    device_.Enqueue(Answer::Success(Account()));
    const auto attempt = SignIn();
    // The raw pointer stays valid because attempt keeps the result alive to the end of the test.
    const auto* result = dynamic_cast<const GoogleAuthResult*>(attempt.Result().get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ProviderId(), "Google");
    EXPECT_EQ(result->UserId(), "1077");
    EXPECT_EQ(result->DisplayName(), "Ann Example");
    EXPECT_EQ(result->Email(), "ann@example.com");
    EXPECT_EQ(result->IdToken(), "google-id-token");
    EXPECT_EQ(result->AuthCode(), "4/server-code");
    EXPECT_EQ(result->AccessToken(), std::nullopt);
    EXPECT_EQ(result->ToString(), "AuthResult(ProviderId=Google, UserId=1077)");
}

TEST_F(GoogleAuthProviderTest, FailureCallbacksBecomeCodedErrorsWithTheCodeInHexForShortMessages) {
    // Messages of fewer than five characters give way to the code in eight hex digits: 12501 is 3
    // * 4096 + 213, which is 0x30D5. A negative code shows its two's complement, so -1 becomes
    // 0xFFFFFFFF. "Oops!" has five characters and is kept. The last row has eight bytes but four
    // characters, so counting bytes would wrongly keep it.
    const struct {
        const char* name;
        std::string message;
        std::int32_t code;
        std::string expected;
    } cases[] = {
        {"3 characters", "abc", GoogleAuthErrorCodes::SignInCancelled, "0x000030D5 (12501)"},
        {"4 characters", "oops", GoogleAuthErrorCodes::NetworkError, "0x00000007 (7)"},
        {"empty", "", GoogleAuthErrorCodes::InternalError, "0x00000008 (8)"},
        {"negative code", "", GoogleAuthErrorCodes::SuccessCache, "0xFFFFFFFF (-1)"},
        {"5 characters", "Oops!", GoogleAuthErrorCodes::SignInFailed, "Oops! (12500)"},
        {"4 letters, more UTF-8 bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 10, "0x0000000A (10)"},
    };
    for (const auto& c : cases) {
        device_.Enqueue(Answer::Failed(c.message, c.code));
        const auto attempt = SignIn();
        try {
            attempt.Result();
            ADD_FAILURE() << c.name;
        } catch (const AuthenticateException& e) {
            EXPECT_EQ(e.Message(), c.expected) << c.name;
            // The code must also be readable as a number, so callers do not have to take it from
            // the message.
            EXPECT_EQ(e.ErrorCode(), c.code) << c.name;
            EXPECT_EQ(e.ProviderId(), "Google") << c.name;
        }
    }
}

TEST_F(GoogleAuthProviderTest, ADismissedSignInIsACancellation) {
    // The same code in a failure callback gives a coded error, as the table above has it. The kind
    // of callback decides, not the code.
    device_.Enqueue(Answer::Canceled("user dismissed", GoogleAuthErrorCodes::SignInCancelled));
    EXPECT_TRUE(SignIn(AuthFlags::ForceSignIn).IsCanceled());
}

TEST_F(GoogleAuthProviderTest, SilentAndInteractiveSignInsUseTheirOwnPlugInMethodsOverOneWrapper) {
    // None and RequireOAuthTokens both lead to signInSilent, and just ForceSignIn leads to signIn.
    // The three set-up calls appear once, ahead of the first sign-in.
    for (const auto flags : {AuthFlags::None, AuthFlags::RequireOAuthTokens, AuthFlags::ForceSignIn}) {
        device_.Enqueue(Answer::Success(Account()));
        SignIn(flags).Result();
    }
    EXPECT_EQ(device_.Calls(),
              (std::vector<std::string>{"new", "setGoogleSignIn", "init", "signInSilent", "signInSilent", "signIn"}));
    EXPECT_EQ(device_.ServerClientId(), ServerClientId);
    // The wrapper is kept; the activity handle of its set-up was given back.
    EXPECT_EQ(OpenHandles(), 1);
    provider_->Dispose();
    EXPECT_EQ(OpenHandles(), 0);
    EXPECT_THROW(SignIn().Result(), ObjectDisposedException);
}

TEST_F(GoogleAuthProviderTest, ALateOrRepeatedCallbackChangesNothing) {
    // Nothing is queued, so the sign-in stays open until the test answers it.
    const auto attempt = SignIn();
    EXPECT_FALSE(attempt.IsCompleted());
    EXPECT_TRUE(device_.AnswerWaiting(Answer::Success(Account())));
    // Calls the callback of the finished sign-in again. The second answer must neither change the
    // result nor throw for completing the same task twice.
    EXPECT_TRUE(device_.RepeatLast(Answer::Failed("second answer", 13)));
    EXPECT_EQ(attempt.Result()->UserId(), "1077");

    device_.Enqueue(Answer::Canceled("x", 16));
    EXPECT_TRUE(SignIn().IsCanceled());
    // The other way round: a success that follows a cancellation must not revive the sign-in or
    // make the provider busy again.
    EXPECT_TRUE(device_.RepeatLast(Answer::Success(Account())));
    EXPECT_FALSE(provider_->IsBusy());
}

TEST_F(GoogleAuthProviderTest, ASignInStillWaitingForThePlugInEndsCancelledWhenTheProviderIsDisposed) {
    const auto attempt = SignIn();
    // Disposing has to complete the open task, or its caller would wait for an answer that may not
    // come.
    provider_->Dispose();
    EXPECT_TRUE(attempt.IsCanceled());
}

TEST_F(GoogleAuthProviderTest, APlugInThatCannotBeSetUpFailsTheSignInAndKeepsNoHandle) {
    // Runs a sign-in and gives its error text, so both broken set-ups can be compared in one line.
    // Exceptions of another type pass through and fail the test.
    const auto failure = [this] {
        try {
            SignIn().Result();
        } catch (const AuthenticateException& e) {
            return e.Message();
        }
        return std::string("no AuthenticateException");
    };
    {
        // A device without the scripted plug-in, so set-up stops at finding the wrapper class.
        // This scope takes the place of the fixture's until the block ends.
        Engine::JavaVmScope bare(Engine::SimulatedAndroidDevice::CreateVm({}));
        EXPECT_EQ(failure(),
                  "Authenticate failed: java.lang.ClassNotFoundException: com.corvella.onetap.GoogleSignInWrapper");
        EXPECT_EQ(OpenHandles(), 0);
    }
    // The activity refuses the wrapper: the wrapper and the activity handle are both given back.
    auto refusing = Engine::SimulatedAndroidDevice::CreateVm({});
    // The wrapper class exists on this machine, so set-up gets one step further and fails when the
    // wrapper is handed to the activity, with two handles already open.
    Engine::ScriptedGoogleSignIn plugIn(*refusing);
    Engine::SimulatedAndroidDevice::Activity(*refusing)->DefineMethod(
        "setGoogleSignIn", [](Engine::JavaObject&, Engine::JavaArgs) -> Engine::JavaValue {
            Engine::JavaObject::Throw("java.lang.IllegalStateException", "activity finishing");
        });
    {
        Engine::JavaVmScope scope(refusing);
        EXPECT_EQ(failure(), "Authenticate failed: java.lang.IllegalStateException: activity finishing");
        EXPECT_EQ(OpenHandles(), 0);
    }
    // Set-up is tried again on the next sign-in.
    device_.Enqueue(Answer::Success(Account()));
    // Both inner scopes have ended, so this sign-in runs on the fixture's device with the same
    // provider that failed twice.
    EXPECT_EQ(SignIn().Result()->UserId(), "1077");
    EXPECT_EQ(OpenHandles(), 1);
}

TEST(GoogleAuthProviderConstruction, NeedsTheServerClientId) {
    try {
        // The other arguments are valid, so the exception can just concern the empty client id,
        // and its parameter name confirms that.
        GoogleAuthProvider(Logging::RecordingLoggerTarget::CreateFactory().first, "", std::make_shared<ManualClock>());
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "serverClientId");
    }
}

TEST(AuthProviderIds, MatchOnlyTheExactProviderIds) {
    const struct {
        const char* id;
        bool google;
        bool playGames;
    } cases[] = {{"Google", true, false},
                 {"google", false, false},
                 {"PlayGames", false, true},
                 {"playgames", false, false},
                 {"Null", false, false}};
    for (const auto& c : cases) {
        // A plain AuthResult with nothing but an id. The checks go by that id and its exact case,
        // not by the class of the result.
        const AuthResult result(c.id);
        EXPECT_EQ(GoogleAuthExtensions::IsGoogle(result), c.google) << c.id;
        EXPECT_EQ(PlayGames::PlayGamesAuthExtensions::IsPlayGames(result), c.playGames) << c.id;
    }
}

} // namespace
} // namespace Corvella::SignIn::Google
