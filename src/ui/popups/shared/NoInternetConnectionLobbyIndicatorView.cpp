/*
 * Keeps one indicator object in step with two message types, each of which carries only half of
 * the decision. A connection message supplies the connection and the no-ads feature is asked for
 * the rest; a no-ads message supplies ownership and the connection provider is asked. Registration
 * in Awake is paired with UnregisterAll in OnDestroy.
 */
#include "ui/popups/shared/NoInternetConnectionLobbyIndicatorView.h"

#include "backend/http/HttpClientExtensions.h"
#include "framework/app/Messenger.h"

namespace Corvella::Tillora {

void NoInternetConnectionLobbyIndicatorView::Awake() {
    Messenger::Register<ConnectionStatusChangedMessage, NoInternetConnectionLobbyIndicatorView>(
        *this, [](NoInternetConnectionLobbyIndicatorView& view, ConnectionStatusChangedMessage& message) {
            view.OnConnectionStatusChanged(message);
        });
    Messenger::Register<NoAdsStatusChangedMessage, NoInternetConnectionLobbyIndicatorView>(
        *this, [](NoInternetConnectionLobbyIndicatorView& view, NoAdsStatusChangedMessage& message) {
            view.OnNoAdsStatusChanged(message);
        });
}

void NoInternetConnectionLobbyIndicatorView::OnDestroy() {
    // The default messenger may already be gone at teardown, and then there is nothing to
    // unregister from.
    if (const auto messenger = Messenger::Default()) {
        MessengerExtensions::UnregisterAll(*messenger, *this);
    }
}

void NoInternetConnectionLobbyIndicatorView::OnCloned(const Engine::CloneMap& map) {
    _noInternetConnectionIndicator.Reset(map.Remap(_noInternetConnectionIndicator.Get()));
}

void NoInternetConnectionLobbyIndicatorView::SetShown(bool shown) {
    // The indicator is dereferenced unchecked, so callers must test it for null first, as both
    // handlers do.
    if (Engine::GameObject* indicator = _noInternetConnectionIndicator.Get(); indicator->ActiveSelf() != shown) {
        indicator->SetActive(shown);
    }
}

void NoInternetConnectionLobbyIndicatorView::OnConnectionStatusChanged(const ConnectionStatusChangedMessage& message) {
    if (_noInternetConnectionIndicator.Get() == nullptr) {
        return;
    }
    if (message.HasConnection()) {
        SetShown(false);
        return;
    }
    SetShown(!(noAds_ && noAds_->IsNoAdsActive()));
}

void NoInternetConnectionLobbyIndicatorView::OnNoAdsStatusChanged(const NoAdsStatusChangedMessage& message) {
    if (_noInternetConnectionIndicator.Get() == nullptr) {
        return;
    }
    // Without a provider this test fails, so the badge then depends on no-ads ownership alone.
    if (connection_ && Http::HttpClientExtensions::IsConnectionAvailable(*connection_)) {
        SetShown(false);
        return;
    }
    SetShown(!message.HaveAnyNoAds());
}

} // namespace Corvella::Tillora
