#pragma once

// The two feature contexts the root hands to the feature composition.
//
// TilloraFeatureContext is the context of the game's own features: the root's services by type, and content
// groups downloaded by an AddressableDownloadDependenciesAction on the root's action queue.
//
// TilloraFeatureContextNew is the context of the framework's features: the root's services, the remote
// configuration, the content and service addresses resolved over the application information and the player
// (AssetsUrl and ServicesUrl), the framework's default clock and messenger, and the registered segment
// collection, whose initialization is the context's.
//
//   auto product = std::make_shared<TilloraFeatureContext>(root, loggers, appInfo, actionQueue);
//   auto framework = std::make_shared<TilloraFeatureContextNew>(root, configProvider, player, appInfo);
//   co_await framework->InitializeAsync(token);

#include "features/framework/FeatureContext.h"
#include "features/framework/product/FeatureContext.h"
#include "features/segments/app/SegmentCollection.h"

#include "backend/config/IAppInfo.h"
#include "backend/data/IDataProvider.h"
#include "framework/app/IAsyncActionQueue.h"
#include "framework/app/IServiceProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"
#include "player/record/IPlayer.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

class TilloraFeatureContext : public Tillora::FeatureContext {
public:
    // ArgumentNullException "serviceProvider", "loggerFactory", "appInfo" or "actionQueue".
    TilloraFeatureContext(std::shared_ptr<IServiceProvider> serviceProvider,
                          std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                          std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<IAsyncActionQueue> actionQueue);

    // The download of the key's dependencies on the action queue, with the token.
    Task<> LoadContentAsync(std::string key, CancellationToken cancellationToken) override;

    const std::shared_ptr<const IAppInfo>& AppInfo() const noexcept { return appInfo_; }
    const std::shared_ptr<IAsyncActionQueue>& ActionQueue() const noexcept { return actionQueue_; }

private:
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<IAsyncActionQueue> actionQueue_;
};

class TilloraFeatureContextNew : public Features::FeatureContext {
public:
    // ArgumentNullException "serviceProvider", "configProvider", "player" or "appInfo"; the base's required
    // services must be registered. The segment collection is looked up once, here; without one registered the
    // initialization completes at once. The features' time is the clock's UTC time (none: the registered clock's,
    // else the machine's).
    TilloraFeatureContextNew(std::shared_ptr<IServiceProvider> serviceProvider,
                             std::shared_ptr<Data::IDataProvider> configProvider,
                             std::shared_ptr<const Tillora::IPlayer> player, std::shared_ptr<const IAppInfo> appInfo,
                             std::shared_ptr<IClock> clock = nullptr,
                             std::optional<std::string> contentDomain = std::nullopt);

    // The segment collection's initialization with the token.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<Segments::SegmentCollection>& SegmentCollection() const noexcept { return segments_; }

private:
    std::shared_ptr<Segments::SegmentCollection> segments_;
};

} // namespace Corvella::App
