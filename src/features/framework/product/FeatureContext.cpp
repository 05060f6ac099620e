/*
 * Resolves the shared services once, at construction, so the stored pointers don't follow later
 * registrations.
 */
#include "features/framework/product/FeatureContext.h"

#include "framework/app/ServiceProviderExtensions.h"

namespace Corvella::Tillora {

FeatureContext::FeatureContext(std::shared_ptr<IServiceProvider> serviceProvider)
    : serviceProvider_(std::move(serviceProvider)) {
    // Tests the member, since the parameter is already moved from; the lookups below dereference
    // it.
    if (!serviceProvider_) {
        throw ArgumentNullException("serviceProvider");
    }
    loggerFactory_ = ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(*serviceProvider_);
    analytics_ = ServiceProviderExtensions::GetService<Analytics::IAnalyticsProvider>(*serviceProvider_);
    // May stay null: AbstractFeatureOf then reports its segment as disabled, even for a negative
    // id.
    segments_ = ServiceProviderExtensions::GetService<Segments::ISegmentQueryable>(*serviceProvider_);
    auto clock = ServiceProviderExtensions::GetService<IClock>(*serviceProvider_);
    clock_ = clock ? std::shared_ptr<const IClock>(std::move(clock)) : SystemClock::Shared();
}

// Both arguments are ignored, so even a cancelled token yields a completed task.
Task<> FeatureContext::LoadContentAsync(std::string, CancellationToken) {
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
