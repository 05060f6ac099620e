#pragma once

// The root's reactions over the game, connected once the game is composed: the inventory's awards and
// consumptions as analytics (with the profile's spent coins), the purchasing service's store start (error
// event 9 when it fails) and the sign-in source's completed sign-ins (none on the desktop: a stand-in that
// never signs in), and the root's pausing of the composed live features and message reactions over what the
// game has. The root owns them and ends what feeds them when it is disposed; they hold the game weakly.

#include "account/LocalNotifications.h"
#include "analytics/IAnalyticsProvider.h"
#include "app/GameFeaturePausing.h"
#include "app/root/AMSignInReaction.h"
#include "backend/cloud/ISignInApi.h"
#include "platform/billing/IStoreService.h"
#include "store/IPurchasingApi.h"
#include "ui/popups/framework/PopupServices.h"

#include <functional>
#include <memory>
#include <span>

namespace Corvella::App {

class AM;
class FeatureComposition;
class PlayGame;

// `notifications`: the local notifications of the word-tip reminder (null: none).
void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game,
                          std::shared_ptr<Tillora::ILocalNotifications> notifications);

// The store start's reaction: error event 9 on `events` when the purchasing service's initialization fails
// (its answer comes through the service's event). Held by the root.
void ConnectStoreStartReaction(AM& root, const std::shared_ptr<Tillora::IPurchasingApi>& purchasing,
                               std::shared_ptr<Analytics::IAnalyticsProvider> events);

// The desktop game has no cloud client: nobody signs in, and its event is never raised by it.
class NoCloudSignIn final : public Cloud::ISignInApi {
public:
    Event<ISignInApi&, const Cloud::SignInCompletedEventArgs&>& SignInCompleted() override { return completed_; }
    bool IsAppleUser() const override { return false; }
    bool IsGoogleUser() const override { return false; }
    bool IsSignedIn() const override { return false; }
    Task<Cloud::SignInResultPtr> AuthenticateAsync(CancellationToken) override { return NotSignedIn(); }
    Task<Cloud::SignInResultPtr> SignInAppleAsync(CancellationToken) override { return NotSignedIn(); }
    Task<Cloud::SignInResultPtr> SignInGoogleAsync(CancellationToken) override { return NotSignedIn(); }

private:
    static Task<Cloud::SignInResultPtr> NotSignedIn() { return Task<Cloud::SignInResultPtr>::FromResult(nullptr); }

    Event<ISignInApi&, const Cloud::SignInCompletedEventArgs&> completed_;
};

// What the sign-in reaction reaches of the game: its event manager and placements, the comparison with its
// player record, its re-initialisation and farm reload, and the merge question (a stand-in that asks nothing).
AMSignInSources GameSignInSources(const std::shared_ptr<PlayGame>& game);

// The sign-in reaction over the root's sign-in service, or, without one (the desktop has no cloud client), over
// a stand-in that never signs in. Held by the root.
void ConnectSignInReaction(AM& root, AMSignInSources sources);

} // namespace Corvella::App
