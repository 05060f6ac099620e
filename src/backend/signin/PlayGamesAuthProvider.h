#pragma once

// Sign-in with Play Games services (version 2): the silent check ("isAuthenticated") or, with ForceSignIn,
// the interactive sign-in ("signIn"); then the current player's id and name; then, when a web client id is
// configured, a server authorization code for it ("requestServerSideAccess", no forced refresh). A player
// who is not signed in ends with NotAuthenticatedException; RequireOAuthTokens without a web client id fails
// before any call to the device ("Web Client ID is required to get OAuth tokens."). The device is reached
// through the engine's Java bridge (platform/android) and its tasks are awaited with
// AndroidUtility::WrapGmsTask: a failed task ends with the bridge's translation of its Java exception, a
// result the provider cannot read fails the sign-in. The token ends the waits with a cancellation. Every
// object the sign-in obtained from the device is released when it ends. Keeps no state between calls.

#include "backend/signin/AuthProvider.h"

#include <memory>
#include <string>

namespace Corvella::SignIn::PlayGames {

class PlayGamesAuthProvider final : public AuthProvider {
public:
    static constexpr const char* Id = "PlayGames";

    // The web client id may be empty.
    PlayGamesAuthProvider(std::shared_ptr<Logging::ILoggerFactory> loggerFactory, std::string playGamesWebClientId,
                          std::shared_ptr<IClock> clock);

protected:
    Task<AuthResultPtr> Authenticate(AuthFlags flags, FunnelPtr funnel, CancellationToken cancellationToken) override;
    bool GetPlatformSupported() const override { return true; }

private:
    std::string webClientId_;
};

} // namespace Corvella::SignIn::PlayGames
