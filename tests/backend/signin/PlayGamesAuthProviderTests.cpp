// Sign-in with Play Games services over the scripted device: the check, the player, the server code, and
// every bridged object given back whatever happens.

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/PlayGamesAuthProvider.h"
#include "backend/signin/PlayGamesAuthResult.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/JavaGmsTask.h"
#include "platform/android/ScriptedPlayGames.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::SignIn::PlayGames {
namespace {

constexpr const char* WebClientId = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";

class PlayGamesAuthProviderTest : public ::testing::Test {
protected:
    // The client id differs between tests, so each one makes its own provider. An empty id stands
    // for an app without a web client.
    std::shared_ptr<PlayGamesAuthProvider> Provider(std::string webClientId) {
        return std::make_shared<PlayGamesAuthProvider>(Logging::RecordingLoggerTarget::CreateFactory().first,
                                                       std::move(webClientId), std::make_shared<ManualClock>());
    }
    // Reads the error text out of a finished attempt. Exceptions of another type are not caught
    // and fail the calling test.
    static std::string FailureMessage(const Task<AuthResultPtr>& attempt) {
        try {
            attempt.Result();
        } catch (const AuthenticateException& e) {
            return e.Message();
        }
        return "no AuthenticateException";
    }

    // Handles of the bridge this test holds open.
    std::int64_t OpenHandles() const { return Engine::AndroidJavaObject::LiveReferences() - handlesBefore_; }

