#pragma once

// The lobby's no-internet badge. It follows the connection-status and no-ads messages of the default
// messenger: a connection hides it; without one it shows unless the player owns no-ads (no-ads or
// no-interstitials). Without its indicator object it does nothing.

#include "ads/INoAdsFeature.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "backend/http/HttpConnectionStatus.h"
#include "player/tools/ProductMessages.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <memory>

namespace Corvella::Tillora {

class NoInternetConnectionLobbyIndicatorView : public Engine::Behaviour {
public:
    NoInternetConnectionLobbyIndicatorView() = default;
    NoInternetConnectionLobbyIndicatorView(const NoInternetConnectionLobbyIndicatorView& other)
        : Behaviour(other), _noInternetConnectionIndicator(other._noInternetConnectionIndicator), noAds_(other.noAds_),
          connection_(other.connection_) {}

    Engine::ObjectPtr<Engine::GameObject> _noInternetConnectionIndicator;

    // The no-ads feature (none: no no-ads) and the application root's connection status (none: unknown,
    // so not available).
    void SetServices(std::shared_ptr<const INoAdsFeature> noAds,
                     std::shared_ptr<const Http::IHttpConnectionStatusProvider> connection) {
        noAds_ = std::move(noAds);
        connection_ = std::move(connection);
    }

    void OnConnectionStatusChanged(const ConnectionStatusChangedMessage& message);
    void OnNoAdsStatusChanged(const NoAdsStatusChangedMessage& message);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetShown(bool shown);

    std::shared_ptr<const INoAdsFeature> noAds_;
    std::shared_ptr<const Http::IHttpConnectionStatusProvider> connection_;
};

} // namespace Corvella::Tillora
