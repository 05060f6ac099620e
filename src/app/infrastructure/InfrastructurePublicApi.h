#pragma once

// The one place that builds the game's infrastructure services, so that the root knows only their interfaces:
// server segments, sharing, deep links, purchasing, the cloud backend client and the user account, and the
// store's product lists.

#include "app/infrastructure/IDeeplinkApi.h"

#include "account/IShareApi.h"
#include "account/IUserAccountApi.h"
#include "account/ShareService.h"

#include "backend/cloud/FirebaseController.h"
#include "backend/config/IAppInfo.h"
#include "backend/http/HttpClientFactory.h"
#include "features/segments/app/ISegmentApi.h"
#include "features/segments/app/SegmentPropertyKinds.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/DeeplinkReceiver.h"
#include "store/engine/EnginePurchaseManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct InfrastructurePublicApi {
    // The 67 consumable products, in the store's order.
    static const std::vector<std::string>& ConsumableProducts();
    // The 6 subscriptions, in the store's order.
    static const std::vector<std::string>& SubscriptionProducts();
    static PurchaseOptions CreatePurchaseOptions();

    // The server segments of the player.
    static std::shared_ptr<Segments::ISegmentApi> CreateSegmentApi(Segments::SegmentPlayerPtr player,
                                                                   std::shared_ptr<const IAppInfo> appInfo,
                                                                   std::shared_ptr<Logging::ILoggerFactory> loggers,
                                                                   std::shared_ptr<Http::IHttpClientFactory> http);
    // The share service over the device's share sheet (the stand-in sheet when none).
    static std::shared_ptr<IShareApi> CreateShareApi(std::shared_ptr<IPlayer> player,
                                                     std::shared_ptr<Logging::ILoggerFactory> loggers,
                                                     std::shared_ptr<IShareSheet> sheet = nullptr);
    // A new processor on the platform's receiver (or the given one). The application information is not used.
    static std::shared_ptr<IDeeplinkApi> CreateDeeplinkApi(const IAppInfo* appInfo,
                                                           std::shared_ptr<Logging::ILoggerFactory> loggers,
                                                           Engine::DeeplinkReceiver* receiver = nullptr);
    // The purchase manager over the player, the segments and the payment pages with the store's products, on
    // the billing service of `services`; its initialization started without waiting (IsInitialized and
    // InitializeCompleted tell when it ends).
    static std::shared_ptr<Store::EnginePurchaseManager>
    CreatePurchasingApi(std::shared_ptr<Player2> player, std::shared_ptr<Segments::SegmentCollection> segments,
                        std::shared_ptr<PaymentPageCollection> payments, std::shared_ptr<const IAppInfo> appInfo,
                        std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                        std::shared_ptr<Logging::ILogger> logger, Store::EnginePurchaseManagerServices services);
    // The cloud backend client; the sign-in providers in the order Apple, Google, Play Games.
    static std::shared_ptr<Cloud::FirebaseController>
    CreateFirebaseApi(std::shared_ptr<Cloud::ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
                      std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo,
                      std::shared_ptr<SignIn::IAuthProvider> apple, std::shared_ptr<SignIn::IAuthProvider> google,
                      std::shared_ptr<SignIn::IAuthProvider> playGames, std::shared_ptr<Cloud::ICloudConfig> config,
                      std::shared_ptr<Logging::ILoggerFactory> loggers, std::shared_ptr<Http::IHttpClientFactory> http,
                      Cloud::FirebaseControllerOptions options);
    // The account service's client (account deletion); the signature key is the deployment's.
    static std::shared_ptr<IUserAccountApi>
    CreateUserAccountApi(std::shared_ptr<IPlayer> player, std::shared_ptr<const IAppInfo> appInfo,
                         std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                         std::shared_ptr<Logging::ILoggerFactory> loggers,
                         std::shared_ptr<Http::IHttpClientFactory> http, std::string signatureKey);
};

} // namespace Corvella::Tillora
