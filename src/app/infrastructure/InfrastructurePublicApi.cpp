/*
 * Builds the infrastructure services behind static factory functions that keep no services of
 * their own; each call gives a new object, owned by the caller. Most functions only pass their
 * arguments on to one constructor. A few do more: sharing picks a sheet when none is given,
 * purchasing adds the product lists and starts the manager's initialization, and the cloud client
 * gets a default consent source. The product lists are the only lasting state, built on first use
 * and shared by all callers.
 */
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "app/infrastructure/DeeplinkProcessor.h"

#include "account/UserAccountRestService.h"
#include "ads/consent/ConsentProviderFactory.h"

#include "features/segments/app/SegmentService.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

// The list is a function-local static: it is built at the first call, which the language makes
// thread-safe, and the returned reference stays valid until the program's static objects are
// destroyed. The order is not numeric, as the products ending in .18, .34, .24, .19 and .26 come
// after .100, so sorting the entries would change what callers see.
const std::vector<std::string>& InfrastructurePublicApi::ConsumableProducts() {
    static const std::vector<std::string> products = {
        "com.pellimorepob.1",   "com.pellimoreppb.2",    "com.pellimoreppc.2",    "com.pellimorepob.2",
        "com.pellimoremp.2",    "com.pellimorepob.3",    "com.pellimoremp.3",     "com.pellimorepiggy.4",
        "com.pellimoremp.4",    "com.pellimoreppb.5",    "com.pellimoreppc.5",    "com.pellimorewof.5",
        "com.pellimorepiggy.5", "com.pellimoremp.5",     "com.pellimorepob.6",    "com.pellimorepiggy.6",
        "com.pellimoremp.6",    "com.pellimoremp.7",     "com.pellimorepob.8",    "com.pellimorepiggy.8",
        "com.pellimoremp.8",    "com.pellimorepiggy.9",  "com.pellimoremp.9",     "com.pellimoreppb.10",
        "com.pellimoreppc.10",  "com.pellimorepob.10",   "com.pellimorena.10",    "com.pellimorepiggy.11",
        "com.pellimoremp.11",   "com.pellimoremp.12",    "com.pellimorepob.13",   "com.pellimorepiggy.13",
        "com.pellimoremp.13",   "com.pellimorepiggy.14", "com.pellimoremp.14",    "com.pellimorepob.15",
        "com.pellimoreppb.15",  "com.pellimoremp.16",    "com.pellimorepiggy.17", "com.pellimoremp.17",
        "com.pellimoreppc.20",  "com.pellimorepob.20",   "com.pellimoreppb.20",   "com.pellimoremp.21",
        "com.pellimoremp.22",   "com.pellimoremp.23b",   "com.pellimoreppb.25",   "com.pellimoremp.29",
        "com.pellimoremp.30",   "com.pellimoremp.39",    "com.pellimoreppc.40",   "com.pellimoremp.40",
        "com.pellimoreppb.50",  "com.pellimoremp.55",    "com.pellimoremp.60",    "com.pellimoremp.65",
        "com.pellimoremp.70",   "com.pellimoreppc.75",   "com.pellimoremp.75",    "com.pellimoremp.80",
        "com.pellimoreppb.100", "com.pellimoremp.100",   "com.pellimoremp.18",    "com.pellimoremp.34",
        "com.pellimoremp.24",   "com.pellimoremp.19",    "com.pellimoremp.26",
    };
    return products;
}

// Built once and returned by reference like the consumables, but kept apart from them because
// PurchaseOptions takes the two kinds in separate fields.
const std::vector<std::string>& InfrastructurePublicApi::SubscriptionProducts() {
    static const std::vector<std::string> products = {
        "com.pellimorevipsub.w5",  "com.pellimorevipsub.w10", "com.pellimorevipsub.w15",
        "com.pellimorevipsub.w20", "com.pellimorevipsub.w25", "com.pellimorevipsub.w50",
    };
    return products;
}

// Gathers both lists for the purchase manager. A product missing from both lists is not in the
// options that CreatePurchasingApi passes on, so a new product has to be added to one of them.
PurchaseOptions InfrastructurePublicApi::CreatePurchaseOptions() {
    return PurchaseOptions{.ConsumableProducts = ConsumableProducts(), .SubscriptionProducts = SubscriptionProducts()};
}

std::shared_ptr<Segments::ISegmentApi>
InfrastructurePublicApi::CreateSegmentApi(Segments::SegmentPlayerPtr player, std::shared_ptr<const IAppInfo> appInfo,
                                          std::shared_ptr<Logging::ILoggerFactory> loggers,
                                          std::shared_ptr<Http::IHttpClientFactory> http) {
    // The arguments are moved on unchecked; what a null means is left to the service's
    // constructor.
    return std::make_shared<Segments::SegmentService>(std::move(player), std::move(appInfo), std::move(loggers),
                                                      std::move(http));
}

