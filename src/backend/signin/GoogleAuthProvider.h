#pragma once

// Sign-in with a Google account through the native sign-in plug-in of the device
// ("com.corvella.onetap.GoogleSignInWrapper"): silent ("signInSilent") without ForceSignIn, interactive
// ("signIn") with it. The plug-in calls back once per request, on any thread: success gives the account's id,
// name, e-mail, identity token and authorization code; a dismissed sign-in ends as a cancellation; a failure
// as an AuthenticateException "<message> (<code>)", the message replaced by the code in hexadecimal
// ("0x000030D5") when it has 4 characters or fewer. A late or repeated callback changes nothing. The request
// cannot be withdrawn once handed to the plug-in, so the token plays no part, and the provider sets no time
// limit of its own. The plug-in is reached through the engine's Java bridge (platform/android); the wrapper
// object is made on the first sign-in and kept until disposal.

#include "backend/signin/AuthProvider.h"

#include "platform/android/AndroidJava.h"

#include "framework/core/TaskCompletionSource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::SignIn::Google {

class GoogleAuthResult;

class GoogleAuthProvider final : public AuthProvider {
public:
    static constexpr const char* Id = "Google";

    // ArgumentException "serverClientId" for an empty id (the OAuth web client id of the backend project).
    GoogleAuthProvider(std::shared_ptr<Logging::ILoggerFactory> loggerFactory, std::string serverClientId,
                       std::shared_ptr<IClock> clock);
    ~GoogleAuthProvider() override;

    void Dispose() override { AuthProvider::Dispose(); }

    // The plug-in's callbacks land here (the callbacks object forwards them).
    void OnResult(std::shared_ptr<const GoogleAuthResult> result, std::int32_t errorCode,
                  std::optional<std::string> errorMessage, bool cancelled);

protected:
    Task<AuthResultPtr> Authenticate(AuthFlags flags, FunnelPtr funnel, CancellationToken cancellationToken) override;
    bool GetPlatformSupported() const override { return true; }
    void Dispose(bool disposing) override;

private:
    Engine::AndroidJavaObjectPtr Wrapper();

    std::string serverClientId_;
    std::mutex mutex_;
    Engine::AndroidJavaObjectPtr wrapper_;
    std::optional<TaskCompletionSource<AuthResultPtr>> tcs_;
};

} // namespace Corvella::SignIn::Google
