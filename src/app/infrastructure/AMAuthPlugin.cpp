/*
 * Turns the outcome of a sign-in into an analytics event and a mark on the player. The result's
 * provider picks one branch, in which the event is sent before the player is marked; a result of a
 * third provider passes without effect.
 */
#include "app/infrastructure/AMAuthPlugin.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/signin/GoogleAuthResult.h"
#include "backend/signin/PlayGamesAuthResult.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

AMAuthPlugin::AMAuthPlugin(std::shared_ptr<Player2> player, std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
    : player_(std::move(player)), analytics_(std::move(analytics)) {
    // Both handlers dereference the analytics unchecked, so null is refused here. The player may
    // be null: the handlers test it and still send the event.
    if (!analytics_) {
        throw ArgumentNullException("analytics");
    }
}

void AMAuthPlugin::OnAuthenticateCompleted(const SignIn::AuthResult& result, const SignIn::FunnelPtr&) {
    if (SignIn::PlayGames::PlayGamesAuthExtensions::IsPlayGames(result)) {
        // A result without a user id still counts as a connection: the event and the player then
        // get an empty text.
        const std::string userId = result.UserId().value_or("");
        Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "play_games_connected")
            .AddParameter("play_games_id", userId)
            .Send();
        if (player_) {
            player_->SetConnectedWithPlayGames(userId);
        }
    } else if (SignIn::Google::GoogleAuthExtensions::IsGoogle(result)) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "Google_connect").Send();
        if (player_) {
            player_->SetConnectedWithGoogle(result.IdToken().value_or(""));
        }
    }
}

void AMAuthPlugin::OnAuthenticateFailed(const std::string&, const std::exception_ptr& error, const SignIn::FunnelPtr&) {
    AnalyticsExtensions::LogErrorEvent(*analytics_, SignInErrorEvent, ExceptionMessage(error));
}

} // namespace Corvella::Tillora