std::shared_ptr<IShareApi> InfrastructurePublicApi::CreateShareApi(std::shared_ptr<IPlayer> player,
                                                                   std::shared_ptr<Logging::ILoggerFactory> loggers,
                                                                   std::shared_ptr<IShareSheet> sheet) {
    // Checked here because the factory is used in this function itself, before any service
    // constructor could look at it.
    if (!loggers) {
        throw ArgumentNullException("loggerFactory");
    }
    auto logger = loggers->CreateLogger(ShareService::TagName);
    // The replacement sheet is made after the logger, as it writes to the same one as the service.
    // It gets a copy of the pointer, and only the return below moves the logger away.
    if (!sheet) {
        sheet = std::make_shared<StandInShareSheet>(logger);
    }
    return std::make_shared<ShareService>(std::move(player), std::move(sheet), std::move(logger));
}

std::shared_ptr<IUserAccountApi> InfrastructurePublicApi::CreateUserAccountApi(
    std::shared_ptr<IPlayer> player, std::shared_ptr<const IAppInfo> appInfo,
    std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig, std::shared_ptr<Logging::ILoggerFactory> loggers,
    std::shared_ptr<Http::IHttpClientFactory> http, std::string signatureKey) {
    // Nothing is checked or kept here; the signature key, too, is moved straight into the service.
    return std::make_shared<UserAccountRestService>(std::move(player), std::move(appInfo), std::move(gameConfig),
                                                    std::move(loggers), std::move(http), std::move(signatureKey));
}

std::shared_ptr<IDeeplinkApi>
InfrastructurePublicApi::CreateDeeplinkApi(const IAppInfo*, std::shared_ptr<Logging::ILoggerFactory> loggers,
                                           Engine::DeeplinkReceiver* receiver) {
    // A missing logger factory ends the call before a processor exists. The receiver may be null
    // and is passed on as it is, without choosing a default here.
    if (!loggers) {
        throw ArgumentNullException("loggerFactory");
    }
    return std::make_shared<DeeplinkProcessor>(loggers->CreateLogger(DeeplinkProcessor::TagName), receiver);
}

std::shared_ptr<Store::EnginePurchaseManager> InfrastructurePublicApi::CreatePurchasingApi(
    std::shared_ptr<Player2> player, std::shared_ptr<Segments::SegmentCollection> segments,
    std::shared_ptr<PaymentPageCollection> payments, std::shared_ptr<const IAppInfo> appInfo,
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics, std::shared_ptr<Logging::ILogger> logger,
    Store::EnginePurchaseManagerServices services) {
    // The product lists are added here, so the caller gives none. All shared arguments are moved
    // into the manager, and the parameters must not be used after this statement.
    auto manager = std::make_shared<Store::EnginePurchaseManager>(
        std::move(player), std::move(segments), std::move(payments), CreatePurchaseOptions(), std::move(logger),
        std::move(appInfo), std::move(analytics), std::move(services));
    // A failure is logged by the manager and reported through InitializeCompleted.
    Forget(manager->InitializeAsync(), [](std::exception_ptr) {});
    // The manager may still be initializing at this point, so a caller cannot take its products or
    // its billing connection as ready just because it holds the pointer.
    return manager;
}

std::shared_ptr<Cloud::FirebaseController> InfrastructurePublicApi::CreateFirebaseApi(
    std::shared_ptr<Cloud::ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
    std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo, std::shared_ptr<SignIn::IAuthProvider> apple,
    std::shared_ptr<SignIn::IAuthProvider> google, std::shared_ptr<SignIn::IAuthProvider> playGames,
    std::shared_ptr<Cloud::ICloudConfig> config, std::shared_ptr<Logging::ILoggerFactory> loggers,
    std::shared_ptr<Http::IHttpClientFactory> http, Cloud::FirebaseControllerOptions options) {
    // The analytics consent comes from the device's consent strings unless the caller gives its own.
    if (!options.ConsentInfo) {
        options.ConsentInfo = Ads::ConsentUtility::DeviceConsentInfo();
    }
    // The options were taken by value, so the consent source filled in above goes to this
    // controller and the caller's own object is unchanged.
    return std::make_shared<Cloud::FirebaseController>(
        std::move(player), std::move(appInfo), std::move(analyticsInfo), std::move(apple), std::move(google),
        std::move(playGames), std::move(config), std::move(loggers), std::move(http), std::move(options));
}

} // namespace Corvella::Tillora
