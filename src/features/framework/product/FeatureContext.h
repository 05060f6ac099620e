#pragma once

// The context of the game's own features: the application's services by type, loggers by tag, the player's
// segments and the loading of content groups (the application's subclass downloads them; the base completes
// at once).

#include "features/segments/ISegmentQuery.h"

#include "analytics/IAnalyticsProvider.h"

#include "framework/app/IServiceProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Corvella::Tillora {

class FeatureContext : public IServiceProvider {
public:
    // ArgumentNullException "serviceProvider"; the logger factory is required. The analytics provider, the
    // segments and the clock are looked up once (the machine's clocks when none is registered).
    explicit FeatureContext(std::shared_ptr<IServiceProvider> serviceProvider);
    ~FeatureContext() override = default;

    std::shared_ptr<void> GetService(std::type_index type) override { return serviceProvider_->GetService(type); }
    ServiceObject GetServiceObject(std::type_index type) override { return serviceProvider_->GetServiceObject(type); }

    // The service registered as T; null when there is none; InvalidCastException when the registered object
    // is of another type.
    template <typename T> std::shared_ptr<T> GetRequiredService() {
        const ServiceObject service = serviceProvider_->GetServiceObject(std::type_index(typeid(T)));
        if (!service) {
            return nullptr;
        }
        auto typed = service.template As<T>();
        if (!typed) {
            throw InvalidCastException();
        }
        return typed;
    }

    std::shared_ptr<Logging::ILogger> CreateLogger(const std::string& tag) const {
        return loggerFactory_->CreateLogger(tag);
    }
    const std::shared_ptr<Analytics::IAnalyticsProvider>& Analytics() const { return analytics_; }
    const std::shared_ptr<Segments::ISegmentQueryable>& Segments() const { return segments_; }
    const std::shared_ptr<const IClock>& Clock() const { return clock_; }

    virtual Task<> LoadContentAsync(std::string key, CancellationToken cancellationToken);

private:
    std::shared_ptr<IServiceProvider> serviceProvider_;
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::shared_ptr<const IClock> clock_;
};

// An error of a feature that cannot initialize.
class FeatureInitializeException : public Exception {
public:
    explicit FeatureInitializeException(std::string message) : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(FeatureInitializeException)
};

} // namespace Corvella::Tillora