    // Taken before the machine and the device exist, so that OpenHandles counts just what this
    // test opens. The members below depend on this order too, since the device and the scope both
    // need the machine.
    std::int64_t handlesBefore_ = Engine::AndroidJavaObject::LiveReferences();
    std::shared_ptr<Engine::JavaVm> vm_ = Engine::SimulatedAndroidDevice::CreateVm({});
    Engine::ScriptedPlayGames device_{*vm_};
    Engine::JavaVmScope scope_{vm_};
};

TEST_F(PlayGamesAuthProviderTest, ASignedInPlayerGivesIdNameAndTheServerCodeForTheWebClient) {
    // Unless told to hold its tasks, the device answers within the call, so the attempt is already
    // complete here.
    const auto attempt = Provider(WebClientId)->AuthenticateAsync(AuthFlags::None, nullptr, {});
    const auto* result = dynamic_cast<const PlayGamesAuthResult*>(attempt.Result().get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ProviderId(), "PlayGames");
    EXPECT_EQ(result->UserId(), "g01234567890123456789");
    EXPECT_EQ(result->DisplayName(), "Player");
    EXPECT_EQ(result->AuthCode(), "4/0AX4XfWh-code");
    // The order is part of the check: first whether the player is signed in, then who it is, then
    // the code for the web client.
    EXPECT_EQ(device_.Calls(),
              (std::vector<std::string>{"isAuthenticated", "getCurrentPlayer",
                                        std::string("requestServerSideAccess(") + WebClientId + ",false)"}));
    // This provider keeps no bridged object between sign-ins, so the count is back to zero without
    // Dispose.
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(PlayGamesAuthProviderTest, WithoutAWebClientIdNoCodeIsAskedForUnlessItIsRequired) {
    const auto provider = Provider("");
    const auto plain = provider->AuthenticateAsync(AuthFlags::ForceSignIn, nullptr, {});
    EXPECT_EQ(plain.Result()->AuthCode(), std::nullopt);
    // ForceSignIn puts signIn in the place of isAuthenticated, and the player is read afterwards
    // as usual. With no web client id the third call is left out and the code stays empty.
    EXPECT_EQ(device_.Calls(), (std::vector<std::string>{"signIn", "getCurrentPlayer"}));

    const auto required = provider->AuthenticateAsync(AuthFlags::RequireOAuthTokens, nullptr, {});
    EXPECT_EQ(FailureMessage(required), "Authenticate failed: Web Client ID is required to get OAuth tokens.");
    // Still the two calls of the first sign-in: a required code without a client id is refused
    // before the device is asked anything.
    EXPECT_EQ(device_.Calls().size(), 2u);
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(PlayGamesAuthProviderTest, APlayerWhoIsNotSignedInIsNotAuthenticated) {
    auto settings = Engine::ScriptedPlayGames::Settings{};
    // Has to be set before the sign-in, since the check is answered during the call.
    settings.SignedIn = false;
    device_.SetSettings(settings);
    const auto attempt = Provider(WebClientId)->AuthenticateAsync(AuthFlags::None, nullptr, {});
    EXPECT_THROW(attempt.Result(), NotAuthenticatedException);
    // The exception is already an AuthenticateException, so it gets no "Authenticate failed: " in
    // front. Reading Result a second time throws the same error again.
    EXPECT_EQ(FailureMessage(attempt), "Not authenticated");
    // The chain ends at the check. Neither the player nor a server code is asked for.
    EXPECT_EQ(device_.Calls(), (std::vector<std::string>{"isAuthenticated"}));
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(PlayGamesAuthProviderTest, AFailedDeviceTaskFailsTheSignInWithTheBridgesTranslationOfItsException) {
    // A Play-services exception keeps its class name in the text; a Java class with an error kind of its own
    // gives its message alone.
    const struct {
        const char* exceptionClass;
        const char* prefix;
    } kinds[] = {{Engine::ScriptedPlayGames::ApiExceptionClass, "com.google.android.gms.common.api.ApiException: "},
                 {"java.lang.SecurityException", ""}};
    for (const auto& kind : kinds) {
        // One failure for each step of the chain. The later the step, the more bridged objects are
        // open when it fails, and each of those paths has to give them back.
        for (const char* method : {"isAuthenticated", "getCurrentPlayer", "requestServerSideAccess"}) {
            SCOPED_TRACE(std::string(kind.exceptionClass) + " " + method);
            const std::string message = std::string("7: NETWORK_ERROR at ") + method;
            device_.SetFailure(method, message, kind.exceptionClass);
            const auto attempt = Provider(WebClientId)->AuthenticateAsync(AuthFlags::None, nullptr, {});
            // For getCurrentPlayer and the first kind this reads "Authenticate failed:
            // com.google.android.gms.common.api.ApiException: 7: NETWORK_ERROR at
            // getCurrentPlayer".
            EXPECT_EQ(FailureMessage(attempt), "Authenticate failed: " + std::string(kind.prefix) + message);
            EXPECT_EQ(OpenHandles(), 0);
            // Clears the failure before the next step is tried. If isAuthenticated kept failing,
            // the sign-in would never get as far as getCurrentPlayer.
            device_.SetFailure(method, std::nullopt);
        }
    }
}

TEST_F(PlayGamesAuthProviderTest, AResultTheProviderCannotReadFailsTheSignInInsteadOfLeavingItOpen) {
    // A device whose sign-in check answers an object without "isAuthenticated".
    vm_->DefineClass(Engine::ScriptedPlayGames::PlayGamesClassName)
        .DefineMethod("getGamesSignInClient", [](Engine::JavaObject&, Engine::JavaArgs) {
            auto client = std::make_shared<Engine::JavaObject>("com.google.android.gms.games.GamesSignInClient");
            client->DefineMethod("isAuthenticated", [](Engine::JavaObject&, Engine::JavaArgs) {
                // The task succeeds, so the error appears just when the provider reads its result.
                // An exception at that point has to end up in the attempt, or the attempt would
                // stay open.
                auto task = std::make_shared<Engine::JavaGmsTask>();
                task->SetResult(Engine::JavaRef(std::make_shared<Engine::JavaObject>("java.lang.Object")));
                return Engine::JavaValue(Engine::JavaRef(task));
            });
            return Engine::JavaValue(Engine::JavaRef(client));
        });
    const auto attempt = Provider(WebClientId)->AuthenticateAsync(AuthFlags::None, nullptr, {});
    // Checked first and with ASSERT, because the message can be read just from an attempt that has
    // ended.
    ASSERT_TRUE(attempt.IsCompleted());
    EXPECT_EQ(FailureMessage(attempt),
              "Authenticate failed: java.lang.NoSuchMethodError: no method isAuthenticated in java.lang.Object");
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(PlayGamesAuthProviderTest, TheTokenEndsAWaitAndTheLateDeviceAnswerIsHarmless) {
    // Leaves the device's tasks unanswered until CompleteHeld or CancelHeld, so the sign-in is
    // caught waiting at its first step.
    device_.HoldTasks(true);
    CancellationTokenSource source;
    const auto provider = Provider(WebClientId);
    const auto attempt = provider->AuthenticateAsync(AuthFlags::None, nullptr, source.Token());
    EXPECT_FALSE(attempt.IsCompleted());
    // Ends the wait at once although the device task is still open, and the provider is free for
    // another sign-in without waiting for the device.
    source.Cancel();
    EXPECT_TRUE(attempt.IsCanceled());
    EXPECT_FALSE(provider->IsBusy());
    // The late answer meets an attempt that is already over. It must not throw, and no handle may
    // be left once it has arrived.
    device_.CompleteHeld();
    EXPECT_EQ(OpenHandles(), 0);

    // A cancellation by the device itself is one too.
    const auto second = provider->AuthenticateAsync(AuthFlags::None, nullptr, {});
    // Tasks are still held, so this sign-in was waiting too. It was given no cancellable token, so
    // the cancellation can come just from the device task.
    device_.CancelHeld();
    EXPECT_TRUE(second.IsCanceled());
}

} // namespace
} // namespace Corvella::SignIn::PlayGames
