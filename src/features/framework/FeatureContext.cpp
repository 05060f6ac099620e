/*
 * Collects what features need into one object while it is constructed, so that the getters only
 * hand out stored pointers. The constructor first rejects null arguments, then resolves services
 * from the provider, then fills the gaps with defaults, some of which build on earlier ones. Later
 * service queries go straight to the same provider.
 */
#include "features/framework/FeatureContext.h"

#include "framework/app/Messenger.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/IObjectSerializer.h"

namespace Corvella::Features {

FeatureContext::FeatureContext(std::shared_ptr<IServiceProvider> serviceProvider,
                               std::shared_ptr<Data::IDataProvider> configProvider,
                               std::shared_ptr<const IUrlResolver> dataUrlResolver,
                               std::shared_ptr<const IUrlResolver> serviceUrlResolver,
                               std::shared_ptr<const ITimeProvider> timeProvider, std::shared_ptr<IMessenger> messenger)
    : serviceProvider_(std::move(serviceProvider)), configProvider_(std::move(configProvider)),
      dataUrlResolver_(std::move(dataUrlResolver)), serviceUrlResolver_(std::move(serviceUrlResolver)) {
    // The members are tested because the parameters were already moved from in the initializer
    // list. This must precede the dereference of the provider below.
    if (!serviceProvider_) {
        throw ArgumentNullException("serviceProvider");
    }
    if (!configProvider_) {
        throw ArgumentNullException("configProvider");
    }
    if (!dataUrlResolver_) {
        throw ArgumentNullException("dataUrlResolver");
    }
    if (!serviceUrlResolver_) {
        throw ArgumentNullException("serviceUrlResolver");
    }
    auto& provider = *serviceProvider_;
    loggerFactory_ = ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(provider);
    objectSerializer_ = ServiceProviderExtensions::GetRequiredService<IObjectSerializer>(provider);
    configuration_ = ServiceProviderExtensions::GetRequiredService<IConfiguration>(provider);
    segments_ = ServiceProviderExtensions::GetRequiredService<Segments::ISegmentQueryable>(provider);
    player_ = ServiceProviderExtensions::GetRequiredService<Tillora::IPlayer>(provider);
    analytics_ = ServiceProviderExtensions::GetRequiredService<Analytics::IAnalyticsProvider>(provider);
    contentProvider_ = ServiceProviderExtensions::GetRequiredService<Assets::IContentProvider>(provider);
    assetProvider_ = ServiceProviderExtensions::GetRequiredService<Assets::IAssetProvider>(provider);

    purchaseManager_ = ServiceProviderExtensions::GetService<Store::IPurchaseManager>(provider);
    if (!purchaseManager_) {
        purchaseManager_ = Store::NullPurchaseManager::Instance();
    }
    auto clock = ServiceProviderExtensions::GetService<IClock>(provider);
    // Settled before the time provider, whose default wraps this clock.
    clock_ = clock ? std::shared_ptr<const IClock>(std::move(clock)) : SystemClock::Shared();
    // The clock is held as const while UtcTimeProvider is given a non-const pointer, hence the
    // cast; both pointers share one clock object.
    timeProvider_ = timeProvider ? std::move(timeProvider)
                                 : std::make_shared<UtcTimeProvider>(std::const_pointer_cast<IClock>(clock_));
    triggerFactory_ = ServiceProviderExtensions::GetService<IFeatureTriggerFactory>(provider);
    if (!triggerFactory_) {
        // The default factory gets the time provider chosen just above, so it works from the same
        // time source that the context hands out.
        triggerFactory_ = std::make_shared<DefaultTriggerFactory>(timeProvider_);
    }
    messenger_ = messenger ? std::move(messenger) : Corvella::Messenger::Default();
}

// The constructor has already done all the work, so the token is ignored and even a cancelled one
// yields a completed task.
Task<> FeatureContext::InitializeAsync(CancellationToken) {
    return Task<>::CompletedTask();
}

} // namespace Corvella::Features
