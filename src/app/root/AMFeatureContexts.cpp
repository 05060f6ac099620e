/*
 * Builds the two contexts through which features reach the root's services, content and addresses.
 * The first checks its dependencies and turns each content request into a download action on the
 * shared queue. The second does most of its work during construction: two address resolvers and an
 * optional time source go to the base, then the segment collection is looked up through the
 * constructed base and kept for the initialization call.
 */
#include "app/root/AMFeatureContexts.h"

#include "backend/assets/AddressableDownloadDependenciesAction.h"
#include "features/framework/UrlResolver.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Exceptions.h"

namespace Corvella::App {
namespace {

// Hands back the reference it was given, so a check can sit inside an initializer list; the result
// must not outlive the argument.
template <typename T> const std::shared_ptr<T>& Required(const std::shared_ptr<T>& value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

// With `services` true the domain is ignored; otherwise a given domain replaces AssetsUrl, and one
// that is set but empty still counts as given. Both checks come first because the application
// information is dereferenced right after them.
std::shared_ptr<const Features::IUrlResolver> Resolver(const std::shared_ptr<const IAppInfo>& appInfo,
                                                       const std::shared_ptr<const Tillora::IPlayer>& player,
                                                       bool services,
                                                       const std::optional<std::string>& domain = std::nullopt) {
    Required(player, "player");
    Required(appInfo, "appInfo");
    return std::make_shared<Features::UrlResolver>(
        appInfo, player, services ? appInfo->ServicesUrl() : domain.value_or(appInfo->AssetsUrl()));
}

} // namespace

TilloraFeatureContext::TilloraFeatureContext(std::shared_ptr<IServiceProvider> serviceProvider,
                                             std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                             std::shared_ptr<const IAppInfo> appInfo,
                                             std::shared_ptr<IAsyncActionQueue> actionQueue)
    : Tillora::FeatureContext(std::move(serviceProvider)), loggerFactory_(Required(loggerFactory, "loggerFactory")),
      appInfo_(Required(appInfo, "appInfo")), actionQueue_(Required(actionQueue, "actionQueue")) {}

Task<> TilloraFeatureContext::LoadContentAsync(std::string key, CancellationToken cancellationToken) {
    // Each call queues a new action, and the caller gets the queue's own task to await.
    return actionQueue_->InvokeAsync(std::make_shared<Actions::AddressableDownloadDependenciesAction>(std::move(key)),
                                     std::move(cancellationToken));
}

TilloraFeatureContextNew::TilloraFeatureContextNew(std::shared_ptr<IServiceProvider> serviceProvider,
                                                   std::shared_ptr<Data::IDataProvider> configProvider,
                                                   std::shared_ptr<const Tillora::IPlayer> player,
                                                   std::shared_ptr<const IAppInfo> appInfo,
                                                   std::shared_ptr<IClock> clock,
                                                   std::optional<std::string> contentDomain)
    : Features::FeatureContext(Required(serviceProvider, "serviceProvider"), Required(configProvider, "configProvider"),
                               Resolver(appInfo, player, false, contentDomain), Resolver(appInfo, player, true),
                               clock ? std::make_shared<UtcTimeProvider>(std::move(clock)) : nullptr) {
    // Done in the body because the lookup goes through this object, whose base must be constructed
    // first.
    segments_ = ServiceProviderExtensions::GetService<Segments::SegmentCollection>(*this);
}

Task<> TilloraFeatureContextNew::InitializeAsync(CancellationToken cancellationToken) {
    if (!segments_) {
        return Task<>::CompletedTask();
    }
    return segments_->InitializeAsync(std::move(cancellationToken));
}

} // namespace Corvella::App
