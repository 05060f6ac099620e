#pragma once

// The root's sign-in plug-in: a Play Games sign-in sends "play_games_connected" with the user id and marks the
// player connected with Play Games; a Google sign-in sends "Google_connect" and marks the player connected
// with Google (by the identity token); a failed sign-in sends error event 8 with the error's message.

#include "analytics/IAnalyticsProvider.h"
#include "backend/signin/IAuthProvider.h"
#include "player/state/Player2.h"

#include <memory>

namespace Corvella::Tillora {

class AMAuthPlugin final : public SignIn::AuthProviderPlugin {
public:
    static constexpr std::int32_t SignInErrorEvent = 8;

    AMAuthPlugin(std::shared_ptr<Player2> player, std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

    void OnAuthenticateCompleted(const SignIn::AuthResult& result, const SignIn::FunnelPtr& funnel) override;
    void OnAuthenticateFailed(const std::string& providerId, const std::exception_ptr& error,
                              const SignIn::FunnelPtr& funnel) override;

private:
    std::shared_ptr<Player2> player_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
};

} // namespace Corvella::Tillora
