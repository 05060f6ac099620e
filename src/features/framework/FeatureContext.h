#pragma once

// The framework's feature context over the application's service provider. Required services (resolved at
// construction, in this order): the logger factory, the object serializer, the configuration, the segment
// queryable, the player, the analytics provider, the content provider and the asset provider; a missing one
// fails the construction. The purchase manager and the trigger factory are optional (the null purchase
// manager and a DefaultTriggerFactory stand in), and so is the clock (the machine's clocks). A null time
// provider becomes a UTC time provider over the clock; a null messenger the process-wide messenger. The
// application derives its own context to override InitializeAsync.

#include "features/framework/IFeatureContext.h"

namespace Corvella::Features {

class FeatureContext : public IFeatureContext {
public:
    // ArgumentNullException "serviceProvider", "configProvider", "dataUrlResolver" or "serviceUrlResolver".
    FeatureContext(std::shared_ptr<IServiceProvider> serviceProvider,
                   std::shared_ptr<Data::IDataProvider> configProvider,
                   std::shared_ptr<const IUrlResolver> dataUrlResolver,
                   std::shared_ptr<const IUrlResolver> serviceUrlResolver,
                   std::shared_ptr<const ITimeProvider> timeProvider = nullptr,
                   std::shared_ptr<IMessenger> messenger = nullptr);

    std::shared_ptr<IConfiguration> Configuration() const override { return configuration_; }
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const override { return analytics_; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return timeProvider_; }
    std::shared_ptr<Data::IDataProvider> ConfigProvider() const override { return configProvider_; }
    std::shared_ptr<Assets::IContentProvider> ContentProvider() const override { return contentProvider_; }
    std::shared_ptr<Assets::IAssetProvider> AssetProvider() const override { return assetProvider_; }
    std::shared_ptr<const IUrlResolver> ContentUrlResolver() const override { return dataUrlResolver_; }
    std::shared_ptr<const IUrlResolver> ServiceUrlResolver() const override { return serviceUrlResolver_; }
    std::shared_ptr<Segments::ISegmentQueryable> Segments() const override { return segments_; }
    std::shared_ptr<Store::IPurchaseManager> PurchaseManager() const override { return purchaseManager_; }
    std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const override { return triggerFactory_; }
    std::shared_ptr<Tillora::IPlayer> Player() const override { return player_; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger_; }
    std::shared_ptr<IObjectSerializer> ObjectSerializer() const override { return objectSerializer_; }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override { return loggerFactory_; }
    std::shared_ptr<const IClock> Clock() const override { return clock_; }

    // A completed task.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return serviceProvider_->GetService(type); }
    ServiceObject GetServiceObject(std::type_index type) override { return serviceProvider_->GetServiceObject(type); }

private:
    std::shared_ptr<IServiceProvider> serviceProvider_;
    std::shared_ptr<IObjectSerializer> objectSerializer_;
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<IConfiguration> configuration_;
    std::shared_ptr<Data::IDataProvider> configProvider_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::shared_ptr<Assets::IContentProvider> contentProvider_;
    std::shared_ptr<Assets::IAssetProvider> assetProvider_;
    std::shared_ptr<Store::IPurchaseManager> purchaseManager_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::shared_ptr<Tillora::IPlayer> player_;
    std::shared_ptr<const IUrlResolver> dataUrlResolver_;
    std::shared_ptr<const IUrlResolver> serviceUrlResolver_;
    std::shared_ptr<IFeatureTriggerFactory> triggerFactory_;
    std::shared_ptr<const IClock> clock_;
};

} // namespace Corvella::Features
