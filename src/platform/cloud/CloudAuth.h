#pragma once

// The authentication of the cloud SDK stand-in. A user signs in with a custom token issued by the credentials
// service (checked against the project's secret, see CustomTokens) or with a credential of an identity
// provider (a Google identity token or a Play Games server code) that the scripted device issued and
// registered with AddProviderAccount; anything else is refused. The signed-in user gets ID tokens signed the
// same way, a new one on every forced refresh. Operations complete at once on the calling thread, as tasks.
// Tests can make every operation fail. Thread-safe.

#include "platform/cloud/CloudException.h"

#include "framework/core/Task.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Corvella::Cloud {

// The providers of identity credentials, as the SDK names them.
struct AuthProviders {
    static constexpr const char* Google = "google.com";
    static constexpr const char* PlayGames = "playgames.google.com";
    static constexpr const char* Custom = "custom";
};

// A credential of an identity provider.
struct AuthCredential {
    std::string Provider;
    // The identity token (Google) or the server authorization code (Play Games).
    std::string Secret;

    static AuthCredential Google(std::string idToken) { return {AuthProviders::Google, std::move(idToken)}; }
    static AuthCredential PlayGames(std::string serverAuthCode) {
        return {AuthProviders::PlayGames, std::move(serverAuthCode)};
    }
};

struct CloudUser {
    std::string UserId;
    // How the user signed in (one of AuthProviders).
    std::string ProviderId;
};

class CloudAuth {
public:
    static constexpr std::int32_t InvalidCustomTokenCode = 17000;
    static constexpr std::int32_t InvalidCredentialCode = 17004;
    static constexpr std::int32_t NoSignedInUserCode = 17008;
    static constexpr std::int32_t UnavailableCode = 17020;

    // The secret that custom and ID tokens are signed with; may be empty, custom tokens are then refused.
    explicit CloudAuth(std::string projectSecret);

    // The user of the token; CloudException InvalidCustomTokenCode for a token that is not signed with the
    // project's secret.
    Task<CloudUser> SignInWithCustomTokenAsync(std::string token);
    // The user registered for the credential; CloudException InvalidCredentialCode for an unknown one.
    Task<CloudUser> SignInWithCredentialAsync(AuthCredential credential);
    std::optional<CloudUser> CurrentUser() const;
    // The current user's ID token (a new one with forceRefresh); CloudException NoSignedInUserCode without one.
    Task<std::string> GetIdTokenAsync(bool forceRefresh);
    void SignOut();

    // --- the scripted device and tests ---

    // Makes the provider's credential sign in as the user id.
    void AddProviderAccount(AuthCredential credential, std::string userId);
    // Whether the token is an ID token this authentication issued, with its user id.
    bool VerifyIdToken(const std::string& idToken, std::string& userId) const;
    // While a message is set, every sign-in and token request fails with CloudException UnavailableCode.
    void SetFailure(std::optional<std::string> message);
    std::int32_t SignInCount() const;

private:
    template <typename T> Task<T> Fail(std::int32_t code, std::string message);
    bool TakeFailure(std::string& message) const;
    CloudUser SetUser(std::string userId, std::string providerId);

    const std::string projectSecret_;
    mutable std::mutex mutex_;
    std::optional<CloudUser> user_;
    std::int64_t tokenSerial_ = 0;
    std::optional<std::string> currentIdToken_;
    std::map<std::pair<std::string, std::string>, std::string> providerAccounts_;
    std::optional<std::string> failure_;
    std::int32_t signInCount_ = 0;
};

} // namespace Corvella::Cloud
