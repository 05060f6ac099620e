/*
 * Declares the one interface through which feature code reaches configuration, time, content,
 * segments, purchases, the player, messaging and logging, plus a helper that makes a logger from
 * it.
 */
#pragma once

// The bundle of application services a framework feature works with. The context owns none of them.

#include "features/framework/FeatureTrigger.h"
#include "features/framework/IUrlResolver.h"
#include "features/segments/ISegmentQuery.h"
#include "store/IPurchaseManager.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/assets/IAssetProvider.h"
#include "backend/assets/IContentProvider.h"
#include "player/record/IPlayer.h"

#include "framework/app/IAsyncInitializable.h"
#include "framework/app/IConfiguration.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IServiceProvider.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <string_view>

namespace Corvella {
// A forward declaration is enough here because the interface only names the type inside a
// shared_ptr; code that calls the serializer must include its header.
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Features {

// Const on these accessors protects the context, not the service: most handles point to mutable
// objects, while the time provider, the URL resolvers and the clock come back as const.
class IFeatureContext : public IServiceProvider, public IAsyncInitializable {
public:
    virtual std::shared_ptr<IConfiguration> Configuration() const = 0;
    virtual std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const = 0;
    virtual std::shared_ptr<const ITimeProvider> TimeProvider() const = 0;
    virtual std::shared_ptr<Data::IDataProvider> ConfigProvider() const = 0;
    virtual std::shared_ptr<Assets::IContentProvider> ContentProvider() const = 0;
    virtual std::shared_ptr<Assets::IAssetProvider> AssetProvider() const = 0;
    virtual std::shared_ptr<const IUrlResolver> ContentUrlResolver() const = 0;
    virtual std::shared_ptr<const IUrlResolver> ServiceUrlResolver() const = 0;
    virtual std::shared_ptr<Segments::ISegmentQueryable> Segments() const = 0;
    virtual std::shared_ptr<Store::IPurchaseManager> PurchaseManager() const = 0;
    // CreateTrigger may answer null for a record it does not know, so test its result before
    // linking it into a chain.
    virtual std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const = 0;
    virtual std::shared_ptr<Tillora::IPlayer> Player() const = 0;
    // Has the same signature as IFeatureTriggerContext::Messenger, so a class deriving from both
    // serves both with one override.
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
    virtual std::shared_ptr<IObjectSerializer> ObjectSerializer() const = 0;
    virtual std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const = 0;
    // The monotonic clock the features' periodic passes measure their intervals with.
    virtual std::shared_ptr<const IClock> Clock() const = 0;
};

struct FeatureExtensions {
    // The factory is dereferenced without a test, so LoggerFactory() must not be null by the time
    // a feature asks for its logger.
    static std::shared_ptr<Logging::ILogger> CreateLogger(const IFeatureContext& context, std::string_view category) {
        return context.LoggerFactory()->CreateLogger(category);
    }
};

} // namespace Corvella::Features
